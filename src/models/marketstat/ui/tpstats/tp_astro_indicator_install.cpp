/*
 * Registers the window's model kind, with callbacks that link an opened window to its series and
 * run its calculation, and then the command that opens it.
 */
#include "models/marketstat/ui/tpstats/tp_astro_indicator_install.hpp"

#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "models/marketstat/ui/tpstats/tp_astro_indicator_window.hpp"
#include "platform/ui/form_classes.hpp"

#include <QScrollArea>

namespace qv {

void InstallTurningPointIndicator()
{
    ModelKind kind = WindowModelKind<TWWQV_Stat_TP>(TurningPointIndicatorClass, TurningPointIndicatorCaption);
    // Both callbacks receive a general form, so each casts it and does nothing for another class.
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TWWQV_Stat_TP*>(&f);
        if (!w) return;
        LinkSeriesWindow(*w, Links);
    };
    kind.Calculate = [](platform::Form& f) {
        if (auto* w = dynamic_cast<TWWQV_Stat_TP*>(&f)) w->BitBtn1Click();
    };
    // The kind is moved away here, so its callbacks must be set before.
    RegisterModelKind(std::move(kind));
    RegisterModelWindowCommand("P1Click", TurningPointIndicatorClass);
}

} // namespace qv
