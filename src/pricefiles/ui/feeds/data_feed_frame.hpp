#pragma once
// The data-feed settings frame: the kind of feed with a page per kind, and below it the symbol, the
// bar code and the amount of bars. It keeps a copy of the last record given to it, so the parts it
// does not edit (the file source and the further file name) survive a round trip.
#include "prices/pricesource/price_source_info.hpp"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace qv {

class TFFr_DF : public QWidget
{
public:
    explicit TFFr_DF(QWidget* parent = nullptr);

    // Keeps a copy; the kind, symbol, bar (or "D" when the list has no such code) and amount go to the
    // controls; the bar panel shows for kind 2 only; the labels are refreshed.
    void SetSettings(const TDataFeed_Info& Info);
    // The kept copy with the kind, symbol (cut to 50), bar (cut to 50) and amount of the controls.
    void GetSettings(TDataFeed_Info& Info) const;
    // Which parts show: the "Data Manager" button and the bar panel.
    void ShowParts(bool DataManager, bool BarPanel);
    // Refills the bar list with the feed codes and selects "D".
    void FillBarList();
    // The file panel: the feed file's name without its folder in green, else "No file" in silver.
    void UpdateFileLabel();
    // Kind 1 the feed file's name, kind 2 the symbol, else empty.
    std::string SourceName() const;

    // "Data Feed File": asks the main window for a file (message 1363 with 1000) and copies the file
    // source it chose.
    void BitBtn1Click();
    void ComboBox1Change();
    void ComboBox2Change();

    // Run after the frame's own kind change (the Data Feeding window shows its kind-2 controls).
    std::function<void()> OnKindChange;
    // Run after a feed file was chosen.
    std::function<void()> OnFileChosen;
    // "Time Zone": the price-data settings of the main window's series (set by the owner window).
    std::function<void()> OnTimeZone;
    // "Data Manager" and the IB page's "Connect" (set by the owner window).
    std::function<void()> OnDataManager;
    std::function<void()> OnConnect;

    QComboBox* ComboBox1;     // the kind
    QTabWidget* PageControl1; // a page per kind; it follows the kind
    QPushButton* BitBtn1;     // "Data Feed File"
    QLabel* PanelFileName;
    QToolButton* SpeedButton1; // "Time Zone"
    QPushButton* BitBtnDataManager;
    QPushButton* BitBtnConnect;
    QWidget* PanelBar;
    QLineEdit* EditSymbol;
    QComboBox* ComboBox2; // the bar code
    QLabel* LabelBarText;
    QSpinBox* SpinEditAmount;
    // The display texts of the bar list by position, from position 1 (position 0 empty).
    std::vector<std::string> BarTexts;

private:
    TDataFeed_Info kept_;
    bool barPanelAllowed_ = true;
};

} // namespace qv
