#include "platform/ui/messagesocket/message_socket.hpp"

#include "platform/ui/dialogs.hpp"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t MaxLineLength = 64;
// A line of the limit, its CR and its LF: anything longer is refused unread.
constexpr std::size_t ReadLimit = MaxLineLength + 2;
// A socket's whole path must fit the 107 characters of a local socket address; a runtime folder
// deeper than this leaves too little room for "/quorvane/<name>-<process id>", and the folder in /tmp
// is used instead.
constexpr std::size_t MaxRuntimeFolderLength = 64;

// The folder when it is ours and closed to others (made with 0700 when missing). A folder of ours
// that others may enter is not put right and used: while it was open, somebody else may have left
// a socket or a link in it. Problem then says so.
bool PrivateFolder(const std::string& Folder, std::string& Problem)
{
    if (::mkdir(Folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st
    {
    };
    if (::lstat(Folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    if ((st.st_mode & 0077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        if (!Problem.empty()) Problem += "\n";
        Problem += "The folder " + Folder + " is open to other users (mode " + mode +
                   "), so the program does not take it for its message socket. Make it yours alone "
                   "(chmod 700 " +
                   Folder + ") or remove it.";
        return false;
    }
    return true;
}

bool ReadInt(std::string_view Word, long long& Value)
{
    if (Word.empty() || Word.size() > 11) return false;
    const auto [end, error] = std::from_chars(Word.data(), Word.data() + Word.size(), Value);
    return error == std::errc() && end == Word.data() + Word.size();
}

std::string FindSocketFolder(std::string& Problem)
{
    Problem.clear();
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime && *runtime == '/' && std::strlen(runtime) <= MaxRuntimeFolderLength) {
        struct stat st
        {
        };
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()) {
            const std::string folder = std::string(runtime) + "/quorvane";
            if (PrivateFolder(folder, Problem)) return folder;
        }
    }
    const std::string folder = "/tmp/quorvane-" + std::to_string(::getuid());
    return PrivateFolder(folder, Problem) ? folder : std::string();
}

} // namespace

std::string UserSocketFolder(std::string* Problem)
{
    std::string problem;
    std::string folder = FindSocketFolder(problem);
    if (Problem) *Problem = problem;
    return folder;
}

std::optional<SocketMessage> ParseSocketLine(std::string_view Line, const std::vector<int>& Accepted)
{
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    if (Line.size() > MaxLineLength) return std::nullopt;
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < Line.size()) {
        if (Line[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(Line.find(' ', at), Line.size());
        words.push_back(Line.substr(at, end - at));
        at = end;
    }
    if (words.size() != 3) return std::nullopt;
    long long v[3] = {};
    for (int k = 0; k < 3; ++k) {
        if (!ReadInt(words[static_cast<std::size_t>(k)], v[k])) return std::nullopt;
        if (v[k] < std::numeric_limits<std::int32_t>::min() ||
            v[k] > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    if (std::find(Accepted.begin(), Accepted.end(), static_cast<int>(v[0])) == Accepted.end())
        return std::nullopt;
    return SocketMessage{static_cast<int>(v[0]), static_cast<WParam>(v[1]), static_cast<LParam>(v[2])};
}

MessageSocket::MessageSocket(Form& Target, std::string_view Name, std::vector<int> Accepted)
    : target_(Target), accepted_(std::move(Accepted)), server_(std::make_unique<QLocalServer>())
{
    const std::string folder = UserSocketFolder(&problem_);
    if (!problem_.empty()) {
        // Said once a session for each folder refused, not by every window that listens.
        static std::set<std::string> told;
        if (told.insert(problem_).second) ShowMessage(problem_);
    }
    if (folder.empty()) return;
    const std::string path = folder + "/" + std::string(Name) + "-" + std::to_string(::getpid());
    QLocalServer::removeServer(QString::fromStdString(path));
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(QString::fromStdString(path))) return;
    path_ = path;
    QPointer<Form> target(&target_);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this, target] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            // A line is checked as it was received, blanks and all. One longer than the limit is
            // refused whole: its bytes are dropped up to and including its line end.
            auto skipping = std::make_shared<bool>(false);
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer, target, skipping] {
                while (peer->canReadLine()) {
                    QByteArray line = peer->readLine(ReadLimit + 1);
                    const bool ended = line.endsWith('\n');
                    if (*skipping || !ended) {
                        *skipping = !ended;
                        continue;
                    }
                    line.chop(1);
                    const auto m =
                        ParseSocketLine(std::string_view(line.constData(), line.size()), accepted_);
                    if (m && target) target->Perform(m->Message, m->W, m->L);
                    ++linesRead_;
                }
                // The start of a line already too long is dropped as it comes, never kept growing.
                if (peer->bytesAvailable() > static_cast<qint64>(ReadLimit)) {
                    peer->readAll();
                    *skipping = true;
                }
            });
        }
    });
}

MessageSocket::~MessageSocket()
{
    if (server_) server_->close();
}

bool MessageSocket::Listening() const
{
    return server_ && server_->isListening();
}

} // namespace platform
