/*
 * Turns the current events model and its price series into a document of text lines, and offers
 * that document as a list, two pictures, printouts and files. Whoever opens the window must set
 * the series, events and condition before showing it, because the show event fills the item box
 * and builds the first document. BuildDocument is the centre: it refills Document for the chosen
 * item, and the list, the pictures and the exports read from there. The pictures share one drawing
 * method for screen, image and printer. In calendar mode the showing itself runs the calendar
 * export, without waiting for a click.
 */
#include "eventsui/documents/document_designer_window.hpp"

#include "app/calendarfile/calendar_file.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/glyphs/formula_texts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/documents/document_workbook.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/atomic_save.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/printing.hpp"
#include "platform/ui/shell_services.hpp"
#include "prices/events/price_events.hpp"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

namespace {

// Each line gets its CR LF, the last one included: "a" and "b" give "a\r\nb\r\n". No lines give an
// empty string, and so an empty file.
std::string JoinLines(const std::vector<std::string>& Lines)
{
    std::string data;
    for (const std::string& line : Lines)
        data += line + "\r\n";
    return data;
}

// Saves through the dialogs service's message on failure; true when written.
bool SaveText(const std::string& File, const std::vector<std::string>& Lines)
{
    // Forming the path is inside the try as well, so a FileError from it is shown like a failed
    // write. Other exceptions pass on to the caller.
    try {
        platform::SaveFileAtomically(ProgramPath(File), JoinLines(Lines));
        return true;
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
        return false;
    }
}

} // namespace

// Makes and connects the widgets and builds no document: the series and events are set after
// construction, and painting draws nothing while either is null.
TSS_S16::TSS_S16(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("DidadArizaz Document Designer"));
    resize(760, 600);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("Logical Items"));
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "OK");
    BitBtn1->setMaximumWidth(40);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The order matters: AsText tests for index 1, so the spelled-out form must stay second.
    ComboBox2->addItems({QString::fromLatin1(GlyphsItem), QString::fromLatin1(AsTextItem)});
    ComboBox2->setCurrentIndex(0);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // One common row height spares the view from measuring each line, which counts when a document
    // has many.
    ListBox1->setUniformItemSizes(true);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Report");
    // Stays off until BuildDocument finds sorted moments to report.
    BitBtn2->setEnabled(false);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Textfile1 = PopupMenu1->addAction(QStringLiteral("Text file"));
    Textfile1->setObjectName(QStringLiteral("Textfile1"));
    Excelfile1 = PopupMenu1->addAction(QStringLiteral("Excel file"));
    Excelfile1->setObjectName(QStringLiteral("Excelfile1"));
    QVCalendarfile1 = PopupMenu1->addAction(QStringLiteral("QV Calendar file"));
    QVCalendarfile1->setObjectName(QStringLiteral("QVCalendarfile1"));
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "Print");
    BitBtn4 = platform::MakeButton(this, "BitBtn4", "Save to File ALL");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Percent: BuildDocument turns the monitor's fraction into this range.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();

    auto* panel1 = new QGroupBox(this);
    panel1->setObjectName(QStringLiteral("GroupBox1"));
    PaintBox1 = new TFlickerFreePaintBox(panel1);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setMinimumHeight(120);
    // Width and height of the exported image in pixels, not of the picture on the screen. The
    // lower bound of 50 means Picture never makes an empty image.
    SpinEdit1 = platform::MakeSpin(panel1, "SpinEdit1", 50, 3000, 1000);
    SpinEdit2 = platform::MakeSpin(panel1, "SpinEdit2", 50, 3000, 700);
    BitBtn5 = platform::MakeButton(panel1, "BitBtn5", "Make BMP File");
    BitBtn6 = platform::MakeButton(panel1, "BitBtn6", "->Clipboard");
    BitBtn7 = platform::MakeButton(panel1, "BitBtn7", "Print");
    auto* panel2 = new QGroupBox(QStringLiteral("Logical Condition"), this);
    panel2->setObjectName(QStringLiteral("GroupBox2"));
    PaintBox2 = new TFlickerFreePaintBox(panel2);
    PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
    PaintBox2->setMinimumHeight(120);
    SpinEdit3 = platform::MakeSpin(panel2, "SpinEdit3", 50, 3000, 1000);
    SpinEdit4 = platform::MakeSpin(panel2, "SpinEdit4", 50, 3000, 700);
    BitBtn8 = platform::MakeButton(panel2, "BitBtn8", "Make BMP File");
    BitBtn9 = platform::MakeButton(panel2, "BitBtn9", "->Clipboard");
    BitBtn10 = platform::MakeButton(panel2, "BitBtn10", "Print");
    CheckBox1 = platform::MakeCheck(this, "CheckBox1", "Logical Items", true);
    CheckBox2 = platform::MakeCheck(this, "CheckBox2", "Logical Condition", true);
    CheckBox3 = platform::MakeCheck(this, "CheckBox3", "Data Set", false);

    // Both picture groups get the same layout; the paint box takes the free height and the size
    // fields and buttons stay in a row below it.
    const auto pictureLayout = [this](QGroupBox* box, TFlickerFreePaintBox* paint, QSpinBox* w, QSpinBox* h,
                                      QPushButton* bmp, QPushButton* clip, QPushButton* print) {
        auto* bar = new QHBoxLayout;
        bar->addWidget(new QLabel(QStringLiteral("W="), box));
        bar->addWidget(w);
        bar->addWidget(new QLabel(QStringLiteral("H="), box));
        bar->addWidget(h);
        bar->addWidget(bmp);
        bar->addWidget(clip);
        bar->addWidget(print);
        bar->addStretch();
        auto* all = new QVBoxLayout(box);
        all->addWidget(paint, 1);
        all->addLayout(bar);
    };
    pictureLayout(panel1, PaintBox1, SpinEdit1, SpinEdit2, BitBtn5, BitBtn6, BitBtn7);
    pictureLayout(panel2, PaintBox2, SpinEdit3, SpinEdit4, BitBtn8, BitBtn9, BitBtn10);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Logical Items"), this));
    top->addWidget(ComboBox1, 1);
    top->addWidget(BitBtn1);
    top->addWidget(ComboBox2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Panel1, 1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn4);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(ListBox1, 1);
    left->addWidget(ProgressBar1);
    left->addLayout(buttons);
    auto* checks = new QHBoxLayout;
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox2);
    checks->addWidget(CheckBox3);
    checks->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(panel1, 1);
    right->addLayout(checks);
    right->addWidget(panel2, 1);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right, 1);

    // The rectangle's right and bottom are the last pixels inside: a box 300 wide gives 0 to 299.
    // The number 0 stands for the event picture and 1 for the condition picture, here and in the
    // button handlers.
    PaintBox1->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        PaintPicture(0, c, TRect{0, 0, w->width() - 1, w->height() - 1});
    };
    PaintBox2->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        PaintPicture(1, c, TRect{0, 0, w->width() - 1, w->height() - 1});
    };
    // The activated signal comes from the user's choice and not from setCurrentIndex. FormShow and
    // BitBtn4Click can therefore set the item and call BuildDocument themselves without building
    // twice.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { BuildDocument(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BuildDocument(); });
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { PopupMenu1->popup(BitBtn2->mapToGlobal(QPoint(0, BitBtn2->height()))); });
    connect(Textfile1, &QAction::triggered, this, [this] { Textfile1Click(); });
    connect(Excelfile1, &QAction::triggered, this, [this] { Excelfile1Click(); });
    connect(QVCalendarfile1, &QAction::triggered, this, [this] { QVCalendarfile1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { MakeBmpFile(0); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { PictureToClipboard(0); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { PrintPicture(0); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { MakeBmpFile(1); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { PictureToClipboard(1); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { PrintPicture(1); });
    // The three boxes choose rows of the condition picture, so the event picture needs no repaint.
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
        connect(c, &QCheckBox::toggled, this, [this] { PaintBox2->update(); });
    FormCreated();
}

TSS_S16::~TSS_S16() = default;

// Runs FormShow for each show event, so the item box and document are built anew each time. The
// public fields must be set before the window is shown.
void TSS_S16::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

// Collected afresh on each call, so changes to the fields count from the next build on.
EventDocumentSource TSS_S16::Source() const
{
    EventDocumentSource s;
    s.Series = Series;
    s.Events = Events;
    s.PriceEvents = PriceEvents;
    // Keeps at most 255 characters: a condition of 300 loses its last 45, a shorter one stays
    // whole. The item list and the condition picture take the condition from here too, so all work
    // with the same cut text.
    s.Condition = Condition.substr(0, 255);
    s.FindMoments = MomentFinder;
    return s;
}

bool TSS_S16::AsText() const
{
    return ComboBox2->currentIndex() == 1;
}

void TSS_S16::FormShow()
{
    // Without a model or series the window stays empty, and calendar mode starts no export.
    if (!Events || !Series) return;
    // 1.-3. The items and the opening item.
    ComboBox1->clear();
    // items_ keeps the raw texts while the box shows them converted to glyphs. The two are linked
    // by index, so the box must not be sorted or filled from elsewhere.
    items_ = DocumentItems(*Events, Source().Condition);
    for (const std::string& item : items_)
        ComboBox1->addItem(platform::SymbolText(item));
    ComboBox1->setCurrentIndex(DocumentOpeningItem(*Events));
    // 4.-5.
    Document = EventDocument{};
    BuildDocument();
    // Runs inside the show event, after the build, because the export takes its lines from
    // Document.Sorted.
    if (CalendarMode) QVCalendarfile1Click();
}

// Rebuilds Document for the item in the box, then brings the list, count, buttons and pictures
// into line with it. Without a chosen item, events or series it leaves everything as it was.
void TSS_S16::BuildDocument()
{
    const int item = ComboBox1->currentIndex();
    if (item < 0 || !Events || !Series) return;
    WorkMonitor monitor;
    monitor.onProgress = [this](double fraction) {
        // A fraction of 0.25 sets the bar to 25. Pending events are run so that the bar is redrawn
        // while the build is still working.
        ProgressBar1->setValue(static_cast<int>(fraction * 100));
        platform::ProcessPendingEvents();
    };
    // Compared with the raw item text, not with the glyphs in the box. This one item brings up the
    // progress bar and enables the calendar export.
    const bool sorting = ItemText(item) == AllCulminationsItem;
    if (sorting) ProgressBar1->show();
    BuildEventDocument(Source(), item, Document, &monitor);
    ProgressBar1->hide();
    QVCalendarfile1->setEnabled(sorting);
    // 4.-5. The font, the readable form, the count and "Report".
    ListBox1->setFont(AsText() ? platform::WidgetFont("Arial", 9)
                               : platform::WidgetFont(platform::kSymbolFontName, 9));
    // In calendar mode the lines stay as built, and the count and "Report" are not updated.
    if (!CalendarMode) {
        // The lines are replaced in place, so while the text form is chosen Document.Lines is
        // already spelled out. ReadableLine relies on this and does not convert a second time.
        if (AsText())
            for (std::string& line : Document.Lines) {
                std::string text;
                FormulaToText(line, text);
                line = std::move(text);
            }
        Panel1->setText(QString::fromLatin1(DocumentCountText(static_cast<int>(Document.Lines.size()))));
        // Depends on the sorted moments and not on the lines: a document can have text to show and
        // still nothing for the workbook or calendar.
        BitBtn2->setEnabled(Document.Sorted.Count() > 0);
    }
    ShowLines();
    PaintBox1->update();
    PaintBox2->update();
}

// Painting is held back and the lines are added in one call, so a long document does not redraw
// for each line. Glyph lines and plain text need different conversions, matching the font set in
// BuildDocument.
void TSS_S16::ShowLines()
{
    ListBox1->setUpdatesEnabled(false);
    ListBox1->clear();
    QStringList lines;
    lines.reserve(static_cast<int>(Document.Lines.size()));
    const bool glyphs = !AsText();
    for (const std::string& line : Document.Lines)
        lines.push_back(glyphs ? platform::SymbolText(line) : platform::ToUnicode(line));
    ListBox1->addItems(lines);
    ListBox1->setUpdatesEnabled(true);
}

std::string TSS_S16::WorkFolder()
{
    // The exports start in "Work" of the program folder (made when missing), never in the process's
    // current folder.
    try {
        const std::string work = ProgramPath(ProgramFolder("Work")).string();
        // The error_code form does not throw on a file system failure. The path is then still
        // returned, and the folder serves merely as the dialog's starting place.
        std::error_code ec;
        std::filesystem::create_directories(work, ec);
        return work;
    } catch (const platform::FileError&) {
        // An empty folder name leaves the save dialogs without a suggested place; the export
        // itself can go on.
        return {};
    }
}

// The range test matters because an empty combo box has index -1, which gives an empty text here
// instead of a read outside the vector.
std::string TSS_S16::ItemText(int Item) const
{
    return Item >= 0 && Item < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(Item)]
                                                               : std::string();
}

// Gives exports a spelled-out line whichever form the list shows, converting glyph lines and
// passing on those BuildDocument has already converted.
std::string TSS_S16::ReadableLine(const std::string& Line) const
{
    if (AsText()) return Line; // spelled out already
    std::string text;
    FormulaToText(Line, text);
    return text;
}

void TSS_S16::Textfile1Click()
{
    const auto name = platform::SaveFileName({"", "Info File|*.txt", WorkFolder(), ""});
    // Cancelling the dialog gives no name, and the export ends before anything is written. The
    // other file exports do the same.
    if (!name) return;
    std::vector<std::string> lines;
    lines.reserve(Document.Lines.size());
    for (const std::string& line : Document.Lines)
        lines.push_back(DocumentTextFileLine(ReadableLine(line)));
    SaveText(*name, lines);
}

// Walks through all items of the box and builds each document in turn, so one file holds them all.
// Items with 2, 4 and 0 lines give 6 lines. Afterwards the last item is the chosen one, with its
// document in the window.
void TSS_S16::BitBtn4Click()
{
    const auto name = platform::SaveFileName({"", "Info File|*.txt", WorkFolder(), ""});
    if (!name) return;
    std::vector<std::string> lines;
    for (int i = 0; i < ComboBox1->count(); ++i) {
        // Setting the index alone builds nothing, so BuildDocument must follow before Document is
        // read.
        ComboBox1->setCurrentIndex(i);
        BuildDocument();
        // The cut comes after the conversion, so the limit applies to the readable text and not to
        // the glyph codes.
        for (const std::string& line : Document.Lines)
            lines.push_back(ReadableLine(line).substr(0, DocumentLineCut));
    }
    SaveText(*name, lines);
}

void TSS_S16::Excelfile1Click()
{
    // The workbook is made from the sorted moments and the series' time settings, so both are
    // needed before a name is asked for.
    if (!Series || Document.Sorted.Count() == 0) return;
    const auto name = platform::SaveFileName({"", "Excel File|*.xlsx", WorkFolder(), ""});
    if (!name) return;
    std::filesystem::path file = ProgramPath(*name);
    // Compared exactly, so "a.XLSX" becomes "a.xlsx", and "a.xls" or a bare "a" gets the same
    // ending.
    if (file.extension() != ".xlsx") file.replace_extension(".xlsx");
    std::string error;
    // Failure comes back as false with a text in error, not as an exception. The file is opened
    // afterwards, and so just when it was written.
    if (!WriteDocumentWorkbook(DocumentWorkbookCells(Document.Sorted, Series->TimeSet, AsText()), !AsText(),
                               file, error)) {
        platform::ShowMessage("The file " + file.string() + " cannot be written: " + error);
        return;
    }
    platform::OpenDocument(file.string());
}

// Writes the sorted moments as a calendar exchange file and starts the calendar program on it.
// Reached from the "Report" menu, and directly from FormShow in calendar mode.
void TSS_S16::QVCalendarfile1Click()
{
    if (!Series) return;
    // 1. The name, in "Work" of the program folder.
    const auto name = platform::SaveFileName({"", "QV Calendar|*.qv_ics", WorkFolder(), ""});
    if (!name) return;
    // 2. One line per sorted moment.
    const std::vector<std::string> lines = DocumentCalendarLines(Document.Sorted);
    // 3. The calendar's name (a cancelled box gives the empty default).
    QInputDialog input(this);
    input.setWindowTitle(QStringLiteral("Input Header for your Calendar"));
    input.setLabelText(QStringLiteral("Header"));
    input.setTextValue(QString());
    std::string header;
    if (platform::RunModal(input) == platform::mrOk) header = platform::FromUnicode(input.textValue());
    // Cut after the conversion to the program's code page, so the limit counts bytes and not
    // Unicode characters.
    if (header.size() > 255) header.resize(255);
    // 4. The exchange file.
    std::filesystem::path file = ProgramPath(*name);
    // Replaces whatever ending was typed: "plan" and "plan.ics" both become "plan.qv_ics".
    file.replace_extension(".qv_ics");
    const TTime_Set& s = Series->TimeSet;
    try {
        WriteCalendarExchangeFile(file.string(), lines, s.TimeZone(), "", "Arial@OrvuFont", "ZUR_DD",
                                  "Date@Event@", Series->GetReferenceT(), s.Latitude, s.Longitude, header);
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
        // A failed write must end here, or the calendar program would be started with a missing or
        // incomplete file.
        return;
    }
    // 5. The calendar program with the file as its one argument.
    std::string message;
    if (!StartCalendarProgram(file.string(), message)) platform::ShowMessage(message);
}

void TSS_S16::BitBtn3Click()
{
    std::vector<std::string> lines;
    lines.reserve(Document.Lines.size());
    for (const std::string& line : Document.Lines)
        lines.push_back(DocumentVisibleLine(line));
    try {
        // Printing goes line by line as text, unlike PrintPicture, which draws on the page. A
        // FileError is shown as a message and leaves the window usable.
        platform::PrintTextLines(lines, platform::kSymbolFontName, 10);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

DocumentPictureRows TSS_S16::PictureRows() const
{
    // Filled by position, so the order of the three boxes must match the order of the fields in
    // DocumentPictureRows.
    return {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked()};
}

// The one drawing path for the paint boxes, the exported image and the printer. The rectangle
// carries all that differs between them, so no screen sizes belong in here.
void TSS_S16::PaintPicture(int Which, platform::Canvas& Canvas, const TRect& R) const
{
    if (!Series || !Events) return;
    if (Which == 0)
        DrawDocumentEventPicture(Canvas, R, *Series, Document, ItemText(ComboBox1->currentIndex()));
    else
        DrawDocumentConditionPicture(Canvas, R, *Series, *Events, Source().Condition, PictureRows(),
                                     static_cast<int>(Document.Lines.size()));
}

QImage TSS_S16::Picture(int Which) const
{
    const int w = (Which == 0 ? SpinEdit1 : SpinEdit3)->value();
    // Each picture has its own pair of size fields, so their exports can differ in size.
    const int h = (Which == 0 ? SpinEdit2 : SpinEdit4)->value();
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before drawing.
    image.fill(Qt::white);
    {
        // The inner block ends the canvas before the image is returned, so no painting is still
        // open on it. With 1000 by 700 the rectangle runs to 999 and 699.
        platform::Canvas canvas(&image);
        PaintPicture(Which, canvas, TRect{0, 0, w - 1, h - 1});
    }
    return image;
}

void TSS_S16::MakeBmpFile(int Which)
{
    const auto name = platform::SaveFileName({"", "BMP File|*.BMP", WorkFolder(), ""});
    if (!name) return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory first. If that fails, the method returns before the chosen
    // file is touched.
    if (!Picture(Which).save(&buffer, "BMP")) return;
    try {
        platform::SaveFileAtomically(
            ProgramPath(*name), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

void TSS_S16::PictureToClipboard(int Which)
{
    platform::SetClipboardImage(Picture(Which));
}

void TSS_S16::PrintPicture(int Which)
{
    QPrinter& printer = platform::ProgramPrinter();
    QPainter painter;
    // Starting can fail, for example without a usable printer; nothing is printed then.
    if (!painter.begin(&printer)) return;
    const int w = platform::PrinterPageWidth(), h = platform::PrinterPageHeight();
    {
        platform::Canvas canvas(&painter);
        // Leaves 5 percent free on each side: a page 2000 wide is drawn from 100 to 1900. The
        // multiplication must come first, since 5 / 100 in whole numbers is 0.
        PaintPicture(Which, canvas, TRect{w * 5 / 100, h * 5 / 100, w * 95 / 100, h * 95 / 100});
    }
    // The canvas draws through this painter, so its block has to close before the painter ends the
    // page.
    painter.end();
}

// Makes the window, lends it the session's objects, runs it and frees it, all within this call.
// Without a session or main window it does nothing.
void OpenDocumentDesigner(int Tag)
{
    TAnalysisSession* session = ProgramSession();
    TMainWindowView* main = ProgramMainWindow();
    if (!session || !main) return;
    auto* window = new TSS_S16(&main->Window());
    window->setFont(main->Window().font());
    // Plain pointers into the session, which keeps ownership; they must be set before the window
    // is shown, as FormShow reads them at once.
    window->Series = session->FindDynamic.get();
    window->PriceEvents = session->PriceEvents.get();
    window->Events = session->EventsList.get();
    window->Condition = main->EditorFormula();
    // Tag 100 chooses calendar mode; any other value, including the 0 used when there is no
    // button, opens the normal modal window.
    window->CalendarMode = Tag == 100;
    // In calendar mode show() already runs the build and the export with its dialogs through the
    // show event, so the work is done when it returns and the window can be deleted. The normal
    // mode needs the modal loop to hold this call until the user closes the window.
    if (window->CalendarMode)
        window->show();
    else
        platform::RunModal(*window);
    // The main window is the parent and would otherwise keep each opened designer until it is
    // destroyed itself.
    delete window;
}

namespace {

// The main window's document button, which the editor's document and calendar buttons press.
QAbstractButton* DocumentButton()
{
    TMainWindowView* main = ProgramMainWindow();
    // Null when there is no main window or it has no button of that name, so callers must test the
    // result.
    return main ? main->Window().findChild<QAbstractButton*>(QStringLiteral("BitBtn12")) : nullptr;
}

} // namespace

// Can be called again and again: without an editor it does nothing, a bound editor is left alone,
// and an editor that found no button stays unbound and is tried again at the next call.
void BindEditorDocumentCommand()
{
    auto* editor = dynamic_cast<TWW_EdEv*>(platform::FindFormOfClass(EventsModelEditorClass));
    if (editor && !editor->DocumentCommand) editor->DocumentCommand = DocumentButton();
}

void InstallDocumentDesigner()
{
    // A window made through the class registry has no series or events yet, so showing it in that
    // state leaves it empty.
    platform::RegisterFormClass(DocumentDesignerClassName, [] { return new TSS_S16; });
    // The Events Model Editor mirrors and presses the main window's button: the main window's state
    // polling, which asks this command's state, binds the editor once it is made.
    RegisterMainCommand(
        "BitBtn12Click",
        [] {
            // The Tag is read at each press, so changing it on the button switches between the
            // normal and the calendar mode. A button without the property gives 0.
            QAbstractButton* button = DocumentButton();
            OpenDocumentDesigner(button ? button->property("Tag").toInt() : 0);
        },
        [] {
            // The binding is a side effect of the state query, which is why it must stay cheap to
            // repeat. The state itself is the constant true, whether or not an editor was found.
            BindEditorDocumentCommand();
            return true;
        });
}

} // namespace qv
