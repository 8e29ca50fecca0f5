#include "platform/ui/shell_services.hpp"
#include "support/window_test_support.hpp"

#include <QClipboard>
#include <QGuiApplication>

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

TEST(ShellServices, AnEmptyAddressOpensNothing)
{
    EXPECT_FALSE(platform::OpenDocument("  "));
}

} // namespace
