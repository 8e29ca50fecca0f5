/*
 * Lets the user choose where a picture goes and how large it is, then hands the choice back to the
 * caller as a pixel rectangle, format, file name and header. Sizes are kept as percentages of a
 * reference, the printer page or the screen, so a change of destination alters the pixels but not
 * the percentages. The two percent edits are the shared state: typing, a drag in the preview and a
 * click on a recent size all end there, and the preview repaints from them. The Execute function
 * must enable the allowed destinations before FormShow, which picks among the enabled ones.
 */
#include "core/ui/dialogs/picture_dialog.hpp"

#include "core/base/delphi_math.hpp"
#include "core/pictures/picture_banners.hpp"
#include "core/pictures/picture_settings.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/numbers.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/printing.hpp"
#include "platform/ui/timer.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

namespace {

using platform::FromUnicode;
using platform::ToUnicode;

using platform::Named;

// The range starts at 1, so neither side of the picture can be entered as zero percent.
NumberField* Percent(QWidget* parent, const char* name)
{
    return Named(new NumberField(parent, 2, 1, 100), name);
}

} // namespace

// Read afresh on each call, because the printer's page changes with its orientation and set-up.
int PictureReferenceWidth(bool printer)
{
    return printer ? platform::PrinterPageWidth() : platform::ScreenSize().width();
}

int PictureReferenceHeight(bool printer)
{
    return printer ? platform::PrinterPageHeight() : platform::ScreenSize().height();
}

TPicturePreview::TPicturePreview(TDD_Picture* dialog, QWidget* parent) : QWidget(parent), dialog_(dialog)
{
    setFixedSize(160, 120);
}

// Draws the picture's share of the reference to scale. With 50 and 50 in a 160 x 120 box the
// yellow rectangle is 80 x 60 at (40, 30); for a printer it starts near the upper edge instead, at
// 120 / 50 = 2. The caption gives real pixels, so a 1920 x 1080 screen shows "960x540". An edit
// holding an unfinished number yields its last control value, so painting while the user types is
// possible.
void TPicturePreview::paintEvent(QPaintEvent*)
{
    platform::Canvas canvas(this);
    const int bw = width(), bh = height();
    canvas.brush.Color = platform::clWhite;
    canvas.brush.Style = platform::BrushStyle::Solid;
    canvas.FillRect(0, 0, bw, bh);
    const bool printer = dialog_->PrinterChosen();
    const double W = dialog_->EditW->value(), H = dialog_->EditH->value();
    const int w = static_cast<int>(Round(bw * W / 100.0));
    const int h = static_cast<int>(bh * H / 100.0);
    const int left = (bw - w) / 2;
    const int top = printer ? bh / 50 : (bh - h) / 2;
    canvas.brush.Color = platform::clYellow;
    canvas.pen.Color = platform::clRed;
    canvas.Rectangle(left, top, left + w, top + h);
    const int refW = static_cast<int>(Round(PictureReferenceWidth(printer) * W / 100.0));
    const int refH = static_cast<int>(Round(PictureReferenceHeight(printer) * H / 100.0));
    const std::string text = std::to_string(refW) + "x" + std::to_string(refH);
    canvas.font.Name = "Arial";
    canvas.font.SetSize(8);
    canvas.brush.Style = platform::BrushStyle::Clear;
    // The caption is left out when it would touch or cross the edge of a small rectangle.
    if (canvas.TextWidth(text) < w && canvas.TextHeight(text) < h)
        canvas.TextOut(left + (w - canvas.TextWidth(text)) / 2, top + (h - canvas.TextHeight(text)) / 2,
                       text);
    // The dotted frame follows the mouse during a drag only; min and max let the drag run in any
    // direction.
    if (dragging_) {
        canvas.brush.Style = platform::BrushStyle::Clear;
        canvas.pen.Color = platform::clBlack;
        canvas.pen.Style = platform::PenStyle::Dot;
        canvas.Rectangle(std::min(press_.x(), current_.x()), std::min(press_.y(), current_.y()),
                         std::max(press_.x(), current_.x()), std::max(press_.y(), current_.y()));
    }
}

// The differences are signed and measured against the box's present width and height, so the width
// adapted in DestinationChanged counts here. Setting the edits already asks for a repaint when
// their text changes; update() also removes the dotted frame when the text stays the same.
void TPicturePreview::DragTo(QPoint from, QPoint to)
{
    dialog_->EditW->setValue(DragPercent(to.x() - from.x(), width()));
    dialog_->EditH->setValue(DragPercent(to.y() - from.y(), height()));
    update();
}

void TPicturePreview::mousePressEvent(QMouseEvent* e)
{
    press_ = current_ = e->position().toPoint();
    dragging_ = true;
}

// Moves change only the frame; the percentages stay as they were until the button is released.
void TPicturePreview::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_) return;
    current_ = e->position().toPoint();
    update();
}

void TPicturePreview::mouseReleaseEvent(QMouseEvent* e)
{
    if (!dragging_) return;
    // Cleared before DragTo, so the repaint it requests no longer draws the frame.
    dragging_ = false;
    DragTo(press_, e->position().toPoint());
}

TDD_Picture::TDD_Picture()
{
    setObjectName("DD_Picture");
    setWindowTitle("Save picture as ...");
    auto* top = new QVBoxLayout(this);
    GroupBox1 = Named(new QGroupBox("To ...", this), "GroupBox1");
    auto* g1 = new QGridLayout(GroupBox1);
    RadioButton1 = Named(new QRadioButton("File", GroupBox1), "RadioButton1");
    RadioButton2 = Named(new QRadioButton("Clipboard", GroupBox1), "RadioButton2");
    RadioButton3 = Named(new QRadioButton("Printer", GroupBox1), "RadioButton3");
    FileButton = Named(new QPushButton("File: ", GroupBox1), "FileButton");
    FormatList = Named(new QComboBox(GroupBox1), "FormatList");
    FormatList->addItems({"bmp", "jpg", "gif"});
    FormatList->setCurrentIndex(0);
    OptionsButton = Named(new QPushButton("Options", GroupBox1), "OptionsButton");
    OrientationList = Named(new QComboBox(GroupBox1), "OrientationList");
    OrientationList->addItems({"Portrait", "Landscape"});
    g1->addWidget(RadioButton1, 0, 0);
    g1->addWidget(FileButton, 0, 1);
    g1->addWidget(FormatList, 0, 2);
    g1->addWidget(RadioButton2, 1, 0);
    g1->addWidget(RadioButton3, 2, 0);
    g1->addWidget(OptionsButton, 2, 1);
    g1->addWidget(OrientationList, 2, 2);
    top->addWidget(GroupBox1);

    SizeGroup = Named(new QGroupBox("Picture size", this), "SizeGroup");
    auto* g2 = new QGridLayout(SizeGroup);
    WidthLabel = Named(new QLabel(SizeGroup), "WidthLabel");
    HeightLabel = Named(new QLabel(SizeGroup), "HeightLabel");
    EditW = Percent(SizeGroup, "EditW");
    EditH = Percent(SizeGroup, "EditH");
    RecentList = Named(new QListWidget(SizeGroup), "RecentList");
    PreviewBox = new TPicturePreview(this, SizeGroup);
    PreviewBox->setObjectName("PreviewBox");
    ResolutionPanel = Named(new QLabel(SizeGroup), "ResolutionPanel");
    ResolutionPanel->setStyleSheet("background-color: #FFFFE0");
    g2->addWidget(WidthLabel, 0, 0);
    g2->addWidget(EditW, 0, 1);
    g2->addWidget(HeightLabel, 1, 0);
    g2->addWidget(EditH, 1, 1);
    g2->addWidget(RecentList, 2, 0, 1, 2);
    g2->addWidget(PreviewBox, 0, 2, 3, 1);
    g2->addWidget(ResolutionPanel, 3, 0, 1, 3);
    top->addWidget(SizeGroup);

    HeaderGroup = Named(new QGroupBox("Header", this), "HeaderGroup");
    auto* g3 = new QVBoxLayout(HeaderGroup);
    HeaderEdit = Named(new QLineEdit(HeaderGroup), "HeaderEdit");
    g3->addWidget(HeaderEdit);
    top->addWidget(HeaderGroup);

    AddOkCancelRow(this, top, BitBtn1, BitBtn2);

    // toggled comes from the button switched off as well as from the one switched on, and also
    // from setChecked in code, so DestinationChanged can run several times for one choice and must
    // stay repeatable.
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3})
        connect(b, &QRadioButton::toggled, this, [this] { DestinationChanged(); });
    connect(FileButton, &QPushButton::clicked, this, [this] { FileButtonClick(); });
    connect(OptionsButton, &QPushButton::clicked, this, [this] { OptionsClick(); });
    // activated reports only a choice by the user; setCurrentIndex in FormShow and OptionsClick
    // therefore doesn't write the orientation back to the printer.
    connect(OrientationList, &QComboBox::activated, this, [this] { OrientationChange(); });
    connect(RecentList, &QListWidget::itemClicked, this, [this] { RecentListClick(); });
    connect(EditW, &QLineEdit::textChanged, PreviewBox, [this] { PreviewBox->update(); });
    connect(EditH, &QLineEdit::textChanged, PreviewBox, [this] { PreviewBox->update(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    // Every 300 ms the controls that belong to one destination are enabled or disabled to match
    // the checked button, so DestinationChanged needn't do it.
    timer_ = std::make_unique<platform::Timer>(this, 300);
    timer_->OnTimer = [this] { Timer1Timer(); };
    timer_->SetEnabled(true);
}

TDD_Picture::~TDD_Picture() = default;

bool TDD_Picture::PrinterChosen() const
{
    return CheckedDestination() == 2;
}

// A checked button counts only while enabled. If Printer is checked but disabled the result is -1,
// and PrinterChosen is then false, so the screen serves as the reference.
int TDD_Picture::CheckedDestination() const
{
    const QRadioButton* buttons[] = {RadioButton1, RadioButton2, RadioButton3};
    for (int i = 0; i < 3; ++i)
        if (buttons[i]->isChecked() && buttons[i]->isEnabled()) return i;
    return -1;
}

// Loads the settings into the controls. It relies on the buttons having been enabled or disabled
// beforehand and ends with explicit calls of DestinationChanged and Timer1Timer, because checking
// an already checked button emits no signal and the first timer tick comes later.
void TDD_Picture::FormShow()
{
    WidthLabel->setText("Width");
    HeightLabel->setText("Height");
    RecentList->clear();
    for (const auto& pair : Pictures().RecentPictureSizes)
        RecentList->addItem(ToUnicode(RecentSizeEntryText(pair)));
    if (RecentList->count() > 0) RecentList->setCurrentRow(0);
    OrientationList->setCurrentIndex(
        platform::ProgramPrinter().pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
    QRadioButton* buttons[] = {RadioButton1, RadioButton2, RadioButton3};
    const int last = Pictures().LastPictureDestination;
    // The last destination replaces the preselected one only if it is allowed this time. With File
    // and Clipboard allowed and a last value of 2, the preselected button stays checked.
    if (last >= 0 && last < 3 && buttons[last]->isEnabled()) buttons[last]->setChecked(true);
    DestinationChanged();
    Timer1Timer();
}

void TDD_Picture::Timer1Timer()
{
    const bool file = RadioButton1->isChecked() && RadioButton1->isEnabled();
    const bool printer = RadioButton3->isChecked() && RadioButton3->isEnabled();
    FileButton->setEnabled(file);
    FormatList->setEnabled(file);
    OptionsButton->setEnabled(printer);
    OrientationList->setEnabled(printer);
    RecentList->setEnabled(RecentList->count() > 0);
}

void TDD_Picture::DestinationChanged()
{
    const bool printer = PrinterChosen();
    ResolutionPanel->setText(
        ToUnicode(PictureResolutionText(printer, PictureReferenceWidth(printer),
                                        PictureReferenceHeight(printer), platform::ProgramPrinterName())));
    // The preview keeps its height and takes the reference's aspect ratio.
    const int rw = PictureReferenceWidth(printer), rh = std::max(1, PictureReferenceHeight(printer));
    // The width is worked out from the fixed height, not from the previous width, so repeated
    // changes don't add up rounding errors. A height of 120 and a reference of 1920 x 1080 give
    // 120 * 1920 / 1080 = 213. The product is formed in long long against overflow, the divisor is
    // at least 1, and the box is never narrower than 10 pixels.
    const int h = PreviewBox->height();
    PreviewBox->setFixedSize(std::max(10, static_cast<int>(static_cast<long long>(h) * rw / rh)), h);
    PreviewBox->update();
}

// Stores the folder and the name in the picture settings at once, so they remain even if the main
// dialog is cancelled afterwards. Cancelling the file dialog changes nothing.
void TDD_Picture::FileButtonClick()
{
    static const char* filters[] = {"BMP File|*.bmp", "JPG File|*.jpg", "GIF File|*.gif"};
    // A combo box without a current item reports -1; the clamp keeps the index inside the three
    // filters, whose order must match the items of FormatList.
    const int format = std::clamp(FormatList->currentIndex(), 0, 2);
    platform::FileDialogOptions options;
    options.filter = filters[format];
    options.initialDir = Pictures().PictureFolder;
    options.defaultName = Pictures().PictureFileName;
    const auto name = platform::SaveFileName(options);
    if (!name) return;
    const std::filesystem::path p(*name);
    Pictures().PictureFolder = p.parent_path().string();
    Pictures().PictureFileName = PictureFileWithExtension(*name, format);
    FileButton->setText(ToUnicode("File: " + Pictures().PictureFileName));
}

void TDD_Picture::RecentListClick()
{
    const int row = RecentList->currentRow();
    const auto& list = Pictures().RecentPictureSizes;
    // Rows match the settings list by position, since FormShow fills them in the same order; the
    // check covers no current row (-1) and a list that has become shorter.
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    // Each pair holds the height first and the width second, the order in which
    // AddRecentPictureSize receives them.
    EditH->setValue(list[static_cast<std::size_t>(row)].first);
    EditW->setValue(list[static_cast<std::size_t>(row)].second);
}

// The orientation goes straight to the program's printer and isn't undone by Cancel.
// DestinationChanged must follow, since the page's width and height may have changed.
void TDD_Picture::OrientationChange()
{
    platform::ProgramPrinter().setPageOrientation(
        OrientationList->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    DestinationChanged();
}

void TDD_Picture::OptionsClick()
{
    platform::RunPrinterSetup(this);
    DestinationChanged();
    // The set-up dialog may have changed the orientation, so the list is brought back in line with
    // the printer.
    OrientationList->setCurrentIndex(
        platform::ProgramPrinter().pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
}

// Runs the dialog from start to end. On Cancel it returns before rect, header, fileName and
// destination are written; format is the exception, as it is clamped to 0..2 before the dialog
// appears.
bool ExecuteSavePictureDialog(const std::set<int>& allowed, TRect& rect, bool /*useRectangle*/, int height,
                              int width, std::string& header, int largestLength, int& format,
                              std::string& fileName, int& destination)
{
    // Without a usable destination no dialog is even built; values other than 0, 1 and 2 don't
    // count.
    if (allowed.count(0) + allowed.count(1) + allowed.count(2) == 0) return false;
    TDD_Picture d;
    QRadioButton* buttons[] = {d.RadioButton1, d.RadioButton2, d.RadioButton3};
    for (int i = 0; i < 3; ++i)
        buttons[i]->setEnabled(allowed.count(i) != 0);
    d.HeaderEdit->setText(ToUnicode(header));
    // Compared in upper case, so "No_Header" hides the group too.
    if (ToUnicode(header).toUpper() == "NO_HEADER") d.HeaderGroup->setVisible(false);
    // Checks the first allowed destination: {1, 2} starts on Clipboard, unless FormShow then finds
    // an allowed last choice.
    for (int i = 0; i < 3; ++i)
        if (allowed.count(i)) {
            buttons[i]->setChecked(true);
            break;
        }
    const QSize screen = platform::ScreenSize();
    // The starting percentages relate to the screen, because the caller's width and height are
    // those of something shown there.
    d.EditW->setValue(StartPercent(width, screen.width()));
    d.EditH->setValue(StartPercent(height, screen.height()));
    d.FileButton->setText(ToUnicode("File: " + Pictures().PictureFileName));
    format = std::clamp(format, 0, 2);
    d.FormatList->setCurrentIndex(format);
    PlaceControlAtCursor(&d, true, true);
    d.FormShow();
    const int result = platform::RunModal(d);
    int chosen = d.CheckedDestination();
    if (chosen < 0) chosen = *allowed.begin() <= 2 ? *allowed.begin() : 0;
    // Remembered on Cancel as well, unlike the percentages and the recent size, which are stored
    // after OK only.
    Pictures().LastPictureDestination = chosen;
    if (result != platform::mrOk) return false;
    destination = chosen;
    const double W = d.EditW->value(), H = d.EditH->value();
    const bool printer = destination == 2;
    // The pixels are computed here from the final destination, so the same percentages fit either
    // the printer page or the screen.
    rect = PictureRectangle(printer, PictureReferenceWidth(printer), PictureReferenceHeight(printer), W, H);
    format = std::clamp(d.FormatList->currentIndex(), 0, 2);
    // The extension is applied again, because the format may have been changed after the file name
    // was chosen.
    fileName = PictureFileInFolder(PictureFileWithExtension(Pictures().PictureFileName, format));
    // isHidden() tells whether the group itself was hidden. isVisible() would not do here, as it
    // is also false for children of a dialog that has closed.
    if (d.HeaderGroup->isHidden()) {
        header.clear();
    } else {
        header = FromUnicode(d.HeaderEdit->text());
        // The limit counts bytes of the converted string, not characters on the screen; a negative
        // largestLength means no limit.
        if (largestLength >= 0 && static_cast<int>(header.size()) > largestLength)
            header.resize(static_cast<std::size_t>(largestLength));
    }
    Pictures().LastWidthPercent = W;
    Pictures().LastHeightPercent = H;
    AddRecentPictureSize(Pictures().RecentPictureSizes, H, W);
    return true;
}

bool ExecuteSavePictureDialogNoHeader(const std::set<int>& allowed, TRect& rect, const QWidget& control,
                                      int& format, std::string& fileName, int& destination)
{
    std::string header = "NO_HEADER";
    // The marker hides the header group, and the local string that receives the emptied header is
    // dropped.
    return ExecuteSavePictureDialog(allowed, rect, false, control.height(), control.width(), header, 255,
                                    format, fileName, destination);
}

} // namespace qv
