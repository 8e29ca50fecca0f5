#pragma once
// The exchange location window (TSS_Data): where and when a market trades (the time of day trading
// starts, the exchange's zone, latitude and longitude) and the exchange's zone history.
//
// The opener sets the value fields and ZoneHistory, shows the window modally and, after OK, reads the
// values back; Cancel discards them. Changes of the history stand whatever closes the window.
#include "astro/atlas/exchange_location.hpp"
#include "core/chart/chart_record.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <functional>
#include <memory>
#include <vector>

class QFont;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class Timer;
}

namespace qv {

class THEditMask;

class TSS_Data : public TOrvuFontForm
{
public:
    explicit TSS_Data(platform::Form* owner = nullptr);
    ~TSS_Data() override; // clears the activation hook

    // The values (set before showing, read after OK).
    double TradingStart = 0; // decimal hours
    double TimeZone = 0;     // decimal hours, east positive
    double Latitude = 0;     // D.MMSS, north positive
    double Longitude = 0;    // D.MMSS, east positive
    T_TZ* ZoneHistory = nullptr;
    // The chart whose place "Atlas" renames: the program's event chart unless the opener gives another.
    TChartRecord* PlaceChart = nullptr;

    // For scripted runs: a routine called once when the window becomes active, then cleared (it
    // presses OK); and a request to close, cleared on show and served by the 300 ms clock.
    static inline std::function<void(TSS_Data&)> ActivationHook;
    static inline bool CloseRequest = false;

    QGroupBox* GroupBox1 = nullptr; // "Trading starts at"
    THEditMask* HEditMask1 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // "am"
    QRadioButton* RadioButton2 = nullptr; // "pm"
    QGroupBox* GroupBox2 = nullptr;       // "Time zone"
    THEditMask* HEditMask2 = nullptr;
    QRadioButton* RadioButton3 = nullptr; // "E"
    QRadioButton* RadioButton4 = nullptr; // "W"
    QGroupBox* GroupBox3 = nullptr;       // "Latitude"
    THEditMask* HEditMask3 = nullptr;
    QRadioButton* RadioButton5 = nullptr; // "N"
    QRadioButton* RadioButton6 = nullptr; // "S"
    QGroupBox* GroupBox4 = nullptr;       // "Longitude"
    THEditMask* HEditMask4 = nullptr;
    QRadioButton* RadioButton7 = nullptr; // "E"
    QRadioButton* RadioButton8 = nullptr; // "W"
    QGroupBox* GroupBox5 = nullptr;       // "Time zone history"
    QPlainTextEdit* Memo1 = nullptr;      // the history
    QPushButton* BitBtn4 = nullptr;       // "Read"
    QPushButton* BitBtn5 = nullptr;       // "Clear"
    QPushButton* BitBtn6 = nullptr;       // "Save as default"
    QPushButton* BitBtn7 = nullptr;       // "Exchange Location"
    QMenu* PopupMenu1 = nullptr;          // the stored zone histories
    QPushButton* BitBtn3 = nullptr;       // "Atlas"
    QPushButton* BitBtn1 = nullptr;       // OK
    QPushButton* BitBtn2 = nullptr;       // Cancel
    QLabel* Panel1 = nullptr;             // the clock
    std::unique_ptr<platform::Timer> Timer1;

    // Enables or disables the "Trading starts at" controls.
    void SetTradingStartEnabled(bool Enabled);

    void FormShow();
    void FormActivate(); // runs the activation hook
    void BitBtn1Click(); // OK
    void BitBtn3Click(); // Atlas: the town's coordinates, its zone and its zone history
    void BitBtn4Click(); // Read
    void BitBtn5Click(); // Clear
    void BitBtn6Click(); // Save as default
    void BitBtn7Click(); // the pop-up list at the mouse
    void TZ_Click(const TExchangeZoneEntry& Entry);
    void Timer1Timer();

    // The stored zone histories the pop-up list offers (rebuilt on show).
    const std::vector<TExchangeZoneEntry>& ZoneEntries() const { return zoneEntries_; }

    TExchangeLocationFields Fields() const;
    void ShowFields(const TExchangeLocationFields& Fields);
    void RefreshHistory();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<TExchangeZoneEntry> zoneEntries_;
};

// Shows the window for the values and the history (the program's font unless one is given); on OK
// the values take the window's and the result is true.
bool ShowExchangeLocationWindow(TExchangeLocation& Location, T_TZ& ZoneHistory, bool TradingStartEnabled,
                                const QFont* Font = nullptr);
// Makes ShowExchangeLocationWindow the editor that EditExchangeLocation calls.
void InstallExchangeLocationWindow();

} // namespace qv
