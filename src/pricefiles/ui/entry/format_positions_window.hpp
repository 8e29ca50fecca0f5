#pragma once
// "Format": the column positions of the six price fields of a text layout (Open, High, Low, Close,
// Volume, Open Interest), each the 1-based position of its field after the date (and time) columns,
// with sample lines of the file below when there are any.
#include "core/ui/forms/orvu_font_form.hpp"
#include "prices/series/single_time_set.hpp"

#include <array>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace qv {

class TFF_Open3_Format : public TOrvuFontForm
{
public:
    explicit TFF_Open3_Format(platform::Form* owner = nullptr);

    QLabel* Panel1 = nullptr;               // "Position after Data "
    std::array<QGroupBox*, 6> GroupBoxes{}; // "Open", "High", "Low", "Close", "Volume", "Open Int"
    QSpinBox* SpinEdit1 = nullptr;          // Open .. SpinEdit6 Open Int, each 1..50
    QSpinBox* SpinEdit2 = nullptr;
    QSpinBox* SpinEdit3 = nullptr;
    QSpinBox* SpinEdit4 = nullptr;
    QSpinBox* SpinEdit5 = nullptr;
    QSpinBox* SpinEdit6 = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // the sample lines (disabled, not wrapped)
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

    std::array<QSpinBox*, 6> SpinEdits() const
    {
        return {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4, SpinEdit5, SpinEdit6};
    }
};

// Shows "Format" with the first six entries of Positions and the sample lines (none: the memo is
// hidden); on OK the six spin values go back into those entries and the answer is true. Cancel
// changes nothing; the seventh entry is never touched.
bool EditFormatPositions(TColumnMap& Positions, const std::vector<std::string>* Samples);

} // namespace qv
