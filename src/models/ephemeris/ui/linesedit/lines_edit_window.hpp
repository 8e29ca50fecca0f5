#pragma once
// "Edit Planetary Lines" (TS_S37Edit): the analyzer's lines listed, the selected one drawn over the
// price history, its parallel copies switched on and off one by one, recoloured, deleted, or all
// lines cleared. Every change acts on the analyzer's own list; the analyzer shows the window modally.
#include "core/geometry/rect.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <QImage>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TPlanetsLineList;

inline constexpr const char* LinesEditCaption = "Edit Planetary Lines";

class TS_S37Edit : public TAjustXYForm
{
public:
    explicit TS_S37Edit(platform::Form* owner = nullptr);

    // Set by the opener (not owned).
    TFindDynamic* Series = nullptr;
    TPlanetsLineList* Lines = nullptr;

    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;      // the lines' texts, symbol font
    QPushButton* BitBtn1 = nullptr;       // "Delete"
    QPushButton* BitBtn2 = nullptr;       // "Clear"
    QPushButton* BitBtn5 = nullptr;       // "Color"
    QLabel* Shape1 = nullptr;             // the line's colour
    QPushButton* BitBtn4 = nullptr;       // OK
    QWidget* Panel6 = nullptr;            // the copies of a planetary line
    QListWidget* CheckListBox1 = nullptr; // one item per copy
    QPushButton* BitBtn3 = nullptr;       // "Uncheck All"

    void FormShow();
    void FillLineList(int ItemIndex);
    void FillCopyList();
    void BuildBackground();
    void PaintBox1Paint(platform::Canvas& Canvas);
    void ListBox1Click();
    void CheckListBox1ClickCheck();
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn5Click();

    const TRect& ChartRect() const { return chartRect_; }
    const QImage& Background() const { return background_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QImage background_;
    TRect chartRect_;
    bool filling_ = false;
};

} // namespace qv
