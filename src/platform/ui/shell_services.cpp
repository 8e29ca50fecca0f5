#include "platform/ui/shell_services.hpp"

#include "platform/code_page.hpp"

#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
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

namespace {

QUrl DocumentUrl(std::string_view address)
{
    const QString a = ToUnicode(address).trimmed();
    if (a.isEmpty()) return {};
    return QFileInfo::exists(a) ? QUrl::fromLocalFile(QFileInfo(a).absoluteFilePath())
                                : QUrl::fromUserInput(a);
}

// How long after its start an ending opener still counts as its answer: later it is a browser it
// ran in the foreground ending.
constexpr qint64 OpenerAnswerMs = 30'000;

} // namespace

bool OpenDocument(std::string_view address)
{
    if (ShellScript* s = ActiveScript()) {
        s->opened.emplace_back(address);
        return s->openSucceeds;
    }
    const QUrl url = DocumentUrl(address);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

bool OpenDocument(std::string_view address, const std::function<void()>& Failed)
{
    if (ShellScript* s = ActiveScript()) {
        s->opened.emplace_back(address);
        if (!s->openSucceeds || s->failsLater) {
            if (Failed) Failed();
        }
        return s->openSucceeds;
    }
    const QUrl url = DocumentUrl(address);
    // The desktop's opener is started here rather than left to the desktop services, which take its
    // start for success: it ends at once, not zero, when nothing can open the address.
    const QString opener =
        url.isValid() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : QString();
    if (opener.isEmpty()) {
        const bool opened = url.isValid() && QDesktopServices::openUrl(url);
        if (!opened && Failed) Failed();
        return opened;
    }
    // Not owned by the application: a browser the opener runs is not ended with the program.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(process, &QProcess::finished, process,
                     [process, clock, Failed](int code, QProcess::ExitStatus status) {
                         if ((code != 0 || status != QProcess::NormalExit) &&
                             clock.elapsed() < OpenerAnswerMs && Failed)
                             Failed();
                         process->deleteLater();
                     });
    process->start(opener, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
    if (!process->waitForStarted(5000)) {
        delete process;
        if (Failed) Failed();
        return false;
    }
    return true;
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
