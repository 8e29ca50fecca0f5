#pragma once
// "Natal Chart" (TSS_Natal): the program's current chart (chart 0) as a wheel with its name and date
// written over it, the list of its body positions and the aspects of the program's first aspect
// table, both in the symbol font. The wheel can be written as a GIF picture, put on the clipboard or
// printed. One of the standing windows; the main window refreshes it after the natal data change.
#include "core/geometry/rect.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <string>

class QListWidget;
class QSplitter;
class QToolButton;

namespace qv {

class TFlickerFreePaintBox;

inline constexpr const char* NatalClass = "TSS_Natal";
inline constexpr const char* NatalCommand = "NatalChart1Click"; // "Tools" "Natal Chart"
inline constexpr const char* NatalCaption = "Natal Chart";

// The point size of the text over a wheel drawn Height pixels high: Height / 32 pixels, kept to
// 5..11 points.
int NatalTextPointSize(int Height);

class TSS_Natal : public TOrvuFontForm
{
public:
    explicit TSS_Natal(platform::Form* owner = nullptr);

    // Both lists refilled from chart 0 and the first aspect table, the lists' column widened to show
    // their longest line whole, then the wheel repainted.
    void Refresh();
    // The width of the lists' column that shows every line of both lists whole.
    int ListWidthForTexts() const;
    // The wheel of chart 0 filling R, with the chart's name and the date below it at the top left.
    void PaintChart(platform::Canvas& Canvas, const TRect& R);
    // The picture dialog for the paint box (file, clipboard, printer), then WritePicture.
    void SpeedButton1Click();
    // Destination 0: a GIF picture of Rect's right x bottom size written under FileName (given the
    // ".gif" extension); 1: the same picture on the clipboard; 2: printed into Rect as the job
    // "Document Printing ...". The name written, empty for the clipboard and the printer. A file that
    // cannot be written throws platform::FileError.
    std::string WritePicture(int Destination, const TRect& Rect, const std::string& FileName);

    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    // How often the paint box was painted (the repaint messages are seen through it).
    int PaintCount = 0;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    // The picture button keeps to the paint box's top right corner, clear of the chart's name.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Widens the lists' column to ListWidthForTexts: the window grows within the screen's available
    // area and the wheel gives up what the screen does not.
    void FitListsToTheirTexts();
};

} // namespace qv
