/*
 * Builds a back-test scenario by hand: the editor window keeps it in Info, and two smaller dialogs
 * add models (inputs) and criteria to it, with a calculator that turns bar counts into dates. Data
 * flows both ways between Info and the controls: RefreshEditor writes Info to the screen,
 * StoreControls reads part of the screen back, and a flag stops the first from setting off the
 * second. Button states are not pushed by events but polled by a timer in each of the three
 * windows. The two adding dialogs read their last settings from an ini file when shown and write
 * them when hidden, and the editor asks them for their result after they close.
 */
#include "models/neural/ui/backtest/bt_editor.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/style/analysis_style.hpp"
#include "app/ui/style/style_editor_window.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/lists/double_list.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/random/random.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/ui/backtest/bt_chooser.hpp"
#include "models/neural/ui/backtest/bt_lbc_filter.hpp"
#include "models/neural/ui/backtest/bt_small_dialogs.hpp"
#include "models/neural/ui/btoptions/bt_options_dialog.hpp"
#include "models/neural/ui/outputsmaster/outputs_master_window.hpp"
#include "models/neural/ui/training/test_verify_dialog.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

namespace qv {

namespace {

// Owner is both the timer's parent and the context of the connection, so the timer dies with the
// form and Tick is not called on a destroyed window. The first tick comes only after Ms
// milliseconds, which is why the constructors also call Timer1Timer once themselves.
void StartTimer(platform::Form* Owner, int Ms, const std::function<void()>& Tick)
{
    auto* t = new QTimer(Owner);
    t->setInterval(Ms);
    QObject::connect(t, &QTimer::timeout, Owner, Tick);
    t->start();
}

// Drops the bytes below 32, which carry the colour and style codes, so "\x02\x15Lib" becomes
// "Lib". Tabs and line breaks go too, with no space put in their place. The cast matters where
// char is signed: a letter of the upper half of the code page would compare as negative and be
// lost.
std::string Plain(const std::string& Text)
{
    std::string out;
    for (char c : Text)
        if (static_cast<unsigned char>(c) >= 32) out += c;
    return out;
}

// A list item whose text (Qt::UserRole, with the colour and style codes) is written with
// TextOutWithCodes on the list's background, or on 0xFFA028 (as 0xBBGGRR) when selected.
class CodedTextDelegate : public QStyledItemDelegate
{
public:
    CodedTextDelegate(QObject* Parent, int Height) : QStyledItemDelegate(Parent), height_(Height) {}
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        // Focus counts as selection, so a row that only has the focus is painted in the highlight
        // colour as well.
        const bool selected = Option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        Painter->save();
        // 0xFFA028 holds blue FF, green A0 and red 28, while QColor takes red, green, blue; hence
        // the reversed order of the three numbers.
        Painter->fillRect(Option.rect, selected ? QColor(0x28, 0xA0, 0xFF) : Option.palette.base().color());
        {
            // The inner block ends the canvas's life before the painter's state is restored, so
            // nothing the canvas does on destruction can touch the painter after that.
            platform::Canvas canvas(Painter);
            TextOutWithCodes(canvas, Option.rect.left() + 1, Option.rect.top() + 1,
                             Index.data(Qt::UserRole).toByteArray().toStdString());
        }
        Painter->restore();
    }
    // The width comes from the base class, which measures the display text. That works because
    // AddCodedItem stores the text without codes there; with the codes in it the measure would
    // include characters that are not drawn. The height is the fixed one given to the constructor.
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        return {QStyledItemDelegate::sizeHint(Option, Index).width(), height_};
    }

private:
    int height_;
};

// The image of a model item (16 x 16): 0 the window's model, 1 a protected model, 2 a hypothesis
// model, 3 a built-in model.
void DrawModelImage(QPainter& Painter, const QRect& R, int Image)
{
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing, false);
    // For a 16 x 16 rectangle at (0, 0) the box runs from 1 to 13 both ways, since QRect::right()
    // is 15 and 2 is taken off. Its centre is row 7, and the offsets below are chosen within these
    // 13 pixels.
    const QRect box = R.adjusted(1, 1, -2, -2);
    switch (Image) {
    case 0: // a net: three nodes joined
        Painter.setPen(QPen(QColor(0, 0, 160), 1));
        Painter.drawLine(box.left() + 3, box.top() + 3, box.right() - 3, box.center().y());
        Painter.drawLine(box.left() + 3, box.bottom() - 3, box.right() - 3, box.center().y());
        Painter.setBrush(QColor(0, 0, 255));
        for (const QPoint& p :
             {QPoint(box.left() + 3, box.top() + 3), QPoint(box.left() + 3, box.bottom() - 3),
              QPoint(box.right() - 3, box.center().y())})
            Painter.drawEllipse(p, 2, 2);
        break;
    case 1: // a lock
        Painter.setPen(QPen(QColor(96, 96, 96), 2));
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock, so
        // 0 to 180 * 16 is the upper half of the ellipse: the shackle above the filled body.
        Painter.drawArc(box.left() + 4, box.top(), box.width() - 8, box.height() / 2 + 2, 0, 180 * 16);
        Painter.fillRect(box.left() + 2, box.center().y(), box.width() - 4, box.height() / 2,
                         QColor(255, 192, 0));
        break;
    case 2: // a page
        Painter.setPen(QColor(0, 96, 0));
        Painter.setBrush(QColor(0, 176, 0));
        Painter.drawRect(box.adjusted(2, 0, -2, 0));
        Painter.setPen(Qt::white);
        for (int y = box.top() + 3; y < box.bottom() - 1; y += 3)
            Painter.drawLine(box.left() + 4, y, box.right() - 4, y);
        break;
    // Any number other than 0, 1 and 2 ends here. An item with no image number stored does not:
    // its empty variant reads as 0 and gets the net.
    default: // a wave on a disc
        Painter.setPen(QColor(96, 0, 128));
        Painter.setBrush(QColor(160, 32, 200));
        Painter.drawEllipse(box);
        Painter.setPen(QPen(Qt::white, 1));
        // The cast cuts towards zero, so the wave stays within two rows of the centre: 3 pixels
        // from the left edge sin(1.5) * 3 is 2.99 and gives 2, 9 pixels from it sin(4.5) * 3 is
        // -2.93 and gives -2.
        for (int x = box.left() + 2; x < box.right() - 2; ++x)
            Painter.drawPoint(x, box.center().y() + static_cast<int>(3 * std::sin((x - box.left()) / 2.0)));
        break;
    }
    Painter.restore();
}

// A model item of "Add Input": its check box, its image (Qt::UserRole + 1) and its text with the
// colour and style codes (Qt::UserRole), on 0xFFA028 (as 0xBBGGRR) when selected.
class ModelItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole row itself, in the order background, check box, image, text, because the
    // base class's paint is not called and would write the plain name over it. Clicking the box
    // still works through the base class, which handles the mouse and the check state.
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        QStyleOptionViewItem o = Option;
        // Fills the option from the item, including the fact that it has a check box. Without this
        // the style would not know of one and could not give its rectangle below.
        initStyleOption(&o, Index);
        const QWidget* widget = o.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        const bool selected = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        Painter->save();
        Painter->fillRect(o.rect, selected ? QColor(0x28, 0xA0, 0xFF) : o.palette.base().color());
        const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, widget);
        // The indicator is drawn from a copy, so that its smaller rectangle and its on/off state
        // do not leak into o, whose full row is still needed for the image and the text. The focus
        // bit is taken out, so the style does not draw the box itself as focused.
        QStyleOptionViewItem c = o;
        c.rect = check;
        c.state =
            (c.state & ~QStyle::State_HasFocus) |
            (Index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &c, Painter, widget);
        // What is left of the row to the right of the check box, after a gap of 3 pixels. The
        // image takes the first 16 of it and the text starts at 18, two pixels further on.
        const QRect r(check.right() + 3, o.rect.top(), o.rect.right() - check.right() - 3, o.rect.height());
        DrawModelImage(*Painter, QRect(r.left(), r.top(), 16, 16), Index.data(Qt::UserRole + 1).toInt());
        {
            QFont f = Painter->font();
            // The font follows the row: sizeHint's 17 pixels give letters of 16. The lower limit
            // of 1 is there because QFont refuses a pixel size of zero or less.
            f.setPixelSize(std::max(1, o.rect.height() - 1));
            Painter->setFont(f);
            platform::Canvas canvas(Painter);
            TextOutWithCodes(canvas, r.left() + 18, r.top() + 1,
                             Index.data(Qt::UserRole).toByteArray().toStdString());
        }
        Painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        // The base width is that of the plain name; the 40 pixels more make room for what stands
        // before the text. The height of 17 holds the 16-pixel image.
        return {QStyledItemDelegate::sizeHint(Option, Index).width() + 40, 17};
    }
};

// This text and the next are more than captions: Timer1Timer and OptionsClick recognise the two
// built-in models by searching an item's coded text for them. Keep using the constants in all of
// these places, and keep either text from containing the other, or the wrong options will open.
constexpr const char* SpectralDescription = " Extracts cycles from Spectrum and uses them as inputs for NN";
constexpr const char* AstroDescription = " Extracts astronomical cycles and uses them as inputs for NN";

// The list owns the item and appends it on construction. Two forms of the text are stored: the
// plain one for measuring and for Qt's own use, the coded one under Qt::UserRole, which is what
// the delegate draws.
void AddCodedItem(QListWidget* List, const std::string& Coded)
{
    auto* item = new QListWidgetItem(platform::U(Plain(Coded)), List);
    item->setData(Qt::UserRole, QByteArray::fromStdString(Coded));
}

// The position in this table is the criterion's kind: Template stores the combo box's index, and
// ApplyKind and Timer1Timer test for fixed numbers. A new entry belongs at the end, and moving one
// would change the meaning of those numbers.
const char* const kCriterionKinds[] = {
    "Calculates correlation  for #x price bars after LBC",
    "Compares the (Projection<->Target) movement for the NEXT price bar after LBC ",
    "Calculates the  (Projection<->Target) movement coincidence for #x price bars after LBC",
    "Compares the  (Projection<->Close) movement for the NEXT price bar after LBC ",
    "Calculates the  (Projection<->Close) movement coincidence for #x price bars after LBC",
    "Compares the (Reconstruction Close<->Close) movement for the NEXT price bar after LBC",
    "Directions #x price bars after LBC",
    "#x Trades after LBC",
    "2 Trades within %x bars after LBC ",
    "Variance",
};

} // namespace

// ----- "Add Input" -----

TWWQV_NN_BT_1::TWWQV_NN_BT_1(bool TwoEvents, platform::Form* owner) : platform::Form(owner)
{
    // Series, Axis and Profile are assigned by the caller after construction and before the dialog
    // runs, so nothing in this constructor may use them.
    setWindowTitle(QStringLiteral("Add Input"));
    setFont(platform::WidgetFont("Arial", 8));
    auto* top = new QVBoxLayout(this);
    CheckListBox1 = new QListWidget(this);
    top->addWidget(CheckListBox1, 1);
    // The dialog works on its own copy of the style. What the user sets here goes into the request
    // and the dialog's ini file, not into the program's style.
    Style = CurrentAnalysisStyle;
    CheckListBox1->setItemDelegate(new ModelItemDelegate(CheckListBox1));
    // Each item: the name in red bold, then in blue what the model is.
    const std::string head = std::string(1, '\x02') + std::string(1, '\x15');
    // Appends one row and, at the same index, one entry to Names and one to ItemImages. Request
    // turns a ticked row into a name by its index, so the list must not be sorted or lose rows
    // unless the two vectors follow. An empty Description leaves the name alone, without the blue
    // part.
    auto add = [&](const std::string& Name, const std::string& Description, int Image) {
        auto* item = new QListWidgetItem(platform::U(Name), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, QByteArray::fromStdString(
                                        head + Name + (Description.empty() ? "" : "  \x01" + Description)));
        item->setData(Qt::UserRole + 1, Image);
        Names.push_back(Name);
        ItemImages.push_back(Image);
    };
    if (TwoEvents) add(CurrentModelName, "", 0);
    add(SpectralNNModelName, SpectralDescription, 3);
    add(AstroNNModelName, AstroDescription, 3);
    // Only the file name is kept, without the folder, and it serves both as the caption and as the
    // entry in Names that Request passes on.
    for (const auto& p : FilesWithExtension(ProgramPath(ProgramFolder("Lib")), ".hpp"))
        add(p.filename().string(), " Protected Model", 1);
    for (const auto& p : FilesWithExtension(ProgramPath(ProgramFolder("Lib")), ".hyp")) {
        TEvList model; // read for its header text only
        model.LoadFromFile(p.string(), "", 1);
        // The header comes from a file and may hold control bytes. Plain removes them, since they
        // would otherwise be taken as colour or style codes when the row is drawn. An empty header
        // leaves only the name.
        add(p.filename().string(), Plain(model.Header), 2);
    }
    auto* g = new QGridLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("Train NN using ALL price bars on Training Interval"),
                         QStringLiteral("Train NN using only LAST %x price bars before LBC"),
                         QStringLiteral("Train NN using multiframe regime")});
    ComboBox1->setCurrentIndex(1);
    CheckListBox1->setProperty("checkList", true);
    g->addWidget(new QLabel(QStringLiteral("Training Regime"), this), 0, 0);
    g->addWidget(ComboBox1, 0, 1);
    Edit1 = new QLineEdit(QStringLiteral("1000"), this);
    g->addWidget(Edit1, 1, 1);
    BitBtn4 = platform::MakeButton(this, "BitBtn4", "Calculator");
    g->addWidget(BitBtn4, 1, 2);
    NumInp1 = new QDoubleSpinBox(this);
    NumInp1->setRange(0, 1e9);
    NumInp1->setValue(6);
    g->addWidget(new QLabel(QStringLiteral("Stock Market Memory"), this), 2, 0);
    g->addWidget(NumInp1, 2, 1);
    SpinEdit2 = platform::MakeSpin(this, nullptr, 1, 100000000, 3000);
    SpinEdit3 = platform::MakeSpin(this, nullptr, 1, 100000000, 1000);
    ComboBox3 = new QComboBox(this);
    ComboBox3->addItems({QStringLiteral("Steps"), QStringLiteral("Epoh")});
    g->addWidget(new QLabel(QStringLiteral("Train"), this), 3, 0);
    g->addWidget(SpinEdit2, 3, 1);
    g->addWidget(ComboBox3, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Retrain"), this), 4, 0);
    g->addWidget(SpinEdit3, 4, 1);
    SpinEdit4 = platform::MakeSpin(this, nullptr, 1, 10000, 32);
    g->addWidget(new QLabel(QStringLiteral("Hidden"), this), 5, 0);
    g->addWidget(SpinEdit4, 5, 1);
    ComboBox2 = new QComboBox(this);
    ComboBox2->addItems({QStringLiteral("NN+LIN"), QStringLiteral("NN"), QStringLiteral("LIN")});
    g->addWidget(ComboBox2, 6, 1);
    top->addLayout(g);
    auto* options = new QGroupBox(this);
    GroupBox3 = options;
    auto* og = new QHBoxLayout(options);
    BitBtn5 = platform::MakeButton(options, "BitBtn5", "Spectrum Options");
    Panel4 = new QLabel(options);
    CheckBox1 = new QCheckBox(QStringLiteral("More"), options);
    og->addWidget(BitBtn5);
    og->addWidget(Panel4, 1);
    og->addWidget(CheckBox1);
    top->addWidget(options);
    options->hide();
    connect(BitBtn5, &QPushButton::clicked, this, [this] { OptionsClick(); });
    connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] { OptionsClick(); });
    auto* spectrum = new QGroupBox(QStringLiteral("Spectrum Options"), this);
    GroupBox4 = spectrum;
    auto* sg = new QGridLayout(spectrum);
    Edit2 = new QLineEdit(QStringLiteral("5"), spectrum);
    Edit3 = new QLineEdit(QStringLiteral("10 20"), spectrum);
    Edit4 = new QLineEdit(QStringLiteral("6"), spectrum);
    LabelBI = new QLabel(QStringLiteral("BI"), spectrum);
    sg->addWidget(LabelBI, 0, 0);
    sg->addWidget(Edit2, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("N Overtones"), spectrum), 1, 0);
    sg->addWidget(Edit3, 1, 1);
    sg->addWidget(new QLabel(QStringLiteral("Min Overtone"), spectrum), 2, 0);
    sg->addWidget(Edit4, 2, 1);
    CheckBox2 = new QCheckBox(QStringLiteral("R"), spectrum);
    sg->addWidget(CheckBox2, 3, 0);
    SpinEdit1 = platform::MakeSpin(spectrum, nullptr, 1, 10000, 50);
    sg->addWidget(SpinEdit1, 3, 1);
    auto* hide = platform::MakeButton(spectrum, "BitBtn6", "Hide");
    sg->addWidget(hide, 4, 1);
    top->addWidget(spectrum);
    spectrum->hide();
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool More) {
        GroupBox4->setVisible(More);
        ApplyBIVisibility();
    });
    // Unticks "More" instead of hiding the group directly. The toggled signal then hides it, so
    // the box and the group cannot disagree, and Request sees the options as not wanted.
    connect(hide, &QPushButton::clicked, this, [this] { CheckBox1->setChecked(false); });
    Panel3 = new QLabel(this);
    top->addWidget(Panel3);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "OK");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Cancel");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    top->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    // One field belongs to each of two regimes: the lengths with their calculator to index 1, the
    // memory value to index 2. Index 0 shows neither.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
        Edit1->setVisible(i == 1);
        BitBtn4->setVisible(i == 1);
        NumInp1->setVisible(i == 2);
    });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { CalculatorClick(); });
    const std::pair<QObject*, const char*> names1[] = {{ComboBox1, "ComboBox1"},
                                                       {Edit1, "Edit1"},
                                                       {SpinEdit2, "SpinEdit2"},
                                                       {SpinEdit3, "SpinEdit3"},
                                                       {SpinEdit4, "SpinEdit4"},
                                                       {ComboBox2, "ComboBox2"},
                                                       {CheckListBox1, "CheckListBox1"},
                                                       {ComboBox3, "ComboBox3"},
                                                       {Edit2, "Edit2"},
                                                       {Edit3, "Edit3"},
                                                       {Edit4, "Edit4"}};
    for (const auto& [o, n] : names1)
        o->setObjectName(QString::fromLatin1(n));
    // Index 1 was chosen before the signal was connected, so the handler has not run. These two
    // lines set by hand the state it would have given.
    Edit1->setVisible(true);
    NumInp1->setVisible(false);
    ApplyBIVisibility();
    StartTimer(this, 500, [this] { Timer1Timer(); });
    Timer1Timer();
}

// Reads the controls after the dialog has closed; AddInputsClick calls it once RunModal has
// returned mrOk. Values are taken whatever the regime, so the memory value is passed on even when
// its field is hidden.
TModelDefinitionRequest TWWQV_NN_BT_1::Request() const
{
    TModelDefinitionRequest r;
    std::vector<std::string> ticked;
    for (int i = 0; i < CheckListBox1->count() && i < static_cast<int>(Names.size()); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            ticked.push_back(Names[static_cast<std::size_t>(i)]);
    r.Files = ChosenModelsText(ticked);
    r.Template.SpectrumCalcOptions = Style.FixedCycles;
    r.Template.SpectrumModelOptions = Style.AstroCriteria;
    r.Template.IntervalKind = ComboBox1->currentIndex();
    r.Template.Smoothing = NumInp1->value();
    r.Template.TrainLength = SpinEdit2->value();
    r.Template.ContinueLength = SpinEdit3->value();
    r.Template.LengthUnit = ComboBox3->currentIndex();
    r.Template.Hidden = SpinEdit4->value();
    r.Template.ModelKind = ComboBox2->currentIndex();
    r.Lengths = ParseTrainingLengths(platform::FromUnicode(Edit1->text()));
    // OK is enabled by a timer that looks only twice a second, so a click can arrive just after
    // the text was emptied. The length then falls back to 1000 bars instead of giving a request
    // without any.
    if (r.Lengths.N1.empty()) r.Lengths = ParseTrainingLengths("1000");
    // The dialog is already hidden at this point, so isVisible() would be false for every child.
    // isVisibleTo(this) asks whether the group would show if the dialog did, which is whether
    // "More" is ticked.
    r.SpectrumOptions = GroupBox4->isVisibleTo(this);
    r.BI = platform::FromUnicode(Edit2->text());
    r.Overtones = platform::FromUnicode(Edit3->text());
    r.MinOvertone = platform::FromUnicode(Edit4->text());
    r.RandomDraws = CheckBox2->isChecked();
    r.DrawCount = SpinEdit1->value();
    // A function is handed over instead of a number, so that whoever fills in the definitions can
    // take a new random value at each call.
    r.Uniform = [] { return Random(); };
    return r;
}

// Recounts the ticks and brings the captions and buttons in line with the current row. Ticking a
// box has no handler of its own, so the count and the OK button can lag by up to half a second.
// With no current row the options group is left as it was.
void TWWQV_NN_BT_1::Timer1Timer()
{
    int n = 0;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        n += CheckListBox1->item(i)->checkState() == Qt::Checked;
    Panel3->setText(QStringLiteral("%1 models choosen").arg(n));
    if (const QListWidgetItem* item = CheckListBox1->currentItem()) {
        const std::string text = item->data(Qt::UserRole).toByteArray().toStdString();
        const bool spectral = text.find(SpectralDescription) != std::string::npos;
        const bool astro = text.find(AstroDescription) != std::string::npos;
        GroupBox3->setVisible(spectral || astro);
        if (spectral) {
            BitBtn5->setText(QStringLiteral("Spectrum Options"));
            Panel4->setText(platform::U(SpectrumCalcOptionsCaption(Style.FixedCycles)));
        } else if (astro) {
            BitBtn5->setText(QStringLiteral("Astro Options"));
            Panel4->setText(platform::U(AstroCycleCriteriaCaption(Style.AstroCriteria)));
        }
    }
    SpinEdit1->setVisible(CheckBox2->isChecked());
    // Two conditions must hold: at least one ticked model, and at least one training length that
    // can be read from the text.
    BitBtn1->setEnabled(n > 0 && !ParseTrainingLengths(platform::FromUnicode(Edit1->text())).N1.empty());
}

// Depends on Style, not on a control, and so has to be called again wherever Style may have
// changed: after the ini file is read and after the options window closes. Kind 0 hides the field,
// 1 and 2 name its unit; another kind would leave the last caption standing.
void TWWQV_NN_BT_1::ApplyBIVisibility()
{
    // "BI" only where the spectrum's basic interval is counted: in cycles or in bars.
    const int kind = Style.FixedCycles.BasicIntervalKind;
    Edit2->setVisible(kind != 0);
    LabelBI->setVisible(kind != 0);
    if (kind == 1) LabelBI->setText(QStringLiteral("Last Cycles"));
    if (kind == 2) LabelBI->setText(QStringLiteral("Last Bars"));
}

// The options window works on the global CurrentAnalysisStyle, so the dialog's copy is put there
// for the call and the program's own style put back afterwards. For a row that is neither of the
// two built-in models no window opens and the style is unchanged.
void TWWQV_NN_BT_1::OptionsClick()
{
    const QListWidgetItem* item = CheckListBox1->currentItem();
    if (item == nullptr) return;
    const std::string text = item->data(Qt::UserRole).toByteArray().toStdString();
    // The style options window edits the dialog's copy in the place of the program's style.
    const T_QV_All_Options saved = CurrentAnalysisStyle;
    CurrentAnalysisStyle = Style;
    if (text.find(SpectralDescription) != std::string::npos) {
        // An accepted edit of the spectrum options brings back both the cycle settings and the
        // astro criteria; the astro branch below brings back the criteria alone. On Cancel nothing
        // is copied and Style stays as it was.
        if (EditAnalysisStyle(Series, MakeByteSet({2}), true)) {
            Style.FixedCycles = CurrentAnalysisStyle.FixedCycles;
            Style.AstroCriteria = CurrentAnalysisStyle.AstroCriteria;
        }
    } else if (text.find(AstroDescription) != std::string::npos) {
        if (EditAnalysisStyle(Series, MakeByteSet({1}), true))
            Style.AstroCriteria = CurrentAnalysisStyle.AstroCriteria;
    }
    // Must come after the accepted parts were copied into Style, which would otherwise receive the
    // old values, and must run on Cancel too. Left out, the program would go on with the style of
    // this dialog.
    CurrentAnalysisStyle = saved;
    ApplyBIVisibility();
    Timer1Timer();
}

// ----- "Add Backtesting Criteria" -----

TWWQV_NN_BT_2::TWWQV_NN_BT_2(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Add Backtesting Criteria"));
    setFont(platform::WidgetFont("Arial", 8));
    auto* top = new QVBoxLayout(this);
    ComboBox1 = new QComboBox(this);
    for (const char* k : kCriterionKinds)
        ComboBox1->addItem(QString::fromLatin1(k));
    top->addWidget(ComboBox1);
    Panel1 = new QWidget(this);
    auto* p1 = new QHBoxLayout(Panel1);
    Edit1 = new QLineEdit(QStringLiteral("30"), Panel1);
    p1->addWidget(Edit1);
    p1->addWidget(new QLabel(QStringLiteral("price bars after LBC"), Panel1));
    top->addWidget(Panel1);
    DirectionPanel = new QWidget(this);
    auto* d = new QHBoxLayout(DirectionPanel);
    ComboBox2 = new QComboBox(DirectionPanel);
    // The items are added in the order of the method numbers 0 to 6, so the index chosen is the
    // method number that Template stores.
    for (int m = 0; m <= 6; ++m)
        ComboBox2->addItem(platform::U(DirectionMethodName(m)));
    d->addWidget(ComboBox2);
    top->addWidget(DirectionPanel);
    TradesPanel = new QWidget(this);
    auto* t = new QHBoxLayout(TradesPanel);
    t->addWidget(new QLabel(QStringLiteral("Amount of trades"), TradesPanel));
    SpinEdit1 = platform::MakeSpin(TradesPanel, nullptr, 1, 10000, 2);
    t->addWidget(SpinEdit1);
    t->addWidget(new QLabel(QStringLiteral("Min Swing"), TradesPanel));
    NumInp1 = new QDoubleSpinBox(TradesPanel);
    NumInp1->setRange(0, 1000);
    NumInp1->setValue(10);
    t->addWidget(NumInp1);
    ComboBox3 = new QComboBox(TradesPanel);
    ComboBox3->addItems({QStringLiteral("Normal"), QStringLiteral("Exclude first trade after LBC")});
    t->addWidget(ComboBox3);
    CheckBox1 = new QCheckBox(QStringLiteral("Inv."), TradesPanel);
    t->addWidget(CheckBox1);
    top->addWidget(TradesPanel);
    TwoTradesPanel = new QWidget(this);
    auto* w = new QHBoxLayout(TwoTradesPanel);
    w->addWidget(new QLabel(QStringLiteral("Two trades within"), TwoTradesPanel));
    SpinEdit2 = platform::MakeSpin(TwoTradesPanel, nullptr, 1, 100000, 10);
    w->addWidget(SpinEdit2);
    top->addWidget(TwoTradesPanel);
    ComparePanel = new QWidget(this);
    auto* c = new QHBoxLayout(ComparePanel);
    ComboBox4 = new QComboBox(ComparePanel);
    ComboBox4->addItems({QStringLiteral("Compare: Forecast - Index"),
                         QStringLiteral("Compare: Forecast - Close"),
                         QStringLiteral("Compare: Reconstructed from Forecast Close - Close")});
    c->addWidget(ComboBox4);
    top->addWidget(ComparePanel);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "OK");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Cancel");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    top->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // The horizons as typed (bars after the LBC, as the calculator's testing interval): "0 30 -5"
        // used to give the one criterion of 30 bars without a word.
        std::vector<int> horizons;
        // Checks the horizons only where the chosen kind shows them; a hidden panel may hold any
        // text. "30 60" passes, a 0 or a negative number is refused because the range starts at 1,
        // and the return without a modal result keeps the dialog open for correction.
        if (!Panel1->isHidden() && !ReadIntegerListInput(platform::FromUnicode(Edit1->text()), horizons,
                                                         Edit1, NumberListSeparators, 1, 10000000))
            return;
        SetModalResult(platform::mrOk);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ApplyKind(); });
    BitBtn4 = platform::MakeButton(Panel1, "BitBtn4", "Calculator");
    p1->addWidget(BitBtn4);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { CalculatorClick(); });
    const std::pair<QObject*, const char*> names2[] = {{ComboBox1, "ComboBox1"}, {Edit1, "Edit1"},
                                                       {ComboBox2, "ComboBox2"}, {SpinEdit1, "SpinEdit1"},
                                                       {ComboBox3, "ComboBox3"}, {ComboBox4, "ComboBox4"}};
    for (const auto& [o, n] : names2)
        o->setObjectName(QString::fromLatin1(n));
    // The combo box already stands at its first entry and no change signal will come for it, so
    // the panels are set once by hand.
    ApplyKind();
    StartTimer(this, 300, [this] { Timer1Timer(); });
    Timer1Timer();
}

// Shows just the panels the chosen kind needs. Kind 6 has the horizons and the direction method, 7
// only the trades, 8 only the window for two trades, 0 and 9 the horizons and the comparison, 2
// and 4 the horizons alone. Kinds 1, 3 and 5 look at the next bar and need no panel.
void TWWQV_NN_BT_2::ApplyKind()
{
    const int k = ComboBox1->currentIndex();
    const bool next = k == 1 || k == 3 || k == 5;
    Panel1->setVisible(!next && k != 7 && k != 8);
    DirectionPanel->setVisible(k == 6);
    TradesPanel->setVisible(k == 7);
    TwoTradesPanel->setVisible(k == 8);
    ComparePanel->setVisible(k == 0 || k == 9);
}

// Fills the fields from all panels, including hidden ones; which of them count depends on Kind.
// The horizons are not part of it: AddCriteriaClick passes them beside the template, and
// MakeCriteria puts the two together.
TBT_Test_Info TWWQV_NN_BT_2::Template() const
{
    TBT_Test_Info t;
    t.Kind = ComboBox1->currentIndex();
    t.Method = ComboBox2->currentIndex();
    t.Signals = SpinEdit1->value();
    t.Swing = NumInp1->value();
    t.ExcludeFirstBar = ComboBox3->currentIndex();
    t.Inversion = CheckBox1->isChecked() ? 1 : 0;
    t.Window = SpinEdit2->value();
    t.With = ComboBox4->currentIndex();
    return t;
}

// Reads the text without showing a message, so the timer can call it at any moment while the user
// is typing. The range check with its message is done by the OK button.
std::vector<int> TWWQV_NN_BT_2::Horizons() const
{
    return ParseHorizons(platform::FromUnicode(Edit1->text()));
}

void TWWQV_NN_BT_2::Timer1Timer()
{
    const int k = ComboBox1->currentIndex();
    // These are exactly the kinds for which ApplyKind hides the horizons, and the two conditions
    // have to be changed together. If a kind without the field were missing here, an empty text
    // the user cannot see would keep OK disabled.
    const bool single = k == 1 || k == 3 || k == 5 || k == 7 || k == 8;
    BitBtn1->setEnabled(single || !Horizons().empty());
}

namespace {

// The controls whose values live on in the ini file. Reading and writing share this one list, so
// they cannot drift apart. A control that is not in it starts from the constructor's value each
// time the dialog is made.
std::vector<QObject*> AddInputControls(TWWQV_NN_BT_1& D)
{
    return {D.ComboBox1,     D.Edit1, D.SpinEdit2, D.SpinEdit3, D.SpinEdit4, D.ComboBox2,
            D.CheckListBox1, D.Edit2, D.Edit3,     D.Edit4,     D.ComboBox3};
}

constexpr const char* SpectrumCompositeKey = "SPECTRUM_COMPOSITE_OPTIONS";

std::vector<QObject*> AddCriteriaControls(TWWQV_NN_BT_2& D)
{
    return {D.ComboBox1, D.Edit1, D.ComboBox2, D.SpinEdit1, D.ComboBox3, D.ComboBox4};
}

void ReadDialogIni(const char* File, const std::vector<QObject*>& Controls,
                   const std::function<void(const TSpecIniFile&)>& More = {})
{
    const std::filesystem::path path = ProgramPath(ProgramFolder() + File);
    // With an error code exists() reports a failure instead of throwing. A missing or unreachable
    // file is not an error here: the controls simply keep the values they have.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    const TSpecIniFile ini(path);
    ReadControls(ini, "OPTIONS", Controls);
    // Runs after the controls were filled and on the same open ini, for settings that belong to no
    // control, such as the style stored as text.
    if (More) More(ini);
}

void WriteDialogIni(const char* File, const std::vector<QObject*>& Controls,
                    const std::function<void(TSpecIniFile&)>& More = {})
{
    // Called from hideEvent, and Qt does not support exceptions that leave an event handler, so a
    // failed write must end here. The dialog's result is not affected; only the settings are not
    // remembered.
    try {
        TSpecIniFile ini(ProgramPath(ProgramFolder() + File));
        WriteControls(ini, "OPTIONS", Controls);
        if (More) More(ini);
        // Comes last, after the controls and the additional entries, so that both are in the ini
        // when it is brought up to date.
        ini.UpdateFile();
    } catch (const std::exception&) {
    }
}

} // namespace

void TWWQV_NN_BT_1::showEvent(QShowEvent* Event)
{
    platform::Form::showEvent(Event);
    // The order below matters: the saved values come first, then the repair of an unreadable
    // length, then the choice of the current row, and last the two refreshes, which depend on all
    // of these.
    ReadDialogIni(BTAddInputIni, AddInputControls(*this), [this](const TSpecIniFile& Ini) {
        // The present style is given as the default text, so a file without this key reads back
        // the style the dialog already has.
        AnalysisStyleFromText(Style,
                              Ini.ReadString("OPTIONS", SpectrumCompositeKey, AnalysisStyleToText(Style)));
    });
    if (ParseTrainingLengths(platform::FromUnicode(Edit1->text())).N1.empty())
        Edit1->setText(QStringLiteral("1000"));
    // Makes the first ticked model the current row, so that the refresh below can show its
    // options. With nothing ticked the current row stays as it is.
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked) {
            CheckListBox1->setCurrentRow(i);
            break;
        }
    ApplyBIVisibility();
    Timer1Timer();
}

void TWWQV_NN_BT_1::hideEvent(QHideEvent* Event)
{
    // Hiding happens on OK and on Cancel alike, so the settings are remembered in both cases. The
    // controls keep their values afterwards, and the caller can still build its request from them.
    WriteDialogIni(BTAddInputIni, AddInputControls(*this), [this](TSpecIniFile& Ini) {
        Ini.WriteString("OPTIONS", SpectrumCompositeKey, AnalysisStyleToText(Style));
    });
    platform::Form::hideEvent(Event);
}

void TWWQV_NN_BT_2::showEvent(QShowEvent* Event)
{
    platform::Form::showEvent(Event);
    ReadDialogIni(BTAddCriteriaIni, AddCriteriaControls(*this));
    // An empty or unreadable list from the file would leave OK disabled for the kinds that need
    // horizons, so it is replaced with 30 bars.
    if (Horizons().empty()) Edit1->setText(QStringLiteral("30"));
    ApplyKind();
}

void TWWQV_NN_BT_2::hideEvent(QHideEvent* Event)
{
    WriteDialogIni(BTAddCriteriaIni, AddCriteriaControls(*this));
    platform::Form::hideEvent(Event);
}

// Adds Value to a typed list unless it is there already. The test uses the parsed numbers, not the
// text, so 100 is not mistaken for part of 1000: "1000 2000" with 100 becomes "1000 2000 100", and
// with 1000 it stays unchanged. The text the user typed is kept as it stands.
std::string AppendIntervalLength(const std::string& Text, int Value, const std::vector<int>& Present)
{
    if (std::find(Present.begin(), Present.end(), Value) != Present.end()) return Text;
    return Text + " " + std::to_string(Value);
}

TWWQV_NN_BT_Calc::TWWQV_NN_BT_Calc(TFindDynamic* Series, const TOrvuDoubleList* Axis,
                                   const TPredictorProfile* Profile, platform::Form* owner)
    : platform::Form(owner), series_(Series), axis_(Axis), profile_(Profile)
{
    setWindowTitle(QStringLiteral("Calculator"));
    setFont(platform::WidgetFont("Arial", 8));
    auto* top = new QGridLayout(this);
    SpinEdit1 = platform::MakeSpin(this, nullptr, 1, 10000000, 1000);
    SpinEdit2 = platform::MakeSpin(this, nullptr, 1, 10000000, 30);
    Panel1 = new QLabel(this);
    Panel2 = new QLabel(this);
    Panel3 = new QLabel(this);
    Panel4 = new QLabel(this);
    top->addWidget(new QLabel(QStringLiteral("Training Interval"), this), 0, 0);
    top->addWidget(SpinEdit1, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("bars"), this), 0, 2);
    top->addWidget(Panel1, 1, 0, 1, 2);
    top->addWidget(Panel3, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Testing Interval"), this), 2, 0);
    top->addWidget(SpinEdit2, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("bars"), this), 2, 2);
    top->addWidget(Panel2, 3, 0, 1, 2);
    top->addWidget(Panel4, 3, 2);
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "Add Training Interval");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Add Testing Interval");
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "Cancel");
    top->addWidget(BitBtn1, 4, 0);
    top->addWidget(BitBtn2, 4, 1);
    top->addWidget(BitBtn3, 4, 2);
    // Both adding buttons give the same result. The caller knows which length was meant, because
    // it hides the other button and its spin box before the calculator is shown.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { UpdateIntervals(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { UpdateIntervals(); });
    // The spin boxes got their values before the signals were connected, so the first texts have
    // to be made by hand.
    UpdateIntervals();
}

void TWWQV_NN_BT_Calc::UpdateIntervals()
{
    // Without a series, an axis, a profile or any axis item there are no dates to show, and the
    // labels stay as they are.
    if (series_ == nullptr || axis_ == nullptr || profile_ == nullptr || axis_->Count() == 0) return;
    const TTime_Set& s = series_->TimeSet;
    const int C = s.Count();
    if (C < 1) return;
    // FindLastBarBeforeLBC counts bars from 1, the axis from 0, hence the minus one. With 5000
    // bars and a result of 4001, L is 4000: 1000 training bars start at index 3000, and 30 testing
    // bars end at 4030.
    const int L = profile_->FindLastBarBeforeLBC() - 1, tr = SpinEdit1->value(), te = SpinEdit2->value();
    const int top = std::min(C - 1, axis_->Count() - 1);
    // Turns an index into a date text. The index is limited to what both the series and the axis
    // hold, so an L of -1, when no bar lies before the LBC, reads the first item instead of going
    // out of range.
    auto T = [&](int i) {
        return s.DateTimeText(1, false, axis_->GetItem(std::clamp(i, 0, top)), false, false, 0);
    };
    // An interval longer than the history is cut at its ends: with 5000 bars and L = 4000, a
    // testing length of 2000 would reach 6000 and is shown up to index 4999.
    const int a = std::clamp(L - tr, 0, C - 1), b = std::clamp(L + te, 0, C - 1);
    Panel1->setText(platform::U("from " + T(a) + "  to  " + T(L)));
    Panel2->setText(platform::U("from " + T(L) + "  to  " + T(b)));
    // Bar times are in Julian centuries; the factor turns the whole span into days, and the
    // division gives the days per bar. The "Av=" durations are thus averages over the full
    // history, while the dates above them come from the bars themselves.
    const double span = (s.Bar(C)->Time - s.Bar(1)->Time) * DaysPerJulianCentury / C;
    Panel3->setText(platform::U("Av=" + DurationToText(0, tr * span)));
    Panel4->setText(platform::U("Av=" + DurationToText(0, te * span)));
}

void TWWQV_NN_BT_1::CalculatorClick()
{
    TWWQV_NN_BT_Calc c(Series, Axis, Profile);
    c.setFont(font());
    c.move(QCursor::pos());
    // The training half alone is wanted here, so the testing controls are hidden. The criteria
    // dialog does the opposite with the same window.
    c.SpinEdit2->hide();
    c.BitBtn2->hide();
    c.Panel2->hide();
    c.Panel4->hide();
    if (platform::RunModal(c) != platform::mrOk) return;
    const std::string text = platform::FromUnicode(Edit1->text());
    // The length goes to the end of the typed text. The calculator is a local object and still
    // holds its spin box's value after it has closed.
    Edit1->setText(
        platform::U(AppendIntervalLength(text, c.SpinEdit1->value(), ParseTrainingLengths(text).N1)));
}

void TWWQV_NN_BT_2::CalculatorClick()
{
    TWWQV_NN_BT_Calc c(Series, Axis, Profile);
    c.setFont(font());
    c.move(QCursor::pos());
    c.SpinEdit1->hide();
    c.BitBtn1->hide();
    c.Panel1->hide();
    c.Panel3->hide();
    if (platform::RunModal(c) != platform::mrOk) return;
    const std::string text = platform::FromUnicode(Edit1->text());
    // Horizons() gives the numbers already in the text, so a length that is present is not added
    // twice.
    Edit1->setText(platform::U(AppendIntervalLength(text, c.SpinEdit2->value(), Horizons())));
}

// ----- the editor -----

TWWQV_NN_BT::TWWQV_NN_BT(TFindDynamic* Series, const TOrvuDoubleList* Axis, TPredictorProfile* Profile,
                         bool TwoEvents, std::vector<std::pair<double, double>>* Intervals,
                         platform::Form* owner)
    : platform::Form(owner), series_(Series), axis_(Axis), profile_(Profile), twoEvents_(TwoEvents),
      intervals_(Intervals)
{
    setWindowTitle(QStringLiteral("Neural Net Backtesting "));
    setFont(platform::WidgetFont("Arial", 8));
    auto* top = new QVBoxLayout(this);
    auto* status = new QHBoxLayout;
    Panel13 = new QLabel(this);
    BitBtn8 = platform::MakeButton(this, "BitBtn8", "...");
    BitBtn8->setToolTip(QStringLiteral("Training/Testing Intervals"));
    status->addWidget(Panel13, 1);
    status->addWidget(BitBtn8);
    top->addLayout(status);
    auto* header = new QGroupBox(QStringLiteral("Header"), this);
    auto* h = new QHBoxLayout(header);
    Edit1 = new QLineEdit(header);
    h->addWidget(Edit1);
    top->addWidget(header);
    // Builds one of the three list groups. The list and its buttons come in as references to the
    // window's own pointers, so the call fills in those members, and they must not be used before
    // it.
    auto list = [&](const char* Caption, QListWidget*& List, QPushButton*& Add, QPushButton*& Delete,
                    QPushButton*& Clear, const char* AddCaption, const char* DeleteCaption,
                    const char* Names) {
        auto* box = new QGroupBox(QString::fromLatin1(Caption), this);
        auto* v = new QVBoxLayout(box);
        List = new QListWidget(box);
        v->addWidget(List);
        auto* b = new QHBoxLayout;
        const std::string n = Names;
        // The object names are made from the group's word and a digit, such as "Outputs1" for
        // adding, "Outputs2" for deleting and "Outputs3" for clearing.
        Add = platform::MakeButton(box, (n + "1").c_str(), AddCaption);
        Delete = platform::MakeButton(box, (n + "2").c_str(), DeleteCaption);
        Clear = platform::MakeButton(box, (n + "3").c_str(), "Clear");
        b->addWidget(Add);
        b->addWidget(Delete);
        b->addWidget(Clear);
        v->addLayout(b);
        top->addWidget(box);
    };
    list("Price Events (Outputs)", ListBox1, SpeedButton1, SpeedButton2, SpeedButton3, "Add Output",
         "Delete Output", "Outputs");
    list("Model (Inputs)", ListBox2, SpeedButton4, SpeedButton5, SpeedButton6, "Add Inputs", "Delete Inputs",
         "Inputs");
    list("Back Testing Criteria", ListBox3, SpeedButton7, SpeedButton8, SpeedButton9, "Add Criteria",
         "Delete Criteria", "Criteria");
    // The texts of models and criteria carry colour codes and need the drawing delegate. The
    // outputs above are plain text and keep Qt's own.
    ListBox2->setItemDelegate(new CodedTextDelegate(ListBox2, 16));
    ListBox3->setItemDelegate(new CodedTextDelegate(ListBox3, 15));
    auto* lbc = new QGridLayout;
    lbc->addWidget(new QLabel(QStringLiteral("Increment LBC"), this), 0, 0);
    SpinEdit1 = platform::MakeSpin(this, nullptr, 0, 150000, 5);
    lbc->addWidget(SpinEdit1, 0, 1);
    lbc->addWidget(new QLabel(QStringLiteral("times"), this), 0, 2);
    lbc->addWidget(new QLabel(QStringLiteral("Shift LBC"), this), 1, 0);
    SpinEdit2 = platform::MakeSpin(this, nullptr, 1, 1000, 20);
    lbc->addWidget(SpinEdit2, 1, 1);
    lbc->addWidget(new QLabel(QStringLiteral("bars ahead"), this), 1, 2);
    CheckBox1 = new QCheckBox(QStringLiteral("Randomize before Training"), this);
    lbc->addWidget(CheckBox1, 2, 0);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("Constant Shift"), QStringLiteral("Normalized (Zero point)"),
                         QStringLiteral("Random"), QStringLiteral("Normalized (Max/Min point)")});
    lbc->addWidget(ComboBox1, 2, 1);
    CheckBox2 = new QCheckBox(QStringLiteral("Create Pictures"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("Detailed"), this);
    lbc->addWidget(CheckBox2, 3, 0);
    lbc->addWidget(CheckBox3, 3, 1);
    lbc->addWidget(new QLabel(QStringLiteral("Singular Shift"), this), 4, 0);
    SpinEdit4 = platform::MakeSpin(this, nullptr, 0, 5, 0);
    lbc->addWidget(SpinEdit4, 4, 1);
    top->addLayout(lbc);
    auto* options = new QHBoxLayout;
    BitBtn12 = platform::MakeButton(this, "BitBtn12", "General");
    BitBtn13 = platform::MakeButton(this, "BitBtn13", "Auto Break");
    SpeedButton11 = platform::MakeButton(this, "SpeedButton11", "Modify");
    BitBtn10 = platform::MakeButton(this, "BitBtn10", "LBC Filter");
    BitBtn9 = platform::MakeButton(this, "BitBtn9", "Calculate!");
    SpeedButton10 = platform::MakeButton(this, "SpeedButton10", "Debug");
    SpeedButton10->setCheckable(true);
    BitBtn7 = platform::MakeButton(this, "BitBtn7", "Options");
    for (QPushButton* b : {BitBtn12, BitBtn13, SpeedButton11, BitBtn10, BitBtn9, SpeedButton10, BitBtn7})
        options->addWidget(b);
    top->addLayout(options);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Time Filter (military time 0..24)"), this));
    NumInp1 = new QDoubleSpinBox(this);
    NumInp2 = new QDoubleSpinBox(this);
    for (QDoubleSpinBox* n : {NumInp1, NumInp2}) {
        n->setRange(0, 24);
        n->setDecimals(2);
        filter->addWidget(n);
    }
    NumInp2->setValue(24);
    BitBtn11 = platform::MakeButton(this, "BitBtn11", "OK");
    filter->addWidget(BitBtn11);
    Panel16 = new QLabel(this);
    Panel17 = new QLabel(this);
    Panel19 = new QLabel(this);
    for (QLabel* l : {Panel16, Panel17, Panel19}) {
        l->setStyleSheet(QStringLiteral("background: yellow"));
        filter->addWidget(l);
    }
    top->addLayout(filter);
    auto* files = new QHBoxLayout;
    BitBtn5 = platform::MakeButton(this, "BitBtn5", "New");
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "Open");
    BitBtn4 = platform::MakeButton(this, "BitBtn4", "Save");
    BitBtn6 = platform::MakeButton(this, "BitBtn6", "Save As");
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "Close and Execute");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Close");
    for (QPushButton* b : {BitBtn5, BitBtn3, BitBtn4, BitBtn6, BitBtn1, BitBtn2})
        files->addWidget(b);
    top->addLayout(files);

    // A list's delete button drops its selected row, its clear button every row.
    const auto listButtons = [this](QPushButton* Delete, QPushButton* Clear, QListWidget* List, auto Items,
                                    auto ClearItems) {
        // The member pointer is resolved against Info at each click, so the handler works on the
        // scenario as it is then. The row number can serve as the vector's index because
        // RefreshEditor fills the list in the vector's order; with nothing selected the row is -1
        // and nothing is erased.
        connect(Delete, &QPushButton::clicked, this, [this, List, Items] {
            auto& items = Info.*Items;
            const int r = List->currentRow();
            if (r < 0 || r >= static_cast<int>(items.size())) return;
            items.erase(items.begin() + r);
            Changed = true;
            RefreshEditor();
        });
        connect(Clear, &QPushButton::clicked, this, [this, ClearItems] {
            (Info.*ClearItems)();
            Changed = true;
            RefreshEditor();
        });
    };
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { AddOutputClick(); });
    listButtons(SpeedButton2, SpeedButton3, ListBox1, &TBack_Testing_Info::Outputs,
                &TBack_Testing_Info::ClearOutputs);
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { AddInputsClick(); });
    listButtons(SpeedButton5, SpeedButton6, ListBox2, &TBack_Testing_Info::Models,
                &TBack_Testing_Info::ClearModels);
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { AddCriteriaClick(); });
    listButtons(SpeedButton8, SpeedButton9, ListBox3, &TBack_Testing_Info::Criteria,
                &TBack_Testing_Info::ClearCriteria);
    for (QSpinBox* s : {SpinEdit1, SpinEdit2, SpinEdit4})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            // RefreshEditor sets the controls one after another, and each change sends this
            // signal. Without the test, the first one would make StoreControls write the not yet
            // refreshed values of the others over Info, and the scenario would count as changed.
            if (refreshing_) return;
            StoreControls();
            Changed = true;
            UpdateTestingPoints();
        });
    // Uses clicked, which comes from the user and not from setChecked, so RefreshEditor does not
    // set it off and no test of refreshing_ is needed.
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
        connect(c, &QCheckBox::clicked, this, [this] {
            StoreControls();
            Changed = true;
        });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (refreshing_) return;
        StoreControls();
        Changed = true;
        UpdateTestingPoints();
    });
    connect(BitBtn12, &QPushButton::clicked, this, [this] {
        // The general options have no control in this window, so an accepted edit only marks the
        // scenario as changed and the lists need no refresh.
        if (ExecuteBackTestGeneralOptions(Info.GeneralOptions)) Changed = true;
    });
    connect(BitBtn13, &QPushButton::clicked, this, [this] {
        if (ExecuteBackTestAutoBreak(Info)) Changed = true;
    });
    connect(SpeedButton11, &QPushButton::clicked, this, [this] {
        TWWQV_NN_BT_4 d;
        d.setFont(font());
        d.move(QCursor::pos());
        if (platform::RunModal(d) != platform::mrOk) return;
        d.Apply(Info.Models);
        Changed = true;
        RefreshEditor();
    });
    connect(BitBtn10, &QPushButton::clicked, this, [this] {
        // The intervals belong to the caller and are not part of the scenario, so Changed is not
        // set. The caller must keep the vector alive as long as this window.
        if (intervals_ == nullptr) return;
        TWWQV_NN_BT_LBC_Filter d(series_, axis_, intervals_, profile_);
        d.setFont(font());
        d.move(QCursor::pos());
        platform::RunModal(d);
    });
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        // The message carries the address of this window's own Info, not a copy, so it is valid
        // only while the editor exists.
        if (NeuralNetForm != nullptr)
            NeuralNetForm->Perform(platform::WM_NN_NAIVE_TEST, 0, reinterpret_cast<platform::LParam>(&Info));
    });
    // The two hours go into Info through this button or through CloseAndExecuteClick.
    // StoreControls does not read them, so typing alone does not alter the scenario.
    connect(BitBtn11, &QPushButton::clicked, this, [this] {
        Info.LBC0H = NumInp1->value();
        Info.LBC24H = NumInp2->value();
        Changed = true;
    });
    connect(BitBtn7, &QPushButton::clicked, this, [] { ExecuteBackTestingOptions(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { IntervalsClick(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { NewClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { OpenClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { SaveAsClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { CloseAndExecuteClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    // The number depends on the LBC and is kept from here on; IntervalsClick, which may move the
    // LBC, counts it again. All three pointers are needed for it.
    if (axis_ != nullptr && profile_ != nullptr && series_ != nullptr)
        Available = AvailableTestingPoints(axis_->Items(), profile_->GetLBC(), series_->TimeSet.Count());
    RefreshEditor();
    // A window just opened has nothing to save, so the flag is cleared once the first fill is
    // done.
    Changed = false;
    StartTimer(this, 700, [this] { Timer1Timer(); });
    Timer1Timer();
}

void TWWQV_NN_BT::StoreControls()
{
    // No increment is no back test (the run would end in an empty results window): 0 is not taken.
    if (SpinEdit1->value() >= 1) Info.IncrementLBCTimes = SpinEdit1->value();
    Info.IncrementShift = SpinEdit2->value();
    Info.Randomize = CheckBox1->isChecked();
    // A combo box without a choice has index -1, which the cast to an unsigned byte would turn
    // into 255; it is taken as 0 instead.
    Info.NormalizeLBC = static_cast<std::uint8_t>(std::max(ComboBox1->currentIndex(), 0));
    Info.CreatePictures = CheckBox2->isChecked() ? 1 : 0;
    Info.CreateDetailed = CheckBox3->isChecked() ? 1 : 0;
    Info.SingularShift = SpinEdit4->value();
    Info.Debug = SpeedButton10->isChecked() ? 1 : 0;
}

// Shows the whole of Info anew, the lists included. Any method that alters Info's lists ends with
// it. Text in the header field that was not yet stored in Info.Name is replaced by what Info
// holds.
void TWWQV_NN_BT::RefreshEditor()
{
    refreshing_ = true;
    Edit1->setText(platform::U(Info.Name));
    SpinEdit1->setValue(Info.IncrementLBCTimes);
    SpinEdit2->setValue(Info.IncrementShift);
    CheckBox1->setChecked(Info.Randomize);
    ComboBox1->setCurrentIndex(Info.NormalizeLBC);
    CheckBox2->setChecked(Info.CreatePictures != 0);
    CheckBox3->setChecked(Info.CreateDetailed != 0);
    SpinEdit4->setValue(Info.SingularShift);
    SpeedButton10->setChecked(Info.Debug != 0);
    NumInp1->setValue(Info.LBC0H);
    NumInp2->setValue(Info.LBC24H);
    ListBox1->clear();
    for (const auto& o : Info.Outputs)
        ListBox1->addItem(platform::U(OutputListText(o->FullName, o->Definition().Indicator)));
    ListBox2->clear();
    for (const TBT_Model_Info& m : Info.Models)
        AddCodedItem(ListBox2, BackTestModelText(m, 0));
    ListBox3->clear();
    for (const TBT_Test_Info& c : Info.Criteria)
        AddCodedItem(ListBox3, BackTestCriterionText(c, 0));
    // Clearing the lists lost the selection. The first row is chosen so that the delete buttons
    // have a target; after a deletion the selection therefore goes back to the top.
    for (QListWidget* l : {ListBox1, ListBox2, ListBox3})
        if (l->count() > 0) l->setCurrentRow(0);
    // Lowered only when all controls are set. The status is then worked out once, from the
    // complete scenario, instead of once for each control.
    refreshing_ = false;
    UpdateTestingPoints();
}

// Works from Info and Available, not from the controls. Handlers that react to a control must
// therefore call StoreControls first, or the status shows the state before the change.
void TWWQV_NN_BT::UpdateTestingPoints()
{
    const TStatusLine s = EditorTestingPointsStatus(Info, Available);
    Panel13->setStyleSheet(QString::fromLatin1(s.Red ? "color: #FF0000;" : "color: #000000;") +
                           (s.Bold ? QStringLiteral("font-weight: bold;") : QString()));
    Panel13->setText(platform::U(s.Text));
}

void TWWQV_NN_BT::Timer1Timer()
{
    SpeedButton2->setEnabled(ListBox1->currentRow() >= 0);
    SpeedButton3->setEnabled(Info.OutputCount() > 0);
    SpeedButton5->setEnabled(ListBox2->currentRow() >= 0);
    SpeedButton6->setEnabled(Info.ModelCount() > 0);
    SpeedButton8->setEnabled(ListBox3->currentRow() >= 0);
    SpeedButton9->setEnabled(Info.CriteriaCount() > 0);
    const bool lists = Info.OutputCount() > 0 && Info.ModelCount() > 0 && Info.CriteriaCount() > 0;
    const int mode = ComboBox1->currentIndex();
    // Executing normally needs an output, a model and a criterion, but modes 1 and 2 of the LBC
    // shift may run without them.
    BitBtn1->setEnabled(lists || mode == 1 || mode == 2);
    setWindowTitle(platform::U("Neural Net BackTesting : " +
                               (Info.FileName.empty() ? std::string("New Scenario") : Info.FileName)));
    const bool complete = !Info.IsEmpty();
    // Saving is offered only when there is something new and the scenario is not empty. "Save As"
    // asks for a file name already given instead of a change, so a new scenario gets its first
    // name through "Save".
    BitBtn4->setEnabled(Changed && complete);
    BitBtn6->setEnabled(!Info.FileName.empty() && complete);
    SpeedButton11->setEnabled(Info.ModelCount() > 0);
    Panel16->setText(QString::number(Info.OutputCount()));
    Panel17->setText(QString::number(Info.ModelCount()));
    Panel19->setText(QString::number(Info.CriteriaCount()));
    // The time filter applies to the constant and the random shift. The step width and the
    // randomizing below are open only for the constant one.
    NumInp1->setEnabled(mode == 0 || mode == 2);
    NumInp2->setEnabled(mode == 0 || mode == 2);
    SpinEdit2->setEnabled(mode == 0);
    CheckBox1->setEnabled(mode == 0);
}

void TWWQV_NN_BT::AddOutputClick()
{
    if (series_ == nullptr || axis_ == nullptr) return;
    TDSS_50Add_New window;
    window.OutputCount = Info.OutputCount();
    window.move(QCursor::pos());
    TOutputsMasterResult result;
    if (!ExecuteOutputsMaster(window, *axis_, true, font(), series_, result)) return;
    TOutputDefinition d = window.Definition;
    // Names entered in the window come first; the ones returned with the result fill only those
    // left empty.
    if (d.FullName.empty()) d.FullName = result.LongName;
    if (d.ShortName.empty()) d.ShortName = result.ShortName;
    // The event is owned by Info through the unique pointer. It is built from the series' time set
    // and the number of axis items, which is why both are required above.
    Info.Outputs.push_back(std::make_unique<TStockEventStruct>(series_->TimeSet, d, axis_->Count()));
    Info.Outputs.back()->FullName = d.FullName;
    Info.Outputs.back()->ShortName = d.ShortName;
    Changed = true;
    RefreshEditor();
}

void TWWQV_NN_BT::AddInputsClick()
{
    TWWQV_NN_BT_1 dialog(twoEvents_);
    // Set before the dialog runs, because its calculator and its options window use them.
    dialog.Series = series_;
    dialog.Axis = axis_;
    dialog.Profile = profile_;
    dialog.setFont(font());
    dialog.move(QCursor::pos());
    if (platform::RunModal(dialog) != platform::mrOk) return;
    // One request can yield several definitions, and they are appended in order behind the models
    // already in the scenario.
    for (TBT_Model_Info& m : MakeModelDefinitions(dialog.Request()))
        Info.Models.push_back(std::move(m));
    Changed = true;
    RefreshEditor();
}

void TWWQV_NN_BT::AddCriteriaClick()
{
    TWWQV_NN_BT_2 dialog;
    dialog.Series = series_;
    dialog.Axis = axis_;
    dialog.Profile = profile_;
    dialog.setFont(font());
    dialog.move(QCursor::pos());
    if (platform::RunModal(dialog) != platform::mrOk) return;
    // The horizons go in as a list beside the one template, so a single pass through the dialog
    // can add several criteria.
    for (TBT_Test_Info& c : MakeCriteria(dialog.Template(), dialog.Horizons()))
        Info.Criteria.push_back(c);
    Changed = true;
    RefreshEditor();
}

void TWWQV_NN_BT::NewClick()
{
    if (Changed) {
        const std::string question = Info.FileName.empty()
                                         ? std::string(BTSaveQuestion)
                                         : "The Back Testing scenario file " +
                                               std::filesystem::path(Info.FileName).filename().string() +
                                               " has been changed. Do you want to save it?";
        if (platform::MessageBox(question, "", platform::MessageButtons::YesNo) == platform::mrYes)
            SaveClick();
    }
    Info.Clear();
    RefreshEditor();
    Changed = false;
}

// Returns true only when the file was written. On a cancelled file dialog or a failed write,
// FileName and Changed stay as they were, so the user can try again.
bool TWWQV_NN_BT::SaveClick()
{
    StoreControls();
    Info.Name = platform::FromUnicode(Edit1->text()).substr(0, BTNameCapacity);
    std::string file;
    if (!Info.FileName.empty()) {
        // Only the file's name is taken from Info.FileName; the folder is always "Lib". A scenario
        // opened from another folder is therefore saved into "Lib" under the same name.
        file = ProgramPath(ProgramFolder("Lib") + std::filesystem::path(Info.FileName).filename().string())
                   .string();
    } else {
        platform::FileDialogOptions o;
        o.filter = "Back Testing Scenario (*.bt)|*.bt";
        o.initialDir = ProgramPath(ProgramFolder("Lib")).string();
        const auto chosen = platform::SaveFileName(o);
        if (!chosen) return false;
        // The extension is forced, so "plan" and "plan.txt" both become "plan.bt".
        file = std::filesystem::path(*chosen).replace_extension(".bt").string();
    }
    std::string message;
    if (!Info.SaveToFile(file, false, message)) {
        platform::MessageBox(message, "");
        return false;
    }
    Info.FileName = file;
    Changed = false;
    return true;
}

void TWWQV_NN_BT::SaveAsClick()
{
    platform::FileDialogOptions o;
    o.filter = "Back Testing Scenario (*.bt)|*.bt";
    o.initialDir = ProgramPath(ProgramFolder("Lib")).string();
    const auto chosen = platform::SaveFileName(o);
    if (!chosen) return;
    // Remembered so that the name can be put back whatever SaveToFile does to it. This way a later
    // "Save" still goes to the scenario's own file and not to the copy.
    const std::string keep = Info.FileName;
    std::string message;
    if (!Info.SaveToFile(std::filesystem::path(*chosen).replace_extension(".bt").string(), false, message))
        platform::MessageBox(message, "");
    Info.FileName = keep; // the scenario keeps its name; the changed flag stays
}

void TWWQV_NN_BT::OpenClick()
{
    if (series_ == nullptr) return;
    platform::FileDialogOptions o;
    o.filter = "Back Testing Scenario (*.bt)|*.bt";
    o.initialDir = ProgramPath(ProgramFolder("Lib")).string();
    const auto chosen = platform::OpenFileName(o);
    if (!chosen) return;
    std::string message;
    // The number of axis items is passed along as it is for a newly added output; without an axis
    // the number of bars takes its place.
    if (!Info.LoadFromFile(*chosen, series_->TimeSet,
                           axis_ != nullptr ? axis_->Count() : series_->TimeSet.Count(), false, message)) {
        platform::MessageBox(message, "");
        return;
    }
    RefreshEditor();
    Changed = false;
}

void TWWQV_NN_BT::IntervalsClick()
{
    // The tests run from left to right, so the dialog opens only with a profile, and Cancel leaves
    // everything below undone.
    if (profile_ == nullptr || !ExecuteTestVerifyDialog(Info.TotalSteps(), -1, profile_)) return;
    // The dialog may have moved the LBC, so the points are counted again before the status line is
    // made from them.
    if (axis_ != nullptr && series_ != nullptr)
        Available = AvailableTestingPoints(axis_->Items(), profile_->GetLBC(), series_->TimeSet.Count());
    UpdateTestingPoints();
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

void TWWQV_NN_BT::CloseAndExecuteClick()
{
    int increments = 0;
    // An increment of 0 can be typed, as the spin box allows it, but it is refused here because
    // the range starts at 1. The spin box then gets back the last count that Info accepted.
    if (!ReadIntegerInput(std::to_string(SpinEdit1->value()), increments, SpinEdit1, 1,
                          SpinEdit1->maximum())) {
        if (Info.IncrementLBCTimes >= 1) SpinEdit1->setValue(Info.IncrementLBCTimes);
        return; // the editor stays open with the increments it had
    }
    // Takes over what no signal has stored yet, such as the debug button, and the lines after it
    // add the hours and the header. All this has to be in Info before the modal result is set,
    // since that ends the dialog.
    StoreControls();
    Info.LBC0H = NumInp1->value();
    Info.LBC24H = NumInp2->value();
    Info.Name = platform::FromUnicode(Edit1->text()).substr(0, BTNameCapacity);
    SetModalResult(platform::mrOk);
}

} // namespace qv
