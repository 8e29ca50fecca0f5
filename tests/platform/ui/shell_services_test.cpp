/*
 * Checks the opening of addresses and the clipboard, partly against a script object and partly for
 * real. While scripts live, the newest one records the calls and answers them, and the one before
 * it takes over when it goes. Without a script the text reaches Qt's clipboard, and the opener is
 * a program found through PATH, whose failure is told while the test processes events.
 */
#include "platform/ui/shell_services.hpp"
#include "support/window_test_support.hpp"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace {

TEST(ShellServices, ScriptRecordsAddressesAndHoldsTheClipboard)
{
    platform::ShellScript outer;
    {
        platform::ShellScript script;
        script.openSucceeds = false;
        EXPECT_FALSE(platform::OpenDocument("https://example.org/a"));
        EXPECT_TRUE(platform::SetClipboardText("caf\xe9"));
        EXPECT_EQ(script.opened, (std::vector<std::string>{"https://example.org/a"}));
        EXPECT_EQ(platform::ClipboardText(), "caf\xe9");
        EXPECT_EQ(script.clipboardWrites, 1);
    }
    // The inner script is gone: the outer one answers again.
    EXPECT_TRUE(platform::OpenDocument("/tmp"));
    EXPECT_EQ(outer.opened, (std::vector<std::string>{"/tmp"}));
    EXPECT_TRUE(outer.clipboard.empty());
}

TEST(ShellServices, ClipboardTextInTheCodePage)
{
    ASSERT_TRUE(platform::SetClipboardText("a\xe9\r\nb"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("a\xc3\xa9\r\nb"));
    EXPECT_EQ(platform::ClipboardText(), "a\xe9\r\nb");
}

// The desktop's opener started, then ending because nothing can open the address (xdg-open without a
// browser): the desktop services took the start for success and nothing at all was shown.
TEST(ShellServices, AnOpenerThatCannotOpenTheAddressIsToldAfterItsStart)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const std::filesystem::path opener = bin.filePath(QStringLiteral("xdg-open")).toStdString();
    const std::filesystem::path asked = bin.filePath(QStringLiteral("asked")).toStdString();
    {
        // The block closes the file, so the whole script is on disk before it is run.
        std::ofstream out(opener);
        out << "#!/bin/sh\necho \"$1\" > '" << asked.string() << "'\nexit 3\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ":/usr/bin:/bin");
    bool told = false;
    // True here means that the opener started; its exit code 3 arrives later, through the
    // callback.
    EXPECT_TRUE(platform::OpenDocument("https://example.org/help/", [&] { told = true; }));
    QElapsedTimer waited;
    waited.start();
    while (!told && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    qputenv("PATH", path);
    EXPECT_TRUE(told);
    std::ifstream in(asked);
    std::string argument;
    std::getline(in, argument);
    EXPECT_EQ(argument, "https://example.org/help/");
}

TEST(ShellServices, AnEmptyAddressOpensNothing)
{
    // Blanks alone count as an empty address.
    EXPECT_FALSE(platform::OpenDocument("  "));
}

} // namespace
