#pragma once
// The 'Line Style' dialog (TDD_Line_Style) and the 'Directory' dialog (TDD_Dir).
#include "core/drawing/line_style.hpp"
#include "platform/ui/form.hpp"

#include <QWidget>
#include <memory>
#include <string>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeView;

namespace platform {
class Timer;
}

namespace qv {

// An 8 x 8 palette of 12-pixel cells; a click selects a cell (-1 = none).
class TPaletteBox : public QWidget
{
public:
    explicit TPaletteBox(QWidget* parent = nullptr);
    int Selected = -1;
    std::function<void()> OnChange;
    void ClickAt(QPoint p);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
};

class TDD_Line_Style : public platform::Form
{
public:
    TDD_Line_Style();
    ~TDD_Line_Style() override;

    TPaletteBox* LinePalette;       // 'Line Color'
    TPaletteBox* BackgroundPalette; // 'Background'
    QWidget* BackgroundPanel;
    QLabel* StyleLabel;
    QComboBox* ComboBox1; // 'Style'
    QSpinBox* SpinEdit1;  // 'Thickness'
    QWidget* PaintBox1;   // preview
    QLabel* HeaderLabel;  // 'Header'
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    TLineStyleRec Style;

    void FormShow();
    void Timer1Timer();
    // The dialog's values into the record (OK).
    void ReadBack(TLineStyleRec& rec) const;
    // The preview as drawn.
    void PaintPreview(platform::Canvas& canvas, int width, int height) const;

private:
    std::unique_ptr<platform::Timer> timer_;
};

void EditLineStyle(TLineStyleRec& rec);
void EditLineStyleWithHeader(TLineStyleRec& rec, std::string& header, int largestLength);
bool EditLineColorAndWidth(std::int32_t& color, std::int32_t& thickness);
bool EditLineColorAndWidthWithHeader(std::int32_t& color, std::int32_t& thickness, std::string& header,
                                     int largestLength);
// The same with the background colour: the record's Color, Background and Thickness are edited.
bool EditLineColorAndWidthWithHeader(TLineStyleRec& rec, std::string& header, int largestLength);

class TDD_Dir : public platform::Form
{
public:
    TDD_Dir();
    QComboBox* DriveComboBox1;
    QTreeView* DirectoryListBox1;
    QLabel* Panel1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void OpenFolder(const std::string& folder);
    std::string CurrentFolder() const;
    void DriveComboBox1Change();

private:
    QFileSystemModel* model_;
};

// folder := start; the 'Directory' dialog; on OK the chosen folder.
void ExecuteDirDialog(const std::string& startFolder, std::string& folder);

} // namespace qv
