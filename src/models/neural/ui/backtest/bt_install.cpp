#include "models/neural/ui/backtest/bt_install.hpp"

#include "models/neural/ui/naivetest/naive_index_dialog.hpp"
#include "models/neural/ui/traininginterval/training_interval_dialog.hpp"
#include "models/neural/ui/window/nn_window.hpp"

namespace qv {

void InstallBackTestingWindows()
{
    InstallNaiveForecastTest();
    TWWQV_NN::BestTrainingIntervalHook = [](TWWQV_NN& Window) {
        FidingthebestTrainingIntervalfixedLBC1Click(*Window.QV_NN_Window1);
    };
}

} // namespace qv
