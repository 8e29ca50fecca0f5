// The Charting Tool's pages of the text, geometric, wave, advanced-level, Gann square, percentage,
// price slice, free ellipse and spiral figures.
#include "chart/figures/primitive.hpp"
#include "chart/tool/tool_files.hpp"
#include "chart/ui/tool/charting_tool_window.hpp"
#include "chart/ui/tool/support_resistance_library_window.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/words.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "platform/ansi_case.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

using platform::ToUnicode;

// Display text for the read-only "Notations" tab, one entry per memo line, with long entries
// broken by hand to suit the narrow memo. Nothing parses it, so changing it does not alter which
// words a level may use.
const char* const Notations[] = {"Notations:",
                                 "H = High",
                                 "L = Low",
                                 "O = Open",
                                 "C = Close",
                                 "HLC = (High+Low+Close)/3",
                                 "LAST_BAR_H - High for last ",
                                 "bar",
                                 "PREV_BAR_H - High for ",
                                 "previous bar ",
                                 "LAST_DAY_H - Highest high ",
                                 "for last ",
                                 "day",
                                 "PREV_DAY_H - Highest high ",
                                 "for ",
                                 "previous day",
                                 "LAST_WEEK_H - Highest high ",
                                 "for last ",
                                 "week",
                                 "PREV_WEEK_H - Highest high ",
                                 "for ",
                                 "previous week",
                                 "LAST_MONTH_H - Highest ",
                                 "high for ",
                                 "last month",
                                 "PREV_MONTH_H - Highest ",
                                 "high for ",
                                 "previous month",
                                 "The same is for ",
                                 "Low,Open,Close,HLC",
                                 "AH = Average High",
                                 "AL = Average Low",
                                 "AO = Average Open",
                                 "AC = Average Close",
                                 ""};

// An empty memo gives no lines, where a plain split would give one empty line. Otherwise empty
// lines are kept, also at the end: "H" followed by a line break gives "H" and "".
std::vector<std::string> MemoLines(const QPlainTextEdit* Memo)
{
    std::vector<std::string> lines;
    const QString text = Memo->toPlainText();
    if (text.isEmpty()) return lines;
    for (const QString& l : text.split(QLatin1Char('\n')))
        lines.push_back(platform::FromUnicode(l));
    return lines;
}

void SetMemoLines(QPlainTextEdit* Memo, const std::vector<std::string>& Lines)
{
    QStringList list;
    for (const std::string& l : Lines)
        list << ToUnicode(l);
    // Joined without a closing line break, so MemoLines does not gain an extra empty line when it
    // reads the memo back.
    Memo->setPlainText(list.join(QLatin1Char('\n')));
}

// Stacks the widgets in the order given; the closing stretch takes the spare height, so they stay
// together at the top.
QVBoxLayout* Column(QWidget* Page, std::initializer_list<QWidget*> Widgets)
{
    auto* l = new QVBoxLayout(Page);
    for (QWidget* w : Widgets)
        l->addWidget(w);
    l->addStretch();
    return l;
}

} // namespace

// Ties a list to a figure value through two functions instead of a reference, so the same helper
// serves fields stored as bytes, such as Cycle_Digits, and as integers, such as Spiral_Function.
// Get runs whenever the fillers run; Set runs only for a choice of the user.
QComboBox* TWW_Primitive::NewIndexList(QWidget* Parent, std::initializer_list<const char*> Items,
                                       std::function<int()> Get, std::function<void(int)> Set)
{
    auto* box = platform::MakeCombo(Parent, nullptr, Items);
    fillers_.push_back([box, Get] { platform::ChooseItem(box, Get()); });
    connect(box, &QComboBox::currentIndexChanged, this, [this, Set](int i) {
        // While the page is being filled the row change comes from the figure itself and must not
        // be written back. An index of -1 means that no row is selected and is no value to store.
        if (filling_ || i < 0) return;
        // The value goes in before Changed, so that whatever Changed sets off already finds the
        // new one.
        Set(i);
        Changed();
    });
    return box;
}

// Both closures below keep a reference to this very field, so the field must live as long as the
// window can fill the page or the user can turn the spin box.
QSpinBox* TWW_Primitive::NewSpin(QWidget* Parent, int Min, int Max, std::int32_t& Field)
{
    auto* spin = platform::MakeSpin(Parent, nullptr, Min, Max);
    // A stored value outside the range is clamped, and the clamped value stored.
    fillers_.push_back([spin, &Field, Min, Max] {
        // The box clamps by itself what it shows; the next line brings the field into line with
        // it. With a range of 1..300 a stored 500 shows as 300 and becomes 300 in the figure.
        // Running a filler can therefore change the figure.
        spin->setValue(Field);
        Field = std::clamp(Field, Min, Max);
    });
    connect(spin, &QSpinBox::valueChanged, this, [this, &Field](int v) {
        if (filling_) return;
        Field = v;
        Changed();
    });
    return spin;
}

// Ties a text field to an edit that is applied by its button only: typing changes nothing until OK
// is clicked. Edit and OK are handed back through the references, for the caller to lay out. A
// null NumberSeparators means free text without a number check.
void TWW_Primitive::NewTextWithOK(QWidget* Parent, QLineEdit*& Edit, QPushButton*& OK, std::string& Field,
                                  std::size_t Capacity, const char* NumberSeparators)
{
    Edit = new QLineEdit(Parent);
    OK = platform::MakeButton(Parent, nullptr, "OK");
    // The closures need the pointer itself, not the reference parameter, which ends with this
    // call.
    QLineEdit* edit = Edit;
    fillers_.push_back([edit, &Field] { edit->setText(ToUnicode(Field)); });
    connect(OK, &QPushButton::clicked, this, [this, edit, &Field, Capacity, NumberSeparators] {
        std::string t = platform::FromUnicode(edit->text());
        // Capacity counts bytes after the conversion to the program's code page, not characters on
        // the screen.
        if (t.size() > Capacity) t.resize(Capacity);
        // The numbers are read only to test the text and are then dropped; the figure stores the
        // text as typed, and its drawing has to read the list again.
        std::vector<double> numbers;
        if (NumberSeparators &&
            !ReadNumberListInput(t, numbers, edit, NumberSeparators, -AnyNumber, AnyNumber, true))
            return; // the figure keeps its list
        Field = t;
        Changed();
    });
}

// --- page 9 "Text" ------------------------------------------------------------------------------------

QWidget* TWW_Primitive::BuildTextPage()
{
    auto* page = new QWidget;
    ButtonTextBold = new QToolButton(page);
    ButtonTextBold->setText(QStringLiteral("B"));
    ButtonTextItalic = new QToolButton(page);
    ButtonTextItalic->setText(QStringLiteral("I"));
    // Bold is bit 0 and italic bit 1 of Text_Style. The Gann square page keeps its own switches in
    // the same set, bit 1 among them, so the meaning of a bit depends on the kind of figure.
    for (auto [button, element] : {std::pair{ButtonTextBold, 0}, std::pair{ButtonTextItalic, 1}}) {
        button->setCheckable(true);
        // Each closure gets its own copy of the button and the bit, since the loop's bindings end
        // with each pass.
        QToolButton* b = button;
        const int e = element;
        fillers_.push_back(
            [this, b, e] { b->setChecked(Figure->Text_Style.test(static_cast<std::size_t>(e))); });
        connect(b, &QToolButton::toggled, this, [this, e](bool on) {
            if (filling_) return;
            Figure->Text_Style.set(static_cast<std::size_t>(e), on);
            ChangedName();
        });
    }
    EditText = new QLineEdit(page);
    EditText->setMaxLength(255);
    fillers_.push_back([this] { EditText->setText(ToUnicode(Figure->Text_Text)); });
    connect(EditText, &QLineEdit::textChanged, this, [this] {
        if (filling_) return;
        std::string t = platform::FromUnicode(EditText->text());
        // The edit's limit above counts characters, this one counts converted bytes, of which
        // there can be more in a code page with multi-byte characters.
        if (t.size() > 255) t.resize(255);
        Figure->Text_Text = t;
        ChangedName();
    });
    SpinEditTextSize = NewSpin(page, 1, 300, Figure->Text_Size);
    ButtonTextColor = platform::MakeButton(page, nullptr, "Color");
    connect(ButtonTextColor, &QPushButton::clicked, this, [this] {
        // A cancelled colour dialog gives no value, and the figure keeps its colour.
        if (const auto c = platform::ChooseColor(static_cast<unsigned>(Figure->Text_Color))) {
            Figure->Text_Color = static_cast<std::int32_t>(*c);
            ChangedName();
        }
    });
    ComboBoxTextAlignment = NewIndexList(
        page, {"Bottom", "Top", "Center"}, [this] { return Figure->Text_VerticalAlignment; },
        [this](int i) { Figure->Text_VerticalAlignment = static_cast<std::uint8_t>(i); });
    GroupBoxTextSnap = new QGroupBox(QStringLiteral("Snap"), page);
    // Text_Orientation holds the kind of mark here: 0 for free text, 1 for a data mark. A data
    // mark has no use for the text edit and the snap box, so both are hidden.
    ComboBoxTextKind = NewIndexList(
        page, {"Text", "Data Mark"}, [this] { return Figure->Text_Orientation; },
        [this](int i) {
            Figure->Text_Orientation = static_cast<std::uint8_t>(i);
            EditText->setVisible(i == 0);
            GroupBoxTextSnap->setVisible(i == 0);
        });
    // The list's own handler returns early while the page is filled and so never reaches its Set
    // function. The visibility has to be set here too, or a data mark would open with the text
    // controls still shown.
    fillers_.push_back([this] {
        EditText->setVisible(Figure->Text_Orientation == 0);
        GroupBoxTextSnap->setVisible(Figure->Text_Orientation == 0);
    });
    // The snap distance and the content list below are not fields of the figure: they have no
    // filler, start at 3 and "Price Only", and are only read when one of the two "Nearest" buttons
    // is clicked.
    SpinEditTextSnap = new QSpinBox(GroupBoxTextSnap);
    SpinEditTextSnap->setRange(0, 100);
    SpinEditTextSnap->setValue(3);
    ButtonNearestHigh = platform::MakeButton(GroupBoxTextSnap, nullptr, "Nearest High");
    ButtonNearestLow = platform::MakeButton(GroupBoxTextSnap, nullptr, "Nearest Low");
    ComboBoxTextContent = new QComboBox(GroupBoxTextSnap);
    for (const char* c : {"Price Only", "Data Only", "Price + Data"})
        ComboBoxTextContent->addItem(QString::fromLatin1(c));
    ComboBoxTextContent->setCurrentIndex(0);
    connect(ButtonNearestHigh, &QPushButton::clicked, this, [this] { NearestExtremeClick(true); });
    connect(ButtonNearestLow, &QPushButton::clicked, this, [this] { NearestExtremeClick(false); });
    auto* sg = new QGridLayout(GroupBoxTextSnap);
    sg->addWidget(SpinEditTextSnap, 0, 0);
    sg->addWidget(ButtonNearestHigh, 0, 1);
    sg->addWidget(ButtonNearestLow, 0, 2);
    sg->addWidget(ComboBoxTextContent, 1, 0, 1, 3);
    auto* styles = new QHBoxLayout;
    styles->addWidget(ButtonTextBold);
    styles->addWidget(ButtonTextItalic);
    styles->addWidget(SpinEditTextSize);
    styles->addWidget(ButtonTextColor);
    auto* l = new QVBoxLayout(page);
    l->addLayout(styles);
    l->addWidget(EditText);
    l->addWidget(new QLabel(QStringLiteral("Vertical Alignment"), page));
    l->addWidget(ComboBoxTextAlignment);
    l->addWidget(ComboBoxTextKind);
    l->addWidget(GroupBoxTextSnap);
    l->addStretch();
    return page;
}

void TWW_Primitive::NearestExtremeClick(bool High)
{
    // The figure is changed first; the controls then follow it.
    NearestExtremeMark(*Figure, High, SpinEditTextSnap->value(), ComboBoxTextContent->currentIndex());
    // Without the flag the two controls would answer their own change signals and write back and
    // report each step. With it, a click ends in the single ChangedName below.
    filling_ = true;
    ComboBoxTextAlignment->setCurrentIndex(Figure->Text_VerticalAlignment);
    EditText->setText(ToUnicode(Figure->Text_Text));
    filling_ = false;
    ChangedName();
}

// --- page 10 "Figue", 11 "Waves" -------------------------------------------------------------------

QWidget* TWW_Primitive::BuildFigurePage()
{
    auto* page = new QWidget;
    ButtonFigureColors = NewStyleButton(page, "Colors", Figure->Figure_Style);
    CheckBoxFigureBackground = NewCheck(page, "Background", Figure->Figure_BackGround);
    Column(page, {ButtonFigureColors, CheckBoxFigureBackground});
    return page;
}

QWidget* TWW_Primitive::BuildWavesPage()
{
    auto* page = new QWidget;
    ButtonWavesBase = NewStyleButton(page, "Base", Figure->Cycle_Line_Style);
    // The overtone style lives in Parallel_Line_Line, which the spiral page edits as "Inverse
    // Harmonics". Each kind of figure gives these shared style fields its own meaning.
    ButtonWavesOvertones = NewStyleButton(page, "Overtone lines", Figure->Parallel_Line_Line);
    ComboBoxWavesDigits = NewIndexList(
        page, {"None", "Point Periods", "Point Price", "Point Data", "Point Price + Data"},
        [this] { return Figure->Cycle_Digits; },
        [this](int i) { Figure->Cycle_Digits = static_cast<std::uint8_t>(i); });
    GroupBoxWavesProlong = new QGroupBox(QStringLiteral("Prolong cycles"), page);
    SpinEditWavesAhead = NewSpin(GroupBoxWavesProlong, 0, 100, Figure->Cycle_Prolong_Ahead);
    SpinEditWavesBack = NewSpin(GroupBoxWavesProlong, 0, 100, Figure->Cycle_Prolong_Back);
    auto* pg = new QGridLayout(GroupBoxWavesProlong);
    pg->addWidget(new QLabel(QStringLiteral("Ahead"), GroupBoxWavesProlong), 0, 0);
    pg->addWidget(SpinEditWavesAhead, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("Back"), GroupBoxWavesProlong), 1, 0);
    pg->addWidget(SpinEditWavesBack, 1, 1);
    GroupBoxWavesSubHarm = new QGroupBox(QStringLiteral("Overtones (in %)"), page);
    // No separators are passed, so no number check runs and the text is stored as typed, up to 100
    // bytes.
    NewTextWithOK(GroupBoxWavesSubHarm, EditWavesSubHarm, ButtonWavesSubHarmOK, Figure->Cycle_SubHarm, 100);
    auto* hg = new QHBoxLayout(GroupBoxWavesSubHarm);
    hg->addWidget(EditWavesSubHarm, 1);
    hg->addWidget(ButtonWavesSubHarmOK);
    CheckListWavesHarmonics = new QListWidget(page);
    CheckListWavesHarmonics->setViewMode(QListView::IconMode);
    CheckListWavesHarmonics->setFlow(QListView::TopToBottom);
    CheckListWavesHarmonics->setWrapping(true);
    // Row i stands for harmonic i + 2, which is also its bit in Cycle_Overtones: "2 H" is row 0
    // and bit 2, "12 H" is row 10 and bit 12. The filler and the handler below both rely on this
    // shift.
    for (int n = 2; n <= 12; ++n) {
        auto* item = new QListWidgetItem(QString::number(n) + QStringLiteral(" H"), CheckListWavesHarmonics);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so it is set here even though
        // the filler sets it again.
        item->setCheckState(Qt::Unchecked);
    }
    fillers_.push_back([this] {
        for (int i = 0; i < CheckListWavesHarmonics->count(); ++i)
            CheckListWavesHarmonics->item(i)->setCheckState(
                Figure->Cycle_Overtones.test(static_cast<std::size_t>(i + 2)) ? Qt::Checked : Qt::Unchecked);
        // Visibility by the wave kind.
        const int k = Figure->Cycle_Kind;
        // Kinds 0 and 1 show the overtone style and the harmonics list, kind 2 the style without
        // the list. Kind 7 has the style and the percentage box but neither digits nor prolonging.
        // The remaining kinds show only the base style, the digits and the prolonging.
        ButtonWavesOvertones->setVisible(k < 3 || k == 7);
        CheckListWavesHarmonics->setVisible(k < 2);
        GroupBoxWavesSubHarm->setVisible(k == 7);
        ComboBoxWavesDigits->setVisible(k != 7);
        GroupBoxWavesProlong->setVisible(k != 7);
    });
    connect(CheckListWavesHarmonics, &QListWidget::itemChanged, this, [this] {
        // Filling the list emits itemChanged for each row that changes. Without this test the
        // first of them would rebuild the set from rows that are not loaded yet, and overtones of
        // the figure would be lost.
        if (filling_) return;
        // The set is rebuilt from all rows, not just the one clicked, so bits outside 2..12 are
        // cleared as well. Ticks at "2 H" and "5 H" leave bits 2 and 5.
        Figure->Cycle_Overtones.reset();
        for (int i = 0; i < CheckListWavesHarmonics->count(); ++i)
            if (CheckListWavesHarmonics->item(i)->checkState() == Qt::Checked)
                Figure->Cycle_Overtones.set(static_cast<std::size_t>(i + 2));
        Changed();
    });
    Column(page, {ButtonWavesBase, ButtonWavesOvertones, ComboBoxWavesDigits, GroupBoxWavesProlong,
                  GroupBoxWavesSubHarm, CheckListWavesHarmonics});
    return page;
}

// --- page 12 "Advanced Levels" -----------------------------------------------------------------------

QWidget* TWW_Primitive::BuildAdvancedLevelsPage()
{
    auto* page = new QWidget;
    ButtonLevelsLine = NewStyleButton(page, "Line", Figure->Pitchfork_Line);
    ButtonLevelsLine->setToolTip(QStringLiteral("Default Line Style"));
    ComboBoxLevelsMode = NewIndexList(
        page, {"Last Bar", "LBC (backtest)"}, [this] { return Figure->Advanced_Lines_Mode; },
        [this](int i) { Figure->Advanced_Lines_Mode = i; });
    ListProlongLevels = NewProlongList(page, Figure->Advanced_Lines_Prolong);
    CheckBoxLevelsMark = NewCheck(page, "Mark", Figure->Advanced_Lines_Digits);
    PageControlLevels = new QTabWidget(page);
    auto* lines = new QWidget;
    MemoLevels = new QPlainTextEdit(lines);
    MemoLevels->setObjectName(QStringLiteral("MemoLevels"));
    // The figure keeps its levels as one text with ";" between them, and the memo shows one level
    // a line. LevelsOKClick does the reverse.
    fillers_.push_back([this] {
        std::vector<std::string> words;
        for (std::string_view w : TextWords(Figure->Advanced_Lines, MakeCharSet(";")))
            words.emplace_back(w);
        SetMemoLines(MemoLevels, words);
    });
    ButtonLevelsOK = platform::MakeButton(lines, nullptr, "OK");
    ButtonLevelsStandard = platform::MakeButton(lines, nullptr, "S", "Standard Criteria");
    ButtonLevelsClear = platform::MakeButton(lines, nullptr, "C", "Clear");
    ButtonLevelsSave = platform::MakeButton(lines, nullptr, "W", "Save into file");
    ButtonLevelsRead = platform::MakeButton(lines, nullptr, "R", "Read from file");
    connect(ButtonLevelsOK, &QPushButton::clicked, this, [this] { LevelsOKClick(); });
    connect(ButtonLevelsStandard, &QPushButton::clicked, this, [this] { LevelsStandardClick(); });
    // Clearing takes effect on the figure at once, without OK. The memo has no change handler, so
    // emptying it needs no filling_ guard.
    connect(ButtonLevelsClear, &QPushButton::clicked, this, [this] {
        Figure->Advanced_Lines.clear();
        MemoLevels->clear();
        Changed();
    });
    connect(ButtonLevelsSave, &QPushButton::clicked, this, [this] { LevelsSaveClick(); });
    connect(ButtonLevelsRead, &QPushButton::clicked, this, [this] { LevelsReadClick(); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {ButtonLevelsOK, ButtonLevelsStandard, ButtonLevelsClear, ButtonLevelsSave, ButtonLevelsRead})
        buttons->addWidget(b);
    auto* ll = new QVBoxLayout(lines);
    ll->addWidget(MemoLevels, 1);
    ll->addLayout(buttons);
    auto* notations = new QWidget;
    MemoNotations = new QPlainTextEdit(notations);
    MemoNotations->setReadOnly(true);
    // The notations are the same for each figure, so they are set once here and need no filler.
    std::vector<std::string> text(std::begin(Notations), std::end(Notations));
    SetMemoLines(MemoNotations, text);
    auto* nl = new QVBoxLayout(notations);
    nl->addWidget(MemoNotations);
    PageControlLevels->addTab(lines, QStringLiteral("Lines"));
    PageControlLevels->addTab(notations, QStringLiteral("Notations"));
    auto* top = new QHBoxLayout;
    top->addWidget(ButtonLevelsLine);
    top->addWidget(CheckBoxLevelsMark);
    auto* l = new QVBoxLayout(page);
    l->addLayout(top);
    l->addWidget(new QLabel(QStringLiteral("Last day/week/..="), page));
    l->addWidget(ComboBoxLevelsMode);
    l->addWidget(ListProlongLevels);
    l->addWidget(PageControlLevels, 1);
    return page;
}

// Applies the memo to the figure, each line followed by ";": "H+L" and "C" become "H+L;C;", an
// empty memo becomes an empty text. The standard and the read buttons end here too, so their lines
// count without a further click on OK. A line that itself holds ";" comes back as several lines at
// the next filling.
void TWW_Primitive::LevelsOKClick()
{
    std::string text;
    for (const std::string& l : MemoLines(MemoLevels))
        text += l + ";";
    Figure->Advanced_Lines = text;
    Changed();
}

void TWW_Primitive::LevelsStandardClick()
{
    std::vector<std::string> levels;
    ChooseSupportResistanceLevels(levels);
    // An empty list means that nothing was picked, and the memo and the figure stay as they are.
    if (levels.empty()) return;
    // Starts from the memo, not from the figure, so lines typed but not yet confirmed are kept,
    // and then applied together with the new ones.
    std::vector<std::string> lines = MemoLines(MemoLevels);
    for (const std::string& level : levels) {
        const bool present = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return platform::SameTextAnsi(l, level);
        });
        // The comparison runs over the growing list, so a level picked twice is also added just
        // once. Letter case does not count: "h+l" is taken as present when "H+L" is there.
        if (!present) lines.push_back(level);
    }
    SetMemoLines(MemoLevels, lines);
    LevelsOKClick();
}

void TWW_Primitive::LevelsSaveClick()
{
    platform::FileDialogOptions options;
    options.filter = LevelsFilter;
    const auto name = platform::SaveFileName(options);
    if (!name) return;
    try {
        // Saves what the memo shows, confirmed or not, and leaves the figure alone. The extension
        // is forced, so "day.txt" is written as "day.sr".
        SaveLevelFile(*name, MemoLines(MemoLevels));
    } catch (const std::exception& e) {
        // A failed save throws; it is caught here so that the user sees the reason and the tool
        // stays open with the memo intact.
        platform::ShowMessage(e.what());
    }
}

void TWW_Primitive::LevelsReadClick()
{
    platform::FileDialogOptions options;
    options.filter = LevelsFilter;
    const auto name = platform::OpenFileName(options);
    if (!name) return;
    // The lines from the file replace the memo, where LevelsStandardClick adds to it. Remarks and
    // empty lines were already dropped by ReadLevelFile and do not reach the figure.
    SetMemoLines(MemoLevels, ReadLevelFile(std::filesystem::path(*name)));
    LevelsOKClick();
}

// --- pages 14, 15 and 20 ----------------------------------------------------------------------------

QWidget* TWW_Primitive::BuildGannSquarePage()
{
    auto* page = new QWidget;
    // The three styles are borrowed from fields that other pages use as well: "Additional" here
    // and the percentage page's arrow are both Trend_Line.
    ButtonSquareBase = NewStyleButton(page, "Base", Figure->Fib_Base_Line);
    ButtonSquareAdditional = NewStyleButton(page, "Additional", Figure->Trend_Line);
    ButtonSquareCycle = NewStyleButton(page, "Cycle", Figure->Retr_Line);
    SpinEditSquareProlong = NewSpin(page, 0, 1000, Figure->Gann_Sq_Prolong);
    auto* l = new QVBoxLayout(page);
    for (QWidget* w : {static_cast<QWidget*>(ButtonSquareBase), static_cast<QWidget*>(ButtonSquareAdditional),
                       static_cast<QWidget*>(ButtonSquareCycle)})
        l->addWidget(w);
    l->addWidget(new QLabel(QStringLiteral("Prolong"), page));
    l->addWidget(SpinEditSquareProlong);
    // The number beside each caption is the box's bit in Text_Style. The bits are not consecutive
    // and belong to the figure's data, so a new caption needs a free bit, and the existing numbers
    // must not be shifted to suit the order on the page.
    for (auto [caption, element] :
         {std::pair{"Draw outside cycle", 1}, std::pair{"1st intersection cycle", 2},
          std::pair{"2nd intersection cycle", 3}, std::pair{"3rd intersection cycle", 4},
          std::pair{"1/8 overlay lines", 10}, std::pair{"1/6 overlay lines", 12},
          std::pair{"1/4 overlay lines", 15}}) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), page);
        const auto e = static_cast<std::size_t>(element);
        fillers_.push_back([this, box, e] { box->setChecked(Figure->Text_Style.test(e)); });
        connect(box, &QCheckBox::toggled, this, [this, e](bool on) {
            if (filling_) return;
            Figure->Text_Style.set(e, on);
            Changed();
        });
        // Keeps each box with its bit, so that a box can still be found by its number after this
        // loop.
        SquareBoxes.emplace_back(box, element);
        l->addWidget(box);
    }
    l->addStretch();
    return page;
}

QWidget* TWW_Primitive::BuildPercentagePage()
{
    auto* page = new QWidget;
    ButtonPercentageArrow = NewStyleButton(page, "Arrow Color", Figure->Trend_Line);
    Column(page, {ButtonPercentageArrow});
    return page;
}

QWidget* TWW_Primitive::BuildPriceSlicePage()
{
    auto* page = new QWidget;
    ButtonSliceLine = platform::MakeButton(page, nullptr, "Line Style");
    connect(ButtonSliceLine, &QPushButton::clicked, this, [this] {
        // Only the colour and the thickness are handed to the dialog, so the other parts of the
        // style keep their values. The chart is told of a change only when the dialog returns
        // true.
        if (EditLineColorAndWidth(Figure->Pitchfork_Angle_Style.Color,
                                  Figure->Pitchfork_Angle_Style.Thickness))
            Changed();
    });
    CheckBoxSliceScale = NewCheck(page, "ViewTime Scale", Figure->Chart_View_Scale);
    Column(page, {ButtonSliceLine, CheckBoxSliceScale});
    return page;
}

// --- pages 25 "Free Ellipse" and 26 "Spiral": filled only for a figure of their kind ---------------

QWidget* TWW_Primitive::BuildFreeEllipsePage()
{
    auto* page = new QWidget;
    // Marks where this page's fillers begin. The helpers below append to the shared list, and the
    // loop at the end wraps those from here on; a control created after that loop would be filled
    // for figures of all kinds.
    const std::size_t first = fillers_.size();
    ButtonEllipseLine = platform::MakeButton(page, nullptr, "Line Style");
    connect(ButtonEllipseLine, &QPushButton::clicked, this, [this] {
        if (EditLineColorAndWidth(Figure->Fib_Base_Line.Color, Figure->Fib_Base_Line.Thickness)) Changed();
    });
    CheckBoxEllipseAxis = NewCheck(page, "View Axis", Figure->Free_Ellipse_View_Axis);
    auto* harmonics = new QGroupBox(QStringLiteral("Harmonics"), page);
    // The list must read as numbers parted by blanks or percent signs; otherwise the figure keeps
    // its old list.
    NewTextWithOK(harmonics, EditEllipseHarmonics, ButtonEllipseHarmonicsOK, Figure->Free_Ellipse_Harmonics,
                  100, " %");
    auto* hl = new QHBoxLayout(harmonics);
    hl->addWidget(EditEllipseHarmonics, 1);
    hl->addWidget(ButtonEllipseHarmonicsOK);
    ButtonEllipsePolygon = NewStyleButton(page, "Polygon", Figure->Retr_Line);
    CheckBoxEllipsePolygon = NewCheck(page, "Draw Polygon inside", Figure->Free_Ellipse_Draw_Figure);
    // The range starts at 3, the fewest corners a polygon can have.
    SpinEditEllipseOrder = NewSpin(page, 3, 100, Figure->Free_Ellipse_Draw_Figure_Order);
    CheckBoxEllipseChords = NewCheck(page, "Additional Chords", Figure->Free_Ellipse_Draw_Figure_Chords);
    ButtonEllipseChords = NewStyleButton(page, "Chords", Figure->Pitchfork_Angle_Style);
    // Only a free ellipse fills this page.
    for (std::size_t i = first; i < fillers_.size(); ++i)
        fillers_[i] = [this, fill = fillers_[i]] {
            // The kind is tested at each filling, not when the page is built. The test matters
            // because a spin box's filler writes its clamped value back: a figure of another kind
            // with an order of 0 stored would otherwise have it changed to 3 merely by being
            // shown. The old filler is copied into the closure before its place in the list is
            // overwritten.
            if (Figure->Kind == TFigureKind::FreeEllipse) fill();
        };
    Column(page, {ButtonEllipseLine, CheckBoxEllipseAxis, harmonics, ButtonEllipsePolygon,
                  CheckBoxEllipsePolygon, SpinEditEllipseOrder, CheckBoxEllipseChords, ButtonEllipseChords});
    return page;
}

QWidget* TWW_Primitive::BuildSpiralPage()
{
    auto* page = new QWidget;
    // Used like the mark on the ellipse page: the fillers added from here on run for spirals only.
    const std::size_t first = fillers_.size();
    ButtonSpiralBase = NewStyleButton(page, "Base", Figure->Fib_Base_Line);
    ButtonSpiralBaseHarmonics = NewStyleButton(page, "Base Harmonics", Figure->Retr_Line);
    ButtonSpiralInverse = NewStyleButton(page, "Inverse", Figure->Parallel_Line_Base_Line);
    ButtonSpiralInverseHarmonics = NewStyleButton(page, "Inverse Harmonics", Figure->Parallel_Line_Line);
    CheckBoxSpiralInverse = NewCheck(page, "View Inverse", Figure->Spiral_Inverse);
    // The row is the stored function number: 0 linear, 1 Fibonacci, 2 square. Reordering the
    // captions would change what stored figures mean.
    ComboBoxSpiralFunction = NewIndexList(
        page,
        {"Linear Spiral (0,1,2,3,4,5,6,7,8)", "Fibonacci Spiral (0,1,1,2,3,5,8,13,21)",
         "Square Spiral (0,1,4,9,16,25,36,49,64)"},
        [this] { return Figure->Spiral_Function; }, [this](int i) { Figure->Spiral_Function = i; });
    auto* lines = new QGroupBox(QStringLiteral("Harmonics (in degrees)"), page);
    // Here a blank or the character with code 8 parts the numbers, and up to 255 bytes are kept
    // instead of 100.
    NewTextWithOK(lines, EditSpiralLines, ButtonSpiralLinesOK, Figure->Spiral_Add_Lines, 255, " \x08");
    auto* hl = new QHBoxLayout(lines);
    hl->addWidget(EditSpiralLines, 1);
    hl->addWidget(ButtonSpiralLinesOK);
    SpinEditSpiralCycles = NewSpin(page, 1, 10000, Figure->Spiral_Cycles);
    CheckBoxSpiralAxis = NewCheck(page, "Axis", Figure->Spiral_Axis);
    CheckBoxSpiralEllipse = NewCheck(page, "Ellipse", Figure->Spiral_View_Ellipse);
    // Rows 0..3 are the four quadrants anti-clockwise, rows 4..7 the same quadrants clockwise, so
    // row 6 is the third quadrant clockwise. Row 8 has an empty caption and stores 8 when chosen.
    ComboBoxSpiralDirection = NewIndexList(
        page,
        {"1 Quadr. - Anti-Clock", "2 Quadr. - Anti-Clock", "3 Quadr. - Anti-Clock", "4 Quadr. - Anti-Clock",
         "1 Quadr. - Clockwise", "2 Quadr. - Clockwise", "3 Quadr. - Clockwise", "4 Quadr. - Clockwise", ""},
        [this] { return Figure->Spiral_Direction; }, [this](int i) { Figure->Spiral_Direction = i; });
    for (std::size_t i = first; i < fillers_.size(); ++i)
        fillers_[i] = [this, fill = fillers_[i]] {
            // Keeps the cycles field of other figures from being raised to the spin box's lowest
            // value, 1, when they are shown.
            if (Figure->Kind == TFigureKind::Spiral) fill();
        };
    Column(page,
           {ButtonSpiralBase, ButtonSpiralBaseHarmonics, ButtonSpiralInverse, ButtonSpiralInverseHarmonics,
            CheckBoxSpiralInverse, ComboBoxSpiralFunction, lines, new QLabel(QStringLiteral("cycles"), page),
            SpinEditSpiralCycles, CheckBoxSpiralAxis, CheckBoxSpiralEllipse, ComboBoxSpiralDirection});
    return page;
}

} // namespace qv
