#include "events/ui/dialogs/asteroid_dialogs.hpp"

#include "core/base/short_string.hpp"
#include "core/text/short_text.hpp"
#include "core/ui/controls/glyph_grid.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

using platform::Named;

namespace {

constexpr const char* ScanQuestion = "This procedure takes some time to calculate. Would you like to start?";
constexpr const char* AlreadyChosen = "You have selected this asteroid already!";

QString Text(const std::string& s)
{
    return platform::ToUnicode(s);
}

void OkCancel(platform::Form* Form, QBoxLayout* Layout, QPushButton*& Ok, QPushButton*& Cancel)
{
    auto* row = new QHBoxLayout;
    Ok = platform::MakeButton(Form, "BitBtnOk", "OK");
    Cancel = platform::MakeButton(Form, "BitBtnCancel", "Cancel");
    row->addStretch(1);
    row->addWidget(Ok);
    row->addWidget(Cancel);
    Layout->addLayout(row);
    QObject::connect(Ok, &QPushButton::clicked, Form, [Form] { Form->SetModalResult(platform::mrOk); });
    QObject::connect(Cancel, &QPushButton::clicked, Form,
                     [Form] { Form->SetModalResult(platform::mrCancel); });
}

QTreeWidget* Columns(QWidget* Parent, const char* Name, const QStringList& Headers)
{
    auto* list = Named(new QTreeWidget(Parent), Name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(Headers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

int Row(const QTreeWidget* List)
{
    const QTreeWidgetItem* item = List->currentItem();
    return item ? List->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

void SelectRow(QTreeWidget* List, int Row)
{
    if (Row >= 0 && Row < List->topLevelItemCount()) List->setCurrentItem(List->topLevelItem(Row));
}

std::string Field(const std::vector<std::string>& Fields, std::size_t I)
{
    return I < Fields.size() ? Fields[I] : std::string();
}

} // namespace

// --- "Edit Glyph" ---

TDD_EdGlyph::TDD_EdGlyph()
{
    setObjectName(QStringLiteral("DD_EdGlyph"));
    setWindowTitle(QStringLiteral("Edit Glyph"));
    auto* root = new QVBoxLayout(this);
    auto* group = Named(new QGroupBox(QStringLiteral("Type Glyph here"), this), "GroupBoxGlyph");
    auto* groupRow = new QHBoxLayout(group);
    GlyphEdit = Named(new QLineEdit(group), "EditGlyph");
    GlyphEdit->setMaxLength(static_cast<int>(GlyphCapacity));
    ColorBtn = platform::MakeButton(group, "BitBtnColor", "Color");
    groupRow->addWidget(GlyphEdit, 1);
    groupRow->addWidget(ColorBtn);
    root->addWidget(group);
    Grid = Named(new TGlyphCharacterGrid(16, 14, 32, 16, this), "StringGrid1");
    Grid->Picked = [this](unsigned char c) { Picked(c); };
    Grid->Replaced = [this](unsigned char c) { Replaced(c); };
    root->addWidget(Grid, 1);
    HintLine = Named(new QLabel(QStringLiteral("Double click to replace/Click to type"), this), "LabelHint");
    root->addWidget(HintLine);
    OkCancel(this, root, OKBtn, CancelBtn);
    connect(GlyphEdit, &QLineEdit::textEdited, this, [this](const QString& Typed) {
        Record.Glyph = CutToCapacity(platform::FromUnicode(Typed), GlyphCapacity);
    });
    connect(ColorBtn, &QPushButton::clicked, this, [this] { ColorClick(); });
    resize(420, 420);
}

void TDD_EdGlyph::ShowRecord()
{
    GlyphEdit->setText(Text(Record.Glyph));
    ShowGlyphLook(*GlyphEdit, Record.Color, 0, 16);
}

void TDD_EdGlyph::Picked(unsigned char Character)
{
    if (Record.Glyph.size() < GlyphCapacity) Record.Glyph += static_cast<char>(Character);
    ShowRecord();
}

void TDD_EdGlyph::Replaced(unsigned char Character)
{
    Record.Glyph = std::string(1, static_cast<char>(Character));
    ShowRecord();
}

void TDD_EdGlyph::ColorClick()
{
    if (const auto colour = platform::ChooseColor(Record.Color)) {
        Record.Color = *colour;
        ShowRecord();
    }
}

bool EditGlyph(GlyphRecord& Record)
{
    TDD_EdGlyph dialog;
    dialog.setFont(MainWindowQFont());
    dialog.Record = Record;
    dialog.ShowRecord();
    if (platform::RunModal(dialog) != platform::mrOk) return false;
    Record = dialog.Record;
    return true;
}

// --- "Asteroid List" ---

TDD_AsteroidFind::TDD_AsteroidFind() : Sources(ProgramAsteroidSources())
{
    setObjectName(QStringLiteral("DD_AsteroidFind"));
    try {
        ListFile = AsteroidListPath();
    } catch (const platform::FileError&) {
        ListFile.clear(); // no program folder: an empty list
    }
    auto* root = new QVBoxLayout(this);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(QStringLiteral("Find"), this));
    FindEdit = Named(new QLineEdit(this), "EditFind");
    FindMode = Named(new QComboBox(this), "ComboBoxFindMode");
    FindMode->addItems({QStringLiteral("The name begins ..."), QStringLiteral("Contains word")});
    FindMode->setCurrentIndex(0);
    FindNextBtn = platform::MakeButton(this, "BitBtnFindNext", "Find Next");
    findRow->addWidget(FindEdit, 1);
    findRow->addWidget(FindMode);
    findRow->addWidget(FindNextBtn);
    root->addLayout(findRow);

    auto* lists = new QHBoxLayout;
    auto* availableGroup =
        Named(new QGroupBox(QStringLiteral("Available Asteroids"), this), "GroupBoxAvailable");
    auto* availableLayout = new QVBoxLayout(availableGroup);
    AvailableList = Columns(availableGroup, "ListBoxAvailable",
                            {QStringLiteral("Asteroid"), QStringLiteral("Num"), QStringLiteral("Speed"),
                             QStringLiteral("Period")});
    AvailableList->setToolTip(QStringLiteral("Double click to choose the asteroid"));
    availableLayout->addWidget(AvailableList, 1);
    lists->addWidget(availableGroup, 3);

    auto* middle = new QVBoxLayout;
    ToChosenBtn = platform::MakeButton(this, "BitBtnToChoosen", "To Choosen List");
    middle->addStretch(1);
    middle->addWidget(ToChosenBtn);
    middle->addStretch(1);
    lists->addLayout(middle);

    auto* chosenGroup = Named(new QGroupBox(QStringLiteral("Choosen Asteroids"), this), "GroupBoxChoosen");
    auto* chosenLayout = new QVBoxLayout(chosenGroup);
    ChosenList = Columns(chosenGroup, "ListBoxChoosen",
                         {QStringLiteral("Asteroid"), QStringLiteral("Num"), QStringLiteral("Glyph")});
    chosenLayout->addWidget(ChosenList, 1);
    auto* chosenButtons = new QHBoxLayout;
    ClearBtn = platform::MakeButton(chosenGroup, "BitBtnClear", "Clear");
    DeleteBtn = platform::MakeButton(chosenGroup, "BitBtnDelete", "Delete");
    EditGlyphBtn = platform::MakeButton(chosenGroup, "BitBtnEditGlyph", "Edit Glyph");
    for (QPushButton* b : {ClearBtn, DeleteBtn, EditGlyphBtn})
        chosenButtons->addWidget(b);
    chosenLayout->addLayout(chosenButtons);
    lists->addWidget(chosenGroup, 2);
    root->addLayout(lists, 1);

    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(new QLabel(QStringLiteral("Sort By"), this));
    SortBy = Named(new QComboBox(this), "ComboBoxSortBy");
    SortBy->addItems({QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Speed"),
                      QStringLiteral("Period")});
    SortBy->setCurrentIndex(1);
    SortDirection = Named(new QComboBox(this), "ComboBoxSortDirection");
    SortDirection->addItems({QStringLiteral("smaller->bigger"), QStringLiteral("bigger->smaller")});
    SortDirection->setCurrentIndex(0);
    SortBtn = platform::MakeButton(this, "BitBtnSort", "Sort");
    for (QWidget* w : std::initializer_list<QWidget*>{SortBy, SortDirection, SortBtn})
        sortRow->addWidget(w);
    sortRow->addStretch(1);
    RecreateBtn = platform::MakeButton(this, "BitBtnRecreate", "Recreate Asteroid List");
    RefreshBtn = platform::MakeButton(this, "BitBtnRefresh", "Refresh List");
    BreakBtn = platform::MakeButton(this, "BitBtnBreak", "Break");
    BreakBtn->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{RecreateBtn, RefreshBtn, BreakBtn})
        sortRow->addWidget(w);
    root->addLayout(sortRow);

    auto* bottom = new QHBoxLayout;
    ProgressPanel = Named(new QLabel(this), "PanelProgress");
    ProgressPanel->hide();
    CountPanel = Named(new QLabel(this), "PanelCount");
    bottom->addWidget(ProgressPanel, 1);
    bottom->addWidget(CountPanel);
    root->addLayout(bottom);
    OkCancel(this, root, OKBtn, CancelBtn);

    connect(FindEdit, &QLineEdit::textChanged, this, [this] { Find(); });
    connect(FindNextBtn, &QPushButton::clicked, this, [this] { Find(); });
    connect(ToChosenBtn, &QPushButton::clicked, this, [this] { Choose(); });
    connect(AvailableList, &QTreeWidget::itemDoubleClicked, this, [this] { Choose(); });
    connect(ChosenList, &QTreeWidget::itemDoubleClicked, this, [this] { EditChosenGlyph(); });
    connect(EditGlyphBtn, &QPushButton::clicked, this, [this] { EditChosenGlyph(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteChosen(); });
    connect(ClearBtn, &QPushButton::clicked, this, [this] { ClearChosen(); });
    connect(SortBtn, &QPushButton::clicked, this, [this] { Sort(); });
    connect(RecreateBtn, &QPushButton::clicked, this, [this] { Recreate(); });
    connect(RefreshBtn, &QPushButton::clicked, this, [this] { RefreshList(); });
    connect(BreakBtn, &QPushButton::clicked, this, [this] { BreakPressed = true; });
    connect(AvailableList, &QTreeWidget::currentItemChanged, this, [this] { UpdateControls(); });
    connect(ChosenList, &QTreeWidget::currentItemChanged, this, [this] { UpdateControls(); });
    connect(SortBy, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });

    timer_ = std::make_unique<QTimer>();
    connect(timer_.get(), &QTimer::timeout, this, [this] { UpdateControls(); });
    timer_->start(500);
    resize(760, 460);
}

TDD_AsteroidFind::~TDD_AsteroidFind() = default;

void TDD_AsteroidFind::FitColumns()
{
    const int available = std::max(0, AvailableList->width() - 32);
    AvailableList->setColumnWidth(0, available * 2 / 5);
    for (int c = 1; c <= 3; ++c)
        AvailableList->setColumnWidth(c, available / 5);
    const int chosen = std::max(0, ChosenList->width() - 32);
    ChosenList->setColumnWidth(0, chosen * 2 / 4);
    for (int c = 1; c <= 2; ++c)
        ChosenList->setColumnWidth(c, chosen / 4);
}

void TDD_AsteroidFind::resizeEvent(QResizeEvent* Event)
{
    platform::Form::resizeEvent(Event);
    FitColumns();
}

void TDD_AsteroidFind::LoadList()
{
    Available = ListFile.empty() ? std::vector<std::string>{} : ReadAsteroidList(ListFile);
    ShowAvailable();
    setWindowTitle(QStringLiteral("Asteroid List (%1 asteroids)").arg(Available.size()));
    UpdateControls();
}

void TDD_AsteroidFind::ShowAvailable()
{
    AvailableList->clear();
    const QColor numberBack(0x80, 0xD8, 0xFF), motionBack(0xBC, 0xBA, 0xFF), periodBack(0xFF, 0xFF, 0xB2);
    for (const std::string& line : Available) {
        const auto fields = AsteroidFields(line);
        auto* item = new QTreeWidgetItem(AvailableList);
        item->setText(0, Text(Field(fields, 0)));
        item->setText(1, Text(Field(fields, 1)));
        item->setText(2, Text(AsteroidValueCell(Field(fields, 2), " \xB0/d")));
        item->setText(3, Text(AsteroidValueCell(Field(fields, 3), " y")));
        // The library's colour values are 0x00BBGGRR: FFD880 is a light blue, FFBABC a pink, B2FFFF a
        // light yellow.
        item->setBackground(1, numberBack);
        item->setBackground(2, motionBack);
        item->setBackground(3, periodBack);
    }
}

void TDD_AsteroidFind::ShowChosen()
{
    const int row = Row(ChosenList);
    ChosenList->clear();
    QFont glyphFont = platform::WidgetFont(platform::kSymbolFontName);
    glyphFont.setBold(true);
    for (const std::string& entry : Chosen) {
        const auto fields = AsteroidFields(entry);
        auto* item = new QTreeWidgetItem(ChosenList);
        item->setText(0, Text(Field(fields, 0)));
        item->setText(1, Text(Field(fields, 1)));
        if (fields.size() > 4) {
            item->setText(2, GlyphDisplayText(fields[4]));
            item->setFont(2, glyphFont);
            item->setBackground(2, QColor(0xBC, 0xBA, 0xFF));
        }
    }
    SelectRow(ChosenList, std::min(row, static_cast<int>(Chosen.size()) - 1));
}

bool TDD_AsteroidFind::Scan(bool Refresh)
{
    if (!Sources.Name) return false;
    if (!platform::AskYesNo(ScanQuestion, "")) return false;
    BreakPressed = false;
    ProgressPanel->show();
    BreakBtn->show();
    AsteroidScanSources sources = Sources;
    const auto outer = Sources.Progress;
    sources.Progress = [this, outer](int Processed) {
        ProgressPanel->setText(QStringLiteral("%1 asteroids processed").arg(Processed));
        if (outer && !outer(Processed)) BreakPressed = true;
        QApplication::processEvents();
        return !BreakPressed;
    };
    std::vector<std::string> lines;
    if (Refresh) {
        lines = RefreshAsteroidLines(Available, sources);
    } else {
        Available.clear();
        AvailableList->clear();
        lines = ScanAsteroidLines(sources);
    }
    BreakBtn->hide();
    ProgressPanel->hide();
    try {
        if (ListFile.empty()) throw platform::FileError("The program folder is unknown");
        WriteAsteroidList(ListFile, lines);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(std::string("The asteroid list was not saved: ") + e.what());
        Available = lines;
        ShowAvailable();
        return true;
    }
    LoadList();
    return true;
}

void TDD_AsteroidFind::Recreate()
{
    Scan(false);
}

void TDD_AsteroidFind::RefreshList()
{
    Scan(true);
}

void TDD_AsteroidFind::Find()
{
    const int found = FindAsteroidLine(Available, platform::FromUnicode(FindEdit->text()),
                                       FindMode->currentIndex() != 1, Row(AvailableList));
    if (found >= 0) SelectRow(AvailableList, found);
}

void TDD_AsteroidFind::Choose()
{
    const int row = Row(AvailableList);
    if (row < 0 || row >= static_cast<int>(Available.size())) return;
    if (static_cast<int>(Chosen.size()) >= Limit) return;
    const std::string& line = Available[static_cast<std::size_t>(row)];
    for (const std::string& entry : Chosen)
        if (entry.rfind(line, 0) == 0) {
            platform::ShowMessage(AlreadyChosen);
            return;
        }
    Chosen.push_back(line + "@" + Glyph.Glyph);
    Glyph.Glyph = CutToCapacity(UpperCaseAscii(AsteroidFields(line)[0]), GlyphCapacity);
    ShowChosen();
    SelectRow(ChosenList, static_cast<int>(Chosen.size()) - 1);
    GlyphRecord edited = Glyph;
    if (!EditGlyph(edited)) {
        Chosen.pop_back();
        ShowChosen();
        UpdateControls();
        return;
    }
    Glyph = edited;
    std::string& entry = Chosen.back();
    const auto fields = AsteroidFields(entry);
    entry.clear();
    for (std::size_t i = 0; i < 4; ++i)
        entry += Field(fields, i) + "@";
    entry += Glyph.Glyph;
    ShowChosen();
    UpdateControls();
}

void TDD_AsteroidFind::EditChosenGlyph()
{
    const int row = Row(ChosenList);
    if (row < 0 || row >= static_cast<int>(Chosen.size())) return;
    std::string& entry = Chosen[static_cast<std::size_t>(row)];
    const auto fields = AsteroidFields(entry);
    GlyphRecord edited = Glyph;
    edited.Glyph = Field(fields, 4);
    if (!EditGlyph(edited)) return;
    Glyph = edited;
    entry.clear();
    for (std::size_t i = 0; i < 4; ++i)
        entry += Field(fields, i) + "@";
    entry += edited.Glyph;
    ShowChosen();
}

void TDD_AsteroidFind::DeleteChosen()
{
    const int row = Row(ChosenList);
    if (row < 0 || row >= static_cast<int>(Chosen.size())) return;
    Chosen.erase(Chosen.begin() + row);
    ShowChosen();
    UpdateControls();
}

void TDD_AsteroidFind::ClearChosen()
{
    Chosen.clear();
    ShowChosen();
    UpdateControls();
}

void TDD_AsteroidFind::Sort()
{
    if (SortBy->currentIndex() < 0) return;
    SortAsteroidLines(Available, static_cast<AsteroidSortKey>(SortBy->currentIndex()),
                      SortDirection->currentIndex() == 1);
    ShowAvailable();
}

void TDD_AsteroidFind::UpdateControls()
{
    const int count = static_cast<int>(Chosen.size());
    OKBtn->setEnabled(count > 0);
    ToChosenBtn->setEnabled(count < Limit);
    AvailableList->setEnabled(count < Limit);
    const bool selected = Row(ChosenList) >= 0;
    EditGlyphBtn->setEnabled(selected);
    DeleteBtn->setEnabled(selected);
    ClearBtn->setEnabled(count > 0);
    CountPanel->setText(QStringLiteral("%1 choosen %2 reserved").arg(count).arg(Limit - count));
    QPalette palette = CountPanel->palette();
    palette.setColor(QPalette::WindowText, count >= Limit ? Qt::red : Qt::black);
    CountPanel->setPalette(palette);
    SortDirection->setVisible(SortBy->currentIndex() != 0);
}

std::optional<std::vector<std::string>> OpenAsteroidList(int, int Limit, GlyphRecord& Glyph)
{
    TDD_AsteroidFind dialog;
    dialog.setFont(MainWindowQFont());
    dialog.Limit = Limit;
    dialog.Glyph = Glyph;
    dialog.LoadList();
    if (platform::RunModal(dialog) != platform::mrOk) return std::nullopt;
    Glyph = dialog.Glyph;
    return dialog.Chosen;
}

} // namespace qv
