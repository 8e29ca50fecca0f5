// The main window's timers, its owner-drawn status bar, the free-memory display, the resize layout
// and the sibling link.
#include "app/siblinglink/sibling_link.hpp"
#include "app/ui/mainwindow/command_states.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/ui/registry/data_feed_hooks.hpp"
#include "app/ui/registry/main_window_services.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/portfolio/portfolio.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/system_memory.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/timer.hpp"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <cstdio>
#include <exception>

namespace qv {

// Keeps the main window's live displays current. Timer handlers refresh command states, copy the
// feed's status into panel 4, click buttons that are held down and show the free memory; the
// status bar's drawing code works out the lamp from the feed state at each paint. DownloadingText
// in panel 4 doubles as a shared flag: while it stands, the timer leaves the panel alone, the lamp
// is yellow and mouse clicks on the bar do nothing.
FreeMemoryDisplay FreeMemoryDisplayOf(double Megabytes)
{
    char text[64];
    // Pads to at least seven characters: 42.5 becomes " 42.500", and the label reads " 42.500 Mb
    // free" in red. The size argument cuts an overlong number instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "%7.3f", Megabytes);
    // Both limits are exclusive: exactly 500 is yellow and exactly 100 is red.
    const platform::TColor color = Megabytes > 500   ? platform::clGreen
                                   : Megabytes > 100 ? platform::clYellow
                                                     : platform::clRed;
    return {std::string(text) + " Mb free", color};
}

void TForm1::StartTimers()
{
    // Assigning a new timer destroys the one held before, so a second call starts over instead of
    // doubling the ticks.
    Timer1 = std::make_unique<platform::Timer>(nullptr, 300);
    Timer2 = std::make_unique<platform::Timer>(nullptr, 1000);
    Timer3 = std::make_unique<platform::Timer>(nullptr, 5000);
    Timer4 = std::make_unique<platform::Timer>(nullptr, 30000);
    Timer5 = std::make_unique<platform::Timer>(nullptr, 150);
    Timer6 = std::make_unique<platform::Timer>(nullptr, 6000);
    Timer7 = std::make_unique<platform::Timer>(nullptr, 500);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer2->OnTimer = [this] { Timer2Timer(); };
    Timer3->OnTimer = [this] { ShowFreeMemory(); };
    Timer5->OnTimer = [this] { Timer5Timer(); };
    // Enabled last, so that the handlers above are in place before the first tick.
    for (platform::Timer* t :
         {Timer1.get(), Timer2.get(), Timer3.get(), Timer4.get(), Timer5.get(), Timer6.get()})
        t->SetEnabled(true);
}

CommandStateInputs TForm1::CommandInputs() const
{
    CommandStateInputs in;
    // Without a series the inputs keep their default values.
    if (!Session.FindDynamic) return in;
    const TTime_Set& history = Session.FindDynamic->TimeSet;
    in.L = history.Count() > 0;
    in.A = Session.FindDynamic->TableComputed;
    in.E = Session.EventsCalculated != 0;
    in.SolutionsPage = PageControl1->currentIndex() == 0;
    in.AstroFeature = HasProgramFeature(4);
    in.Intraday = history.IsIntraday();
    in.NNInfoHidden = !ResultsPanelShown();
    in.PortfolioEntries = static_cast<int>(ProgramPortfolio.Items.size());
    in.ViewHistoryEmpty = ViewHistoryCount() == 0;
    return in;
}

std::string TForm1::DataFeedStatusText() const
{
    // A standard exception while the text is built yields an empty string, so the caller's timer
    // tick goes on.
    try {
        const TTime_Set& history = Session.FindDynamic->TimeSet;
        // The name is cut to 50 characters here and the whole text again at the end. A
        // 45-character name leaves room for "(" and four characters of the time; a name of 50 or
        // more pushes the time out entirely.
        std::string text = history.SourceName.substr(0, 50);
        const auto& hasSymbol = ProgramDataFeedHooks().DataFeedHasSymbol;
        if (hasSymbol && hasSymbol() && history.Count() > 0)
            text += "(" + history.DateTimeTextFull(0, false, false, false, false, history.LastTime) + ")";
        return text.substr(0, 50);
    } catch (const std::exception&) {
        return {};
    }
}

void TForm1::Timer1Timer()
{
    if (!Session.FindDynamic) return;
    try {
        RefreshCommandStates();
        StaticTextPricePointer->setVisible(PricePointer1->isChecked());
        StaticTextDataPointer->setVisible(DataPointer1->isChecked());
    } catch (const std::exception&) {
    }
    // Kept apart from the block above, so a failure in refreshing the commands doesn't stop the
    // feed text from being updated.
    try {
        const auto& state = ProgramDataFeedHooks().DataFeedState;
        // In other feed states nothing is written, and the panel keeps its last text.
        if (state && state() == 1) {
            const std::string text = DataFeedStatusText();
            if (StatusBar1->PanelText(4) != DownloadingText) StatusBar1->SetPanelText(4, text);
        }
    } catch (const std::exception&) {
    }
}

void TForm1::Timer5Timer()
{
    // No click is triggered while painting is under way, as its handler could change what is being
    // drawn.
    if (Painting) return;
    for (const char* name : {"SpeedButton7", "SpeedButton9", "SpeedButton10", "SpeedButton11"}) {
        // Looked up by object name at each tick; a button that is missing or renamed is passed
        // over silently.
        auto* button = findChild<QToolButton*>(QString::fromLatin1(name));
        if (button && button->isDown()) button->click();
    }
}

int TForm1::DataFeedLampState() const
{
    const TTime_Set& history = Session.FindDynamic->TimeSet;
    // The result indexes both colour tables in StatusBar1DrawPanel, so it must stay within 0 to 2:
    // 0 without a feed kind, 1 with a kind but no hook or another state, 2 when the feed reports
    // state 1.
    if (history.DataFeeding.Kind == 0) return 0;
    const auto& state = ProgramDataFeedHooks().DataFeedState;
    return state && state() == 1 ? 2 : 1;
}

void TForm1::StatusBar1DrawPanel(platform::Canvas& Canvas, int Index, const TRect& Rect)
{
    // Set anew for each panel, since drawing panel 4 ends with a clear brush.
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    const std::string& text = StatusBar1->PanelText(Index);
    // Measures a fixed sample instead of the text, so the line sits at the same height whatever is
    // shown. A 20-pixel panel with a text height of 14 starts the text 3 pixels down.
    const int textTop = Rect.Top + (Rect.Bottom - Rect.Top - Canvas.TextHeight("Wg")) / 2;
    if (Index == 0) {
        // The bar's Tag carries the text colour of panel 0.
        Canvas.font.Color = static_cast<platform::TColor>(StatusBar1->Tag);
        Canvas.font.Bold = false;
        Canvas.font.Italic = false;
        Canvas.TextOut(Rect.Left + 7, textTop, text);
        return;
    }
    if (Index != 4) return;
    static constexpr platform::TColor textColors[] = {platform::clBlack, platform::clBlue, platform::clRed};
    static constexpr platform::TColor lampColors[] = {platform::clSilver, platform::clRed, platform::clLime};
    const int state = DataFeedLampState();
    // Downloading overrides the lamp colour only; the text colour still follows the state.
    const platform::TColor lamp = text == DownloadingText ? platform::clYellow : lampColors[state];
    // The lamp: a dark rounded square and the light inside it, in the panel's first 17 pixels.
    const int size = std::min(15, Rect.Bottom - Rect.Top);
    const int top = Rect.Top + (Rect.Bottom - Rect.Top - size) / 2;
    Canvas.pen.Color = platform::clGray;
    Canvas.brush.Color = platform::clGray;
    Canvas.RoundRect(Rect.Left + 1, top, Rect.Left + 1 + size, top + size, 4, 4);
    Canvas.pen.Color = lamp;
    Canvas.brush.Color = lamp;
    // With size 15 the square spans Left + 1 to Left + 16 and the light Left + 4 to Left + 13,
    // leaving a rim of 3 pixels on each side.
    Canvas.RoundRect(Rect.Left + 4, top + 3, Rect.Left + size - 2, top + size - 3, 4, 4);
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.font.Color = textColors[state];
    Canvas.TextOut(Rect.Left + 21, textTop, text);
}

void TForm1::StatusBar1MouseUp(int X, int)
{
    const TRect panel = StatusBar1->PanelRect(4);
    if (StatusBar1->PanelText(4) == DownloadingText) return;
    const TTime_Set& history = Session.FindDynamic->TimeSet;
    // Only the 18 pixels around the lamp react, and only when there are bars and a feed kind;
    // clicks elsewhere just repaint the bar.
    if (X >= panel.Left && X < panel.Left + 18 && history.Count() > 0 && history.DataFeeding.Kind != 0)
        if (const auto& toggle = ProgramDataFeedHooks().ToggleDataFeed) toggle(Session);
    StatusBar1->update();
}

void TForm1::ShowFreeMemory()
{
    const long long bytes = platform::AvailableMemoryBytes();
    // Counts in millions of bytes, so 600,000,000 shows as 600.000 on green. A negative count is
    // shown as zero, on red.
    const FreeMemoryDisplay shown = FreeMemoryDisplayOf(bytes < 0 ? 0.0 : bytes / 1e6);
    Panel10->setText(QString::fromStdString(shown.Text));
    // Changes a copy of the current palette, so the label's other colours stay as they are.
    QPalette palette = Panel10->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(shown.Color));
    Panel10->setPalette(palette);
}

void TForm1::FormResize()
{
    PaintBoxM->update();
    // A resize puts the chart's text back in panel 0, replacing whatever stood there.
    StatusBar1->SetPanelText(0, ChartStatusText);
}

void TForm1::WriteSiblingLink()
{
    WriteSiblingLinkFile();
}

void TForm1::StartSibling1Click()
{
    platform::ShowMessage(SiblingNotAvailableMessage);
}

} // namespace qv
