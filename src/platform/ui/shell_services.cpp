#include "platform/ui/shell_services.hpp"

#include "platform/code_page.hpp"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QUrl>

namespace platform {

namespace {

ShellScript*& ActiveScript()
{
    static ShellScript* script = nullptr;
    return script;
}

} // namespace

ShellScript::ShellScript() : previous_(ActiveScript())
{
    ActiveScript() = this;
}

ShellScript::~ShellScript()
{
    ActiveScript() = previous_;
}

bool OpenDocument(std::string_view address)
{
    if (ShellScript* s = ActiveScript()) {
        s->opened.emplace_back(address);
        return s->openSucceeds;
    }
    const QString a = ToUnicode(address).trimmed();
    if (a.isEmpty()) return false;
    const QUrl url =
        QFileInfo::exists(a) ? QUrl::fromLocalFile(QFileInfo(a).absoluteFilePath()) : QUrl::fromUserInput(a);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

bool SetClipboardText(std::string_view text)
{
    if (ShellScript* s = ActiveScript()) {
        s->clipboard = std::string(text);
        ++s->clipboardWrites;
        return true;
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) return false;
    c->setText(ToUnicode(text));
    return true;
}

bool SetClipboardImage(const QImage& image)
{
    if (ShellScript* s = ActiveScript()) {
        ++s->clipboardImages;
        return true;
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) return false;
    c->setImage(image);
    return true;
}

std::string ClipboardText()
{
    if (ShellScript* s = ActiveScript()) return s->clipboard;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    QClipboard* c = QGuiApplication::clipboard();
    return c ? FromUnicode(c->text()) : std::string();
}

} // namespace platform
