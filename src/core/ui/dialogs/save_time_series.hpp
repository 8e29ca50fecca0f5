#pragma once
// The 'Save ...' window (TDD_SaveTimeSeries): a list of (X, Y) points to a text file, one point a
// line, as plain number pairs or as a time series with its date and time texts.
#include "core/lists/pair_lists.hpp"
#include "core/tables/time_series_lines.hpp"
#include "platform/ui/form.hpp"

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace qv {

class TDD_SaveTimeSeries : public platform::Form
{
public:
    TDD_SaveTimeSeries();
    ~TDD_SaveTimeSeries() override; // puts the program-wide AM/PM option back

    std::uint8_t Mode = 0;
    TOrvuDoubleAndDoubleList Points;
    const T_TZ* TimeZone = nullptr;
    std::uint8_t SavedAmPm = 0;

    QListWidget* ListBox1; // preview
    QLabel* HeaderPanel;
    QLabel* TimeZonePanel;
    QWidget* Panel1;       // the time-series choices
    QComboBox* TimeFormat; // 'Time Format'
    QComboBox* Clock;      // "Military", "AM/PM"
    QComboBox* Weekends;   // 'Weekends'
    QComboBox* Delimiter;  // 'Delimer'
    QPushButton* BitBtn1;  // 'Save'
    QPushButton* BitBtn2;  // Cancel

    void FormShow();
    void BuildLines();
    // The save-file dialog, then the file; platform::FileError when it cannot be written (the window
    // stays open). Without points it says so and writes nothing.
    void BitBtn1Click();
    std::vector<std::string> Lines() const;
    TimeSeriesExportSettings Settings() const;
};

// Sets the mode, shows the time-series panel only in mode 1 and the header only for a caption. The
// caller fills Points (and may set TimeZone), shows the window modally (FormShow first) and frees it.
TDD_SaveTimeSeries* CreateSaveTimeSeriesForm(std::uint8_t mode, const std::string& caption);

} // namespace qv
