// The per-user message socket: which lines pass, delivery to the window, the folder's rights.
#include "platform/ui/dialogs.hpp"
#include "platform/ui/messagesocket/message_socket.hpp"
#include "support/window_test_support.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Recorder : public platform::Form
{
public:
    std::vector<platform::SocketMessage> Got;

protected:
    void OnMessage(int message, platform::WParam w, platform::LParam l) override
    {
        Got.push_back({message, w, l});
    }
};

TEST(MessageSocketTest, OnlyWellFormedLinesOfAcceptedMessagesPass)
{
    const std::vector<int> accepted{1413, 1616};
    struct Case
    {
        const char* Line;
        bool Passes;
    };
    const Case cases[] = {
        {"1413 50 1", true},
        {"1616  5000   0\r", true},
        {"1413 -5 -2147483648", true},
        {"1413 50", false},
        {"1413 50 1 2", false},
        {"1390 2 0", false},
        {"1413 2147483648 0", false},
        {"1413 0x10 0", false},
        {"1413 5a 0", false},
        {"1413\t50 1", false},
        {"", false},
        {"1413 +5 0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ParseSocketLine(c.Line, accepted).has_value(), c.Passes) << c.Line;
    const auto m = platform::ParseSocketLine("1413 -5 7", accepted);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Message, 1413);
    EXPECT_EQ(m->W, -5);
    EXPECT_EQ(m->L, 7);
    EXPECT_FALSE(platform::ParseSocketLine(std::string(60, ' ') + "1413 1 1", accepted));
}

TEST(MessageSocketTest, DeliversCheckedLinesToTheWindowFromAPrivateFolder)
{
    testsupport::Application();
    Recorder window;
    platform::MessageSocket socket(window, "test", {1413});
    ASSERT_TRUE(socket.Listening());
    const std::string folder = platform::UserSocketFolder();
    struct stat st
    {
    };
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(socket.Path().rfind(folder, 0), 0u);

    QLocalSocket peer;
    peer.connectToServer(QString::fromStdString(socket.Path()));
    ASSERT_TRUE(peer.waitForConnected(5000));
    peer.write("1413 50 1\nnonsense\n1390 2 0\n1413 100 40\n");
    peer.flush();
    QElapsedTimer clock;
    clock.start();
    while (socket.LinesRead() < 4 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(socket.LinesRead(), 4); // the two dropped lines are read as well
    ASSERT_EQ(window.Got.size(), 2u);
    EXPECT_EQ(window.Got[0].W, 50);
    EXPECT_EQ(window.Got[0].L, 1);
    EXPECT_EQ(window.Got[1].W, 100);
    EXPECT_EQ(window.Got[1].L, 40);
}

TEST(MessageSocketTest, LinesLongerThanTheLimitAreRefusedWhole)
{
    testsupport::Application();
    Recorder window;
    platform::MessageSocket socket(window, "test", {1413, 1616});
    ASSERT_TRUE(socket.Listening());
    QLocalSocket peer;
    peer.connectToServer(QString::fromStdString(socket.Path()));
    ASSERT_TRUE(peer.waitForConnected(5000));
    // The tail of a long line is no line of its own; blanks count as received; a line of the
    // limit passes.
    const std::string longest = "1616 7" + std::string(64 - 6 - 2, ' ') + " 1";
    ASSERT_EQ(longest.size(), 64u);
    const std::string lines = std::string(1023, 'A') + "1616 9 1023\n" + std::string(60, ' ') + "1413 1 1\n" +
                              "1616 8" + std::string(5000, ' ') + "1\r\n" + longest + "\r\n" +
                              "1413 100 40\n";
    peer.write(lines.data(), static_cast<qint64>(lines.size()));
    peer.flush();
    QElapsedTimer clock;
    clock.start();
    while (window.Got.size() < 2 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (int k = 0; k < 5; ++k)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(window.Got.size(), 2u);
    EXPECT_EQ(window.Got[0].W, 7);
    EXPECT_EQ(window.Got[1].W, 100);
}

// A runtime folder so deep that a socket's address would not hold the path (a deep build folder, say)
// gives way to the folder in /tmp: the window still listens.
TEST(MessageSocketTest, ARuntimeFolderTooDeepForASocketGivesWayToTheTemporaryFolder)
{
    testsupport::Application();
    testsupport::ScratchFolder scratch;
    const std::filesystem::path deep = scratch / std::string(100, 'r');
    std::filesystem::create_directories(deep);
    ::chmod(deep.c_str(), 0700);
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", deep.c_str());
    Recorder window;
    platform::MessageSocket socket(window, "test", {1413});
    ASSERT_TRUE(socket.Listening());
    EXPECT_EQ(socket.Path().rfind(deep.string(), 0), std::string::npos) << socket.Path();
    EXPECT_EQ(socket.Path().rfind("/tmp/quorvane-" + std::to_string(::getuid()) + "/", 0), 0u)
        << socket.Path();
}

// A socket folder of the user's own that others may enter is not made private and used: the window
// says so and listens in the folder in /tmp instead, and the open folder keeps its mode.
TEST(MessageSocketTest, AnOpenFolderOfTheUsersOwnIsRefusedWithAMessage)
{
    testsupport::Application();
    testsupport::ScratchFolder scratch;
    const std::filesystem::path runtime = scratch / "run";
    std::filesystem::create_directories(runtime / "quorvane");
    ::chmod(runtime.c_str(), 0700);
    for (const mode_t mode : {0777, 0770, 0705}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod((runtime / "quorvane").c_str(), mode), 0);
        testsupport::ScopedEnv env("XDG_RUNTIME_DIR", runtime.c_str());
        std::string problem;
        const std::string folder = platform::UserSocketFolder(&problem);
        EXPECT_EQ(folder, "/tmp/quorvane-" + std::to_string(::getuid()));
        EXPECT_NE(problem.find((runtime / "quorvane").string()), std::string::npos) << problem;
        EXPECT_NE(problem.find("open to other users"), std::string::npos) << problem;
        struct stat st
        {
        };
        ASSERT_EQ(::stat((runtime / "quorvane").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode);
    }
    // A window that listens says it once.
    testsupport::ScopedEnv env("XDG_RUNTIME_DIR", runtime.c_str());
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, "open to other users");
    Recorder window;
    platform::MessageSocket first(window, "test", {1413});
    platform::MessageSocket second(window, "other", {1413});
    EXPECT_TRUE(first.Listening());
    EXPECT_FALSE(first.Problem().empty());
    EXPECT_EQ(first.Path().rfind((runtime / "quorvane").string(), 0), std::string::npos);
    // A private folder is taken again without a word.
    ASSERT_EQ(::chmod((runtime / "quorvane").c_str(), 0700), 0);
    EXPECT_EQ(platform::UserSocketFolder(), (runtime / "quorvane").string());
}

} // namespace
