#pragma once
// "Add Indicator" (TSS_AddIndex): one of twelve computed indicator kinds, or one of the 104 further
// price value kinds copied into a free slot, added to the loaded history. For the three choices that
// ask no parameters ("MACD Histogram (12,26,9)", "Intraday Change", "More ...") a preview slot shows on
// the main chart at once (through message 1403), with its colour and line width editable while the
// window is open. The choices are kept in "Ini/AddIndexWin.ini".
#include "platform/ui/form.hpp"

#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace qv {

class TAnalysisSession;
class TMainWindowView;
class TTime_Set;

class TSS_AddIndex : public platform::Form
{
public:
    TSS_AddIndex();
    ~TSS_AddIndex() override;

    TTime_Set* PriceData = nullptr;
    int PreviewSlot = -1;

    QListWidget* ListBox1; // the kinds, "More ..." last
    QListWidget* ListBox2; // the value kinds 7..110
    QCheckBox* CheckBox1;  // "Preview"
    QWidget* ColorGrid1;   // the 16 standard colours
    std::array<QToolButton*, 16> ColorCells{};
    int ColorIndex = 0;  // the grid's foreground colour
    QLabel* Label1;      // "Width"
    QSpinBox* SpinEdit1; // the line width
    QPushButton* BitBtnOk;
    QPushButton* BitBtnCancel;

    static constexpr int MoreItem = 12;
    static const std::array<unsigned, 16>& GridColors();

    int Choice() const;
    bool ChoiceHasPreview() const;
    void ListBox1Click();
    void ListBox2Click();
    void ApplyPreview();
    void CheckBox1Click();
    void ShowSlotStyle();
    void ColorGrid1Click();
    // Removes the preview slot (if any) and broadcasts 1350 and 1349 when asked.
    void RemovePreview(bool Broadcast);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// Message 1403 on the main window: the preview slot of the open window made anew.
void PreviewIndicatorOnMainWindow(TAnalysisSession& Session, TMainWindowView& Main);
// The opener ("SpeedButton25Click"): the window modally; OK adds the chosen indicator ("Too Many
// Index" when no slot is free), any close removes the preview.
void AddIndicatorCommand();
// Registers the command and the main window's 1403 answer.
void InstallAddIndicatorWindow();

} // namespace qv
