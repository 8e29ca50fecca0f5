#pragma once
// " Hypothesis Sort" (TDD_Find2): after a test in the hypothesis test window the user sees how the
// ratios are spread, selects the hypotheses far enough from 1 that occurred often enough (the
// program's HypothesisSortSettings), combines them into a prediction at every bar of the astro
// series object, draws it under the selected intervals (PaintBox2, a picture X/Y times as wide as it
// is high, in ScrollBox1), writes the selection as a prediction file or hands it back to the test
// window's marks.
//
// Messages (nothing while the window is hidden): 1345 the test window closed (hide), 1346 its list
// changed, 1347 a test finished, 1349 redraw the picture. It broadcasts 1351 after the mouse moved
// over the picture (ChartCursorMoment holds the moment) and 2348 after it set the level mark.
//
// The further window the original tool button handed the astro series to does not exist here:
// SpeedButton1 stays hidden.
#include "core/ui/forms/orvu_font_form.hpp"
#include "events/hypotheses/hypothesis_sort.hpp"

#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRubberBand;
class QScrollArea;
class QScrollBar;
class QSlider;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace platform {
class Timer;
}

namespace qv {

class TDD_Find;
class TFindDynamic;
class TFlickerFreePaintBox;
class THypothesisList;
class TSingleEventsList;

class TDD_Find2;

// The picture box: paints the window's picture at its origin and hands the mouse to the window.
class TPredictionPictureBox : public QWidget
{
public:
    TPredictionPictureBox(TDD_Find2& window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TDD_Find2& window_;
};

class TDD_Find2 : public TOrvuFontForm
{
public:
    // Test: the hypothesis test window it works on (not owned); nullptr finds the program's
    // "TDD_Find" when needed.
    explicit TDD_Find2(platform::Form* owner = nullptr, TDD_Find* Test = nullptr);
    ~TDD_Find2() override;

    QLabel* Label1 = nullptr; // "Distribution of Correlation Function"
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QGroupBox* GroupBox1 = nullptr; // "Sort Parametrs"
    QLabel* Label2 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QLabel* Label3 = nullptr;
    QSlider* TrackBar2 = nullptr;
    QLabel* Label5 = nullptr;
    QScrollBar* ScrollBar3 = nullptr;
    QLabel* Label4 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Show only Selected"
    QPushButton* BitBtn3 = nullptr; // "Delete Unselected"
    QPushButton* BitBtn7 = nullptr; // "Inverse"
    QPushButton* BitBtn8 = nullptr; // "Select essential events"
    QLabel* Label6 = nullptr;       // "Prediction algoriphm"
    QComboBox* ComboBox1 = nullptr; // "Multiply", "Summ"
    QLabel* Label9 = nullptr;       // "Prediction Chart Style"
    QComboBox* ComboBox2 = nullptr; // "Lines", "Color Style"
    QPushButton* BitBtn6 = nullptr; // "Prepeare Prediction File"
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Label8 = nullptr; // the moment under the mouse
    QWidget* Panel3 = nullptr;
    QPushButton* BitBtn4 = nullptr; // "Recalculate Prediction"
    QWidget* Panel4 = nullptr;
    QLabel* Label7 = nullptr; // "X/Y="
    QSpinBox* SpinEdit1 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TPredictionPictureBox* PaintBox2 = nullptr;

    // --- state ---
    TDD_Find* TestWindow() const;
    const std::vector<int>& Selection() const { return selection_; }
    const TRatioHistogram& Histogram() const { return histogram_; }
    const QImage& Picture() const { return picture_; }
    bool PictureDrawn() const { return pictureDrawn_ != 0; }
    int Algorithm() const { return algorithm_; }
    // The rubber band of a drag on the picture.
    QRubberBand* DragFrame() const { return dragFrame_; }

    // --- operations ---
    void FormShow();
    void FormClose();
    void TrackBar1Change();
    void TrackBar2Change();
    void ScrollBar3Change();
    void CheckBox1Click();
    void BitBtn3Click(); // "Delete Unselected"
    void BitBtn7Click(); // "Inverse"
    void BitBtn8Click(); // "Select essential events"
    void BitBtn4Click(); // "Recalculate Prediction"
    void BitBtn5Click(); // X/Y
    void BitBtn6Click(); // "Prepeare Prediction File"
    void Timer1Timer();
    // Draws the prediction picture and repaints PaintBox2.
    void DrawPicture();
    // Gives the picture Width x Height pixels; a size that cannot be had keeps the previous one
    // (false).
    bool ResizePicture(int Width, int Height);
    void PaintBox2MouseDown(int X, int Y);
    void PaintBox2MouseMove(int X, int Y);
    void PaintBox2MouseUp(int X, int Y);

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    THypothesisList* List() const;
    TFindDynamic* SeriesObject() const;
    void TestFinished();
    void RecomputeSelection();
    void FillGrid();
    void FillFullGrid();
    void FillSelectedGrid();
    void RefreshMarks();
    void SetRow(int Row, const QString& Mark, int Index);
    void SettingChanged();
    void ResetLeastOccurrences();
    void SetSortControls();
    double MomentAt(int X) const;

    TDD_Find* test_ = nullptr;
    std::unique_ptr<TSingleEventsList> work_;
    QImage picture_;
    std::uint8_t pictureDrawn_ = 0;
    int algorithm_ = 0;
    int startX_ = -1000, startY_ = 0, currentX_ = 0, currentY_ = 0;
    TRatioHistogram histogram_;
    std::vector<int> selection_;
    QRubberBand* dragFrame_ = nullptr;
    std::unique_ptr<platform::Timer> timer_;
};

// Registers "TDD_Find" and "TDD_Find2" with the program's window classes, so that the start-up makes
// both (hidden) and the test window's "Sort" button finds the sort window.
void RegisterHypothesisWindows();

} // namespace qv
