#pragma once
// The 'Save picture as ...' dialog (TDD_Picture): where a chart picture goes (file, clipboard,
// printer), its size, file format and header. The picture settings and the painters of the header and
// the banners are in core/pictures.
#include "core/geometry/rect.hpp"
#include "core/pictures/picture_settings.hpp"
#include "core/pictures/picture_sizes.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "platform/ui/form.hpp"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace platform {
class Canvas;
class Timer;
} // namespace platform

namespace qv {

// The printer page (printer destination) or the screen, in pixels.
int PictureReferenceWidth(bool printer);
int PictureReferenceHeight(bool printer);

class TDD_Picture;

// The white preview box with the picture's share of the reference size; a drag sets W and H.
class TPicturePreview : public QWidget
{
public:
    explicit TPicturePreview(TDD_Picture* dialog, QWidget* parent);
    // A finished drag from `from` to `to`.
    void DragTo(QPoint from, QPoint to);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TDD_Picture* dialog_;
    QPoint press_;
    QPoint current_;
    bool dragging_ = false;
};

class TDD_Picture : public platform::Form
{
public:
    TDD_Picture();
    ~TDD_Picture() override;

    QGroupBox* GroupBox1;       // 'To ...'
    QRadioButton* RadioButton1; // 'File'
    QRadioButton* RadioButton2; // 'Clipboard'
    QRadioButton* RadioButton3; // 'Printer'
    QPushButton* FileButton;    // "File: " + name
    QPushButton* OptionsButton; // 'Options'
    QComboBox* FormatList;      // "bmp", "jpg", "gif"
    QGroupBox* SizeGroup;       // 'Picture size'
    QLabel* WidthLabel;
    QLabel* HeightLabel;
    NumberField* EditW;
    NumberField* EditH;
    QListWidget* RecentList;
    TPicturePreview* PreviewBox;
    QLabel* ResolutionPanel;
    QGroupBox* HeaderGroup; // 'Header'
    QLineEdit* HeaderEdit;
    QComboBox* OrientationList; // "Portrait", "Landscape"
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    bool PrinterChosen() const;
    // 0, 1 or 2 by the checked and enabled button (-1: none).
    int CheckedDestination() const;
    void FormShow();
    void Timer1Timer();
    void DestinationChanged();
    void FileButtonClick();
    void RecentListClick();
    void OrientationChange();
    void OptionsClick();

private:
    std::unique_ptr<platform::Timer> timer_;
};

// The dialog; false (nothing shown) for an empty set of destinations or on Cancel.
bool ExecuteSavePictureDialog(const std::set<int>& allowed, TRect& rect, bool useRectangle, int height,
                              int width, std::string& header, int largestLength, int& format,
                              std::string& fileName, int& destination);
// The same without the header, the size taken from the control.
bool ExecuteSavePictureDialogNoHeader(const std::set<int>& allowed, TRect& rect, const QWidget& control,
                                      int& format, std::string& fileName, int& destination);

} // namespace qv
