// The commands of the neural-net panel that hand its model to other windows: the ranked inputs and
// the weighted inputs to the events clipboard, the projection line to the strategy module, and the
// orb figure's dialog.
#include "models/neural/ui/window/nn_window_commands.hpp"

#include "app/strategy/strategy_table.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "events/models/events_clipboard.hpp"
#include "events/ui/dialogs/shared_dialogs.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/panel/nn_panel_library.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace qv {

namespace {

// Puts the buttons in a new row of the group's grid (or just into the group).
void AddRow(QWidget* Group, std::initializer_list<QWidget*> Buttons)
{
    // The cast gives null when the group has no layout or one that is not a grid; the buttons are
    // then only shown, at whatever position they already have.
    auto* grid = qobject_cast<QGridLayout*>(Group->layout());
    // Read once before the loop, because adding the first button enlarges the grid and a later
    // rowCount() would push the next button down a row.
    const int row = grid ? grid->rowCount() : 0;
    int column = 0;
    for (QWidget* b : Buttons) {
        if (grid) grid->addWidget(b, row, column++);
        // A child widget created after its parent became visible stays hidden until it is shown
        // explicitly.
        b->show();
    }
}

} // namespace

// Needs the panel and its buttons SpeedButton7 and BitBtn1 to exist already, since their parents
// are the groups extended here. Each call adds another set of buttons.
void AttachWindowCommands(TWWQV_NN& Window)
{
    TTQV_NN_Window& p = *Window.QV_NN_Window1;
    // The connections live as long as the panel, not the window, so the handlers hold a guarded
    // pointer that turns null once the window is destroyed.
    QPointer<TWWQV_NN> w(&Window);
    QWidget* criteria = p.SpeedButton7->parentWidget();
    auto* sort = platform::MakeButton(criteria, "BitBtn5", "Sort", "Sort Inputs");
    auto* astro = platform::MakeButton(criteria, "BitBtn4", "AB", "Astro Box");
    auto* orb = platform::MakeButton(criteria, "SpeedButton29", "Orb", "Orb Figure");
    AddRow(criteria, {sort, astro, orb});
    QObject::connect(sort, &QPushButton::clicked, &p, [w] {
        if (w) SortInputsToClipboard(*w);
    });
    QObject::connect(astro, &QPushButton::clicked, &p, [w] {
        if (w) w->AstroBox();
    });
    QObject::connect(orb, &QPushButton::clicked, &p, [] { EditOrbFigure(); });
    QWidget* training = p.BitBtn1->parentWidget();
    auto* strategy = platform::MakeButton(training, "SpeedButton27", "st", "to Strategy");
    AddRow(training, {strategy});
    QObject::connect(strategy, &QPushButton::clicked, &p, [w] {
        if (w) HandProjectionToStrategy(*w);
    });
}

bool SortInputsToClipboard(TWWQV_NN& Window)
{
    TEvList ranked;
    // Without a ranking the clipboard keeps its contents and no form is notified.
    if (!SortInputs(Window.QV_NN_Window1->Model, ranked)) return false;
    EventsClipboardCopy(ranked);
    // Pending events can run other handlers, even one that closes the window, so nothing after
    // this line uses Window.
    platform::ProcessPendingEvents();
    platform::BroadcastToForms(platform::WM_SHOW_EVENTS_CLIPBOARD, 0, 0);
    platform::BroadcastToForms(EventsClipboardChangedMessage, 0, 1);
    return true;
}

void TWWQV_NN::AstroBox()
{
    TEvList weighted;
    if (!AstroBoxEvents(QV_NN_Window1->Model, weighted)) return;
    // The message below carries no events, so the clipboard must be filled before the main form is
    // asked to open the model.
    EventsClipboardCopy(weighted);
    platform::ProcessPendingEvents();
    platform::PerformOnMainForm(platform::WM_OPEN_BRADLEY, 100, 0);
}

int HandProjectionToStrategy(TWWQV_NN& Window)
{
    TTQV_NN_Window& p = *Window.QV_NN_Window1;
    TNNPanelModel& m = p.Model;
    const int k = p.CheckListBox1->currentRow();
    // currentRow() is -1 with nothing selected. With three outputs, rows 0 to 2 pass and row 3
    // returns -1.
    if (k < 0 || k >= static_cast<int>(m.Outputs.size()) || m.Net == nullptr) return -1;
    const std::string name = "Neural Net: " + platform::FromUnicode(p.CheckListBox1->item(k)->text());
    QPointer<TWWQV_NN> w(&Window);
    // Captures the guarded window and the row instead of p and m, so a call after the window is
    // gone yields null.
    return HandCurveToStrategy(name, [w, k]() -> std::unique_ptr<TStrategyElement> {
        if (!w) return nullptr;
        TTQV_NN_Window& panel = *w->QV_NN_Window1;
        panel.BitBtn1Click(); // the full lines recalculated
        const auto* serve = dynamic_cast<TNNServePanel*>(w->GetServePanel());
        const bool inverse = serve != nullptr && serve->InverseButton->isChecked();
        auto element = std::make_unique<TCurveTScaleElement>(panel.Model.FindDynamic, "");
        const bool anyPart = panel.Model.Net != nullptr && (panel.Model.Net->Description.TrainNeuralNet ||
                                                            panel.Model.Net->Description.TrainLinearModel);
        // With neither part trained the element is still returned, but without points or a built
        // series.
        if (anyPart) {
            for (const auto& [t, v] : StrategyLinePoints(panel.Model, k, inverse))
                element->AddPoint(t, v);
            element->BuildSeries();
        }
        return element;
    });
}

void SetShowBuySell(TTQV_NN_Window& Panel, bool On)
{
    // setChecked() does not emit clicked(), so the click handler is called directly afterwards,
    // when it can read the new state.
    Panel.CheckBox_Show_BuySell->setChecked(On);
    Panel.CheckBox_Show_BuySellClick();
}

} // namespace qv
