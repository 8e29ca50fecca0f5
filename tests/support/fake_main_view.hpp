#pragma once
// A stand-in for the view that shows the main chart, for model windows under test: a window of its
// own, a given chart box, and counts of the repaints asked of it; the rest does nothing.
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/progress/main_window_progress.hpp"
#include "platform/ui/form.hpp"

#include <QWidget>
#include <string>

namespace testsupport {

class FakeMainView : public qv::TMainWindowView, public qv::MainWindowProgress
{
public:
    explicit FakeMainView(QWidget* ChartBox = nullptr) : chartBox_(ChartBox) {}

    int MainChartRepaints = 0;

    platform::Form& Window() override { return window_; }
    std::string StatusPanelText(int) const override { return {}; }
    void SetStatusPanelText(int, const std::string&) override {}
    void RepaintStatusBar() override {}
    void ProcessPendingMessages() override {}
    void RepaintChartBoxes() override {}
    QWidget* ChartBox() override { return chartBox_; }
    void RepaintMainChart() override { ++MainChartRepaints; }
    qv::MainWindowProgress& Progress() override { return *this; }
    double PricePerPixel() const override { return 0; }
    double HorizontalUnitsPerPixel() const override { return 0; }
    qv::ModelWindowLinks ModelLinks() override { return {}; }
    std::string EditorFormula() override { return "L1"; }

    void ShowGauge(bool) override {}
    void SetGaugePercent(int) override {}
    void ShowStopButton(bool) override {}
    int StopButtonTag() const override { return 0; }
    void SetStopButtonTag(int) override {}

private:
    QWidget* chartBox_ = nullptr;
    platform::Form window_;
};

} // namespace testsupport
