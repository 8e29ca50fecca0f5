#pragma once
// TWWQV_NN_BT_Open "Open Back Testing Scenario": the scenarios of "Lib" (*.bt) and the results and
// backups of "Reports" (*.bt_result), chosen by case-insensitive masks, with the selected one's
// description (its "Lib/Doc/<name>.htm" page or its description lines, in a browser that runs no
// script and loads nothing remote) and whether the history holds enough testing points; missing model
// files block OK. The process's folder is never changed.
#include "models/neural/backtest/backtest_info.hpp"
#include "platform/ui/form.hpp"

#include <filesystem>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace qv {

class TFindDynamic;
class TPredictorProfile;
class TOrvuDoubleList;

class TWWQV_NN_BT_Open : public platform::Form
{
public:
    // Profile: the window's LBC, which "Training/Testing Intervals" may move.
    TWWQV_NN_BT_Open(TFindDynamic* Series, const TOrvuDoubleList* Axis, TPredictorProfile* Profile,
                     platform::Form* owner = nullptr);

    // The listed files (full names) in list order.
    const std::vector<std::filesystem::path>& Files() const { return files_; }
    // Selects the item whose name equals Name's file name (without regard to case), else the first.
    void SelectByName(const std::string& Name);
    // The selected file's description and status.
    void ShowScenarioLegend();
    void Timer1Timer();
    // "Training/Testing Intervals": the intervals dialog over the selected scenario's steps; on OK
    // every window repaints its charts (1349) and the legend is shown again for the new LBC.
    void IntervalsClick();
    std::string ChosenFile() const;

    QListWidget* ListBox1 = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
    QLabel* Panel3 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
    QPushButton* BitBtn7 = nullptr; // "Options"
    QPushButton* BitBtn8 = nullptr; // "Training/Testing Intervals", beside the status line
    bool BlocksOk = false;

private:
    TFindDynamic* series_;
    const TOrvuDoubleList* axis_;
    TPredictorProfile* profile_;
    TBack_Testing_Info info_;
    std::vector<std::filesystem::path> files_;
};

// The files of Folder whose names end with Extension, compared without regard to case, sorted.
std::vector<std::filesystem::path> FilesWithExtension(const std::filesystem::path& Folder,
                                                      const std::string& Extension);

// The chosen file's full name, or empty on Cancel.
std::string ExecuteScenarioChooser(const std::string& Current, TFindDynamic* Series,
                                   const TOrvuDoubleList* Axis, TPredictorProfile* Profile);

} // namespace qv
