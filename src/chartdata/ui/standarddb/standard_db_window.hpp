#pragma once
// "Data Base": the charts of the standard chart data base with check boxes, checked one by one, all
// at once, inverted or by category, and handed to the chart data dialog.
#include "astro/chartbase/chart_base_record.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace platform {
class Timer;
}

namespace qv {

class TWW_Standard_DB : public TAjustXYForm
{
public:
    explicit TWW_Standard_DB(platform::Form* owner = nullptr);
    ~TWW_Standard_DB() override;

    QListWidget* CheckListBox1 = nullptr; // "All Charts"
    QListWidget* CheckListBox2 = nullptr; // "Select by criteria"
    QPushButton* BitBtn1 = nullptr;       // "Select by criteria"
    QPushButton* BitBtn2 = nullptr;       // "Unselect by criteria"
    QPushButton* BitBtn3 = nullptr;       // "Select All"
    QPushButton* BitBtn4 = nullptr;       // "Unselect All"
    QPushButton* BitBtn5 = nullptr;       // "Inverse"
    QPushButton* BitBtn6 = nullptr;       // "Get selected charts"
    QPushButton* BitBtn7 = nullptr;       // Cancel
    QStatusBar* StatusBar1 = nullptr;
    QLabel* Panels[3] = {nullptr, nullptr, nullptr};

    std::vector<TChartBaseRecord>* Output = nullptr; // the caller's list
    int CheckedCount = 0;

    // Lists the standard data base's charts (also on showing).
    void LoadCharts();
    void UpdateStandardDbStatus();
    void SelectByCriteria(bool Select); // "Select by criteria", "Unselect by criteria"
    void SetAll(int How);               // 0 "Select All", 1 "Unselect All", 2 "Inverse"
    void BitBtn6Click();                // "Get selected charts"
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<bool> Checks() const;
    void SetChecks(const std::vector<bool>& Checks);
    std::unique_ptr<platform::Timer> Timer1;
    bool loading_ = false;
};

// When the standard data base exists: runs the window with the main window's font and appends the
// charts checked when "Get selected charts" was pressed, in file order; after Cancel nothing.
void SelectStandardCharts(std::vector<TChartBaseRecord>& List);

} // namespace qv
