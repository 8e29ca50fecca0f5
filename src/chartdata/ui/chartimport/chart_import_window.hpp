#pragma once
// "Import Chart": lists the charts of a sibling program's chart file (.WDD or .TSJ) and keeps the one
// the user picks in the .WDD record layout, with a flag that says a chart was picked. It reads only.
// The start-up creates it with the other standing windows; no command of the program opens it.
#include "chartdata/ui/chartimport/chart_import.hpp"
#include "platform/ui/form.hpp"

#include <cstdint>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qv {

class TTT_Import : public platform::Form
{
public:
    explicit TTT_Import(platform::Form* owner = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButtonOrvuFile = nullptr;    // "Orvundel For Windows"
    QRadioButton* RadioButtonLumbrelFile = nullptr; // "Lumbrel For Windows"
    QPushButton* BitBtn1 = nullptr;                 // "Open"
    QListWidget* ListBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;     // the file of the chosen kind, disabled
    QPushButton* BitBtn2 = nullptr; // "Load File"
    QPushButton* BitBtn3 = nullptr; // "Load Chart (Event)"

    std::string FileNames[2]; // the file shown for each kind
    std::string LoadedFile;
    int LoadedKind = ImportWdd;
    WddRecordBytes PickedRecord{};
    std::uint8_t PickedFlag = 0;

    int ImportKind() const;
    void RefreshImportFile();
    void BitBtn1Click(); // "Open"
    void BitBtn2Click(); // "Load File"
    void BitBtn3Click(); // "Load Chart (Event)": picks and closes with OK
    void ListBox1DblClick();
    // Picks the selected chart; nothing without a selection.
    void PickChart();
    // Fills the list with the file's chart names.
    void LoadImportList(const std::string& FileName, int Kind);

protected:
    void showEvent(QShowEvent* event) override;
};

// Registers the window for the start-up's standing windows.
void InstallChartImportWindow();

} // namespace qv
