// The main window's openers of model windows and their buttons.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/window_messages.hpp"

#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

// Registers the commands that open model windows and supplies what those windows need from the
// main window. Each command name gets an action in ownCommands_ and a test in ownEnabled_, which
// asks whether its window class can be opened. Windows opened by class go through OpenModelWindow
// with the links from ModelLinks.
void TForm1::BuildModelButtons()
{
    const std::pair<const char*, const char*> kinds[] = {
        {"BitBtn9Click", SimilarityClass},
        {"BitBtn20Click", ZigzagSimilarityClass},
        {"BitBtn21Click", IntermarketClass},
        {"SpreadAnalysis1Click", SpreadClass},
        {"PlanetaryLinesOptmizer1Click", PlanetaryLinesOptimizerClass}};
    for (const auto& [command, kind] : kinds) {
        // The lambda outlives this loop, so it keeps its own copy of the name.
        const std::string className = kind;
        ownEnabled_[command] = [className] { return ModelKindCanOpen(className); };
    }
    // "Bradley Barometer": the events clipboard in a new barometer window (1404 with WParam 100).
    ownEnabled_["BradleyBarometer1Click"] = [] { return ModelKindCanOpen(BradleyClass); };
    // insert leaves an action already stored under the same name in place, whereas the assignments
    // above overwrite.
    ownCommands_.insert({
        {"BradleyBarometer1Click", [this] { Perform(platform::WM_OPEN_BRADLEY, 100, 0); }},
        {"BitBtn9Click", [this] { BitBtn9Click(); }},
        {"BitBtn20Click", [this] { BitBtn20Click(); }},
        {"BitBtn21Click", [this] { BitBtn21Click(); }},
        {"SpreadAnalysis1Click", [this] { SpreadAnalysis1Click(); }},
        {"PlanetaryLinesOptmizer1Click", [this] { PlanetaryLinesOptmizer1Click(); }},
    });
}

ModelWindowLinks TForm1::ModelLinks()
{
    ModelWindowLinks l = SessionLinks(Session, this);
    l.MainWindow = this;
    return l;
}

void TForm1::RepaintMainChart()
{
    PaintBoxM->update();
}

QWidget* TForm1::ServicePanelColumn()
{
    // Null until the scroll box exists, so callers must test the result.
    return ScrollBoxM1 ? ScrollBoxM1->widget() : nullptr;
}

int TForm1::ViewTimeChoice() const
{
    // Without the combo box the first choice, 0, applies.
    return ComboBoxViewTime ? ComboBoxViewTime->currentIndex() : 0;
}

TPredictorForm* TForm1::OpenModelWindowOfClass(const char* ClassName, const std::string& Name, int LastBars)
{
    return OpenModelWindow(ClassName, ModelLinks(), Name, LastBars);
}

} // namespace qv
