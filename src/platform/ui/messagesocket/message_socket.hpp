// A window's messages from outside programs: a local socket of the user's own, on which a program
// writes lines "message wparam lparam" (three decimal integers separated by blanks). Each line is
// checked (only the window's accepted message numbers, every number within 32 bits, no other
// characters, at most 64 characters as received, its line end aside; a longer line is refused
// whole) and delivered to the window's OnMessage on the window thread;
// anything else is dropped. The socket lies in a folder only the user may enter (0700): the user's
// runtime folder's "quorvane" folder, or "/tmp/quorvane-<uid>" without one; a folder that belongs to
// somebody else, or that others may enter, is not used (and never made private: the user is told). The
// socket's path is what a program is told (where a window handle would be written); the socket goes with the
// object.
#pragma once

#include "platform/ui/form.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLocalServer;

namespace platform {

// The per-user socket folder, made when missing; empty when none fit for the purpose can be had. A
// folder of the user's own that others may enter is passed over, never made private and used; the
// text of Problem (when given) then says which and what to do (empty when nothing was passed over).
std::string UserSocketFolder(std::string* Problem = nullptr);

struct SocketMessage
{
    int Message = 0;
    WParam W = 0;
    LParam L = 0;
};

// One line read by the socket's rules; none when it does not pass them.
std::optional<SocketMessage> ParseSocketLine(std::string_view Line, const std::vector<int>& Accepted);

class MessageSocket
{
public:
    // Listens on "<UserSocketFolder>/<Name>-<process id>" for messages to Target.
    MessageSocket(Form& Target, std::string_view Name, std::vector<int> Accepted);
    ~MessageSocket();
    MessageSocket(const MessageSocket&) = delete;
    MessageSocket& operator=(const MessageSocket&) = delete;

    bool Listening() const;
    // Why a socket folder was passed over (UserSocketFolder); empty when none was. The message box
    // shows it once a session.
    const std::string& Problem() const { return problem_; }
    // The socket's path; empty when it does not listen.
    const std::string& Path() const { return path_; }
    // The lines read so far, delivered or dropped (a line is counted once it is delivered or dropped).
    int LinesRead() const { return linesRead_; }

private:
    Form& target_;
    std::vector<int> accepted_;
    std::string path_;
    std::string problem_;
    int linesRead_ = 0;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace platform
