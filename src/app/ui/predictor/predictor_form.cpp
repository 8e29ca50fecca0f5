/*
 * Runs a model window from opening to deletion and keeps its service panel, the main chart and the
 * other windows in step with it. OpenPredictorWindow sets a window up in a fixed order; after
 * that, window messages and the notices of its session both enter through OnMessage, which tries
 * the close-all request before OnModelMessage gets the rest. Closing passes through closeEvent to
 * Release, while a window deleted without closing sends the same requests from its destructor. The
 * list, caption and panel functions walk the application's forms afresh on each call and rely on
 * Tag and Closing to pass over windows going away, so both are set before the broadcasts.
 */
#include "app/ui/predictor/predictor_form.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/sessionbus/session_messenger.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/trader_settings.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QToolButton>
#include <algorithm>
#include <array>

namespace qv {

TPredictorForm::TPredictorForm(platform::Form* owner) : TOrvuFontForm(owner) {}

TPredictorForm::~TPredictorForm()
{
    // Ends the session's notices first, so that none can arrive while the window is being taken
    // apart.
    listening_.reset();
    // A window deleted without closing (at exit) still leaves the main window in order.
    if (!Closing) {
        Closing = 1;
        // RestackServePanels skips Tag 1000; without it the broadcast could call GetServePanel,
        // which is pure virtual again by this stage of destruction.
        Tag = 1000;
        const bool hadMouse = ActiveMouseModel.data() == this;
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_RESTACK, 0);
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_REPAINT, 0);
        if (hadMouse)
            platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_MOUSE_GONE, 0);
    }
    if (ActiveMouseModel.data() == this) ActiveMouseModel = nullptr;
    // Goes by the stored pointer because GetServePanel can't be called here. The QPointer is null
    // once the panel is gone, so a panel already freed isn't deleted twice.
    delete attachedPanel_.data();
}

void TPredictorForm::ApplyLineColor(platform::TColor Color)
{
    LineColor = Color;
    // A window without a panel yet loses nothing: NewServePanel hands LineColor to the panel when
    // it makes one.
    if (TServePanel* panel = GetServePanel()) panel->SetColor(Color);
    if (InfoShape) InfoShape->SetBrushColor(Color);
}

void TPredictorForm::WriteLineColorKey(TSpecIniFile& Ini, const std::string& Section) const
{
    Ini.WriteInteger(Section, "NNColor", static_cast<int>(LineColor));
}

void TPredictorForm::ReadLineColorKey(const TSpecIniFile& Ini, const std::string& Section)
{
    ApplyLineColor(
        static_cast<platform::TColor>(Ini.ReadInteger(Section, "NNColor", static_cast<int>(LineColor))));
}

void TPredictorForm::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    // LineColor is a public field and may have been set without ApplyLineColor.
    if (InfoShape) InfoShape->SetBrushColor(LineColor);
}

TEEServePanel* TPredictorForm::NewServePanel(QWidget* Column, bool SeparateDown)
{
    auto* panel = new TEEServePanel(Column ? Column : ServePanelColumn.data());
    AttachServePanel(panel, SeparateDown);
    panel->SetColor(LineColor);
    return panel;
}

void TPredictorForm::AttachServePanel(TServePanel* Panel, bool SeparateDown)
{
    if (!Panel) return;
    attachedPanel_ = Panel;
    Panel->Owner = this;
    Panel->SetCaption(platform::FromUnicode(windowTitle()));
    // Set before the connections below, and setChecked doesn't emit clicked anyway, so the
    // starting state asks for no repaint.
    Panel->SeparateButton->setChecked(SeparateDown);
    QObject::connect(Panel->ShowButton, &QToolButton::clicked, this, [this] {
        if (isMinimized())
            showNormal();
        else
            show();
        // In front and active: a window manager raises an inactive window only with the keyboard.
        raise();
        activateWindow();
        // The cast only tests for the marker class. The tool buttons are released before the mouse
        // is taken over.
        if (auto* mouse = dynamic_cast<TPredictorFormActiveMouse*>(this); mouse && !Closing) {
            platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_RELEASE_TOOLS, 2);
            platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_TAKE_MOUSE,
                                       platform::LParamOfForm(this));
        }
    });
    const auto repaint = [this] {
        // A closing window's panel lives until its deferred deletion, so a late click must send
        // nothing.
        if (!Closing)
            platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_REPAINT, 0);
    };
    QObject::connect(Panel->SeparateButton, &QToolButton::clicked, this, repaint);
    QObject::connect(Panel->ShowBox, &QCheckBox::clicked, this, repaint);
}

void TPredictorForm::Release()
{
    // Makes a second call harmless: the panel is freed and the requests are sent once.
    if (Closing) return;
    Closing = 1;
    Tag = 1000;
    if (TServePanel* panel = GetServePanel()) {
        panel->hide();
        // Deferred, so the panel isn't destroyed while one of its own events may still be running.
        panel->deleteLater();
    }
    const bool hadMouse = ActiveMouseModel.data() == this;
    // Cleared before the broadcasts, so no handler finds the closing window as the mouse's holder;
    // hadMouse remembers it for the last request.
    if (hadMouse) ActiveMouseModel = nullptr;
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_RESTACK, 0);
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_REPAINT, 0);
    if (hadMouse)
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_MOUSE_GONE, 0);
}

void TPredictorForm::closeEvent(QCloseEvent* event)
{
    TOrvuFontForm::closeEvent(event);
    // A refused close leaves Tag, Closing and the panel as they were.
    if (!event->isAccepted()) return;
    Tag = 1000;
    // Qt checks this attribute after the close event returns, so setting it here still gets the
    // window deleted.
    setAttribute(Qt::WA_DeleteOnClose);
    Release();
}

void TPredictorForm::ListenTo(TAnalysisSession& Session)
{
    const platform::Form* self = this;
    // The new listener is registered before the assignment drops the old one.
    listening_ = std::make_unique<TSessionListening>(
        Session.AddWindowListener(self, [this](const TSessionNotice& Notice, int Step) {
            SessionMessage messages[2];
            // Step picks one of at most two messages. With a count of 1, Step 0 is handled and
            // Step 1 is ignored.
            if (Step >= 0 && Step < SessionMessagesOf(Notice, messages))
                OnMessage(messages[Step].Message, messages[Step].WParam, 0);
        }));
}

TAnalysisSession* TPredictorForm::ListenedSession() const
{
    return listening_ ? listening_->Session() : nullptr;
}

bool TPredictorForm::WMModelCommand(platform::WParam wParam)
{
    // False lets OnMessage pass the message on, so a window with KeepOpen set still sees the
    // close-all request in its own handler.
    if (wParam != platform::MODEL_WINDOWS_CLOSE_ALL || KeepOpen != 0 || Closing) return false;
    Tag = 1000;
    // Given up before close(), so Release finds no mouse to hand back and the request isn't sent
    // twice.
    if (ActiveMouseModel.data() == this) {
        ActiveMouseModel = nullptr;
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_MOUSE_GONE, 0);
    }
    close();
    // A busy window refuses to close: it stays open.
    if (!Closing) Tag = 1;
    // Reading a member after close() is valid because Qt defers the deletion; closeEvent has
    // already set Closing through Release if the close was accepted.
    return Closing != 0;
}

void TPredictorForm::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_MODEL_WINDOWS && WMModelCommand(wParam)) return;
    OnModelMessage(message, wParam, lParam);
}

void TPredictorForm::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TOrvuFontForm::OnMessage(message, wParam, lParam);
}

std::vector<TPredictorForm*> PredictorForms()
{
    std::vector<TPredictorForm*> result;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* p = dynamic_cast<TPredictorForm*>(f)) result.push_back(p);
    return result;
}

std::vector<std::string> OpenModelWindowCaptions()
{
    std::vector<std::string> captions;
    // Both marks are tested because WMModelCommand sets Tag before Closing is set.
    for (TPredictorForm* f : PredictorForms())
        if (f->Tag != 1000 && !f->Closing) captions.push_back(platform::FromUnicode(f->windowTitle()));
    return captions;
}

std::string CloseModelWindowsQuestion(const std::string& Question)
{
    std::string text = Question + "\r\n" + ModelWindowsCloseWarning;
    for (const std::string& c : OpenModelWindowCaptions())
        text += "\r\n  " + c;
    return text;
}

bool ConfirmCloseModelWindows(const std::string& Question)
{
    if (OpenModelWindowCaptions().empty()) return true;
    return platform::MessageBox(CloseModelWindowsQuestion(Question), "", platform::MessageButtons::YesNo,
                                platform::MessageIcon::Question) == platform::mrYes;
}

void InstallChartModelSource()
{
    // The list is built at each call, so the chart doesn't keep pointers from an earlier one.
    ChartModels = [] {
        std::vector<TChartModel*> models;
        for (TPredictorForm* f : PredictorForms())
            if (f->Tag != 1000 && !f->Closing) models.push_back(f);
        return models;
    };
}

platform::TColor LeastUsedColorOf(const std::vector<platform::TColor>& InUse)
{
    std::array<std::pair<int, platform::TColor>, std::size(PredictorColors)> list{};
    for (std::size_t k = 0; k < list.size(); ++k)
        list[k] = {0, PredictorColors[k]};
    for (platform::TColor c : InUse)
        for (auto& entry : list)
            if (entry.second == c) ++entry.first;
    // Stability keeps table order among equal counts: red, red and blue in use give green, and an
    // empty list gives red.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return list.front().second;
}

platform::TColor LeastUsedPredictorColor()
{
    std::vector<platform::TColor> inUse;
    for (TPredictorForm* f : PredictorForms())
        inUse.push_back(f->GetLineColor());
    return LeastUsedColorOf(inUse);
}

void ReleaseKeepOpen()
{
    for (TPredictorForm* f : PredictorForms())
        f->KeepOpen = 0;
}

int RestackServePanels()
{
    int y = 1;
    for (TPredictorForm* f : PredictorForms()) {
        if (f->Tag == 1000) continue;
        TServePanel* panel = f->GetServePanel();
        if (!panel) continue;
        panel->move(1, y);
        // Heights add up from 1: panels of 60 and 80 stand at 1 and 61, and 141 is returned. A
        // hidden panel takes its room as well.
        y += panel->height();
    }
    return y;
}

std::optional<TRect> GridRectIfShown(const TRect& R)
{
    if (DrawTimeGrid) return R;
    return std::nullopt;
}

TPredictorForm* OpenPredictorWindow(const std::function<TPredictorForm*()>& Create, const QFont& Font,
                                    const std::function<void(TPredictorForm&)>& Link,
                                    const PredictorOpening& Opening)
{
    // Chosen before Create, so the new window's own colour can't enter the count.
    const platform::TColor color = Opening.ChooseColor ? LeastUsedPredictorColor() : 0;
    TPredictorForm* window = Create ? Create() : nullptr;
    if (!window) return nullptr;
    window->Tag = 1;
    window->setFont(Font);
    if (Link) Link(*window);
    // Listening starts after Link, so the first notice finds the window's data in place.
    if (Opening.Session) window->ListenTo(*Opening.Session);
    if (Opening.ChooseColor) {
        if (Opening.ApplyColor)
            Opening.ApplyColor(*window, color);
        else
            window->ApplyLineColor(color);
    }
    // Runs after the colour is applied, so a line colour read here replaces the chosen one.
    if (Opening.BeforeShow) Opening.BeforeShow(*window);
    window->show();
    if (Opening.AfterShow) Opening.AfterShow(*window);
    // Sent last, so a panel made in any of the steps above gets its place in the column.
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_RESTACK, 0);
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_REPAINT, 0);
    return window;
}

} // namespace qv
