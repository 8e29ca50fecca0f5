/*
 * Builds a form in which models are collected one at a time and then written out as one script.
 * AddModelClick copies the controls and the program-wide style into a TModel, and Models is the
 * list that counts: the list box is refilled from it, the timer enables OK from it, and
 * WriteScript passes it on with the description. The style is saved in the constructor and put
 * back in the destructor, so edits made through Spectrum Options last only as long as the window.
 * OpenSolutionMaker creates the window and shows it without blocking.
 */
#include "app/ui/solutions/solution_maker_window.hpp"

#include "app/style/style_files.hpp"
#include "app/ui/style/style_editor_window.hpp"
#include "core/lists/byte_set.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

using platform::FromUnicode;
using platform::Named;
using platform::ToUnicode;

namespace {

// The lowest byte is red, the next green, the third blue, so the default 0x0000FF becomes
// QColor(255, 0, 0), pure red; a higher byte is dropped.
QColor FromWindowsColor(unsigned C)
{
    return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
}

} // namespace

TWWQV_Make_QV::TWWQV_Make_QV(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("WWQV_Make_QV"));
    setWindowTitle(QStringLiteral("Solution Maker"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    // The window deletes itself when closed, so it must be created with new, and no pointer to it
    // may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(670, 590);
    savedStyle_ = CurrentAnalysisStyle;

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);

    // "Add Model"
    auto* addGroup = Named(new QGroupBox(QStringLiteral("Add Model"), this), "GroupBox1");
    auto* addLayout = new QVBoxLayout(addGroup);
    PageControl1 = Named(new QTabWidget(addGroup), "PageControl1");
    auto* spectrumPage = new QWidget;
    auto* spectrumLayout = new QVBoxLayout(spectrumPage);
    PanelSpectrum = Named(new QLabel(spectrumPage), "PanelSpectrum");
    PanelSpectrum->setAutoFillBackground(true);
    PanelSpectrum->setWordWrap(true);
    QPalette yellow = PanelSpectrum->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    PanelSpectrum->setPalette(yellow);
    ButtonSpectrumOptions =
        Named(new QPushButton(QStringLiteral("Spectrum Options"), spectrumPage), "BitBtnSpectrum");
    spectrumLayout->addWidget(PanelSpectrum, 1);
    spectrumLayout->addWidget(ButtonSpectrumOptions, 0, Qt::AlignLeft);
    PageControl1->addTab(spectrumPage, QStringLiteral("Spectrum Model"));

    auto* astroPage = new QWidget;
    auto* astroLayout = new QGridLayout(astroPage);
    ButtonAddFam = Named(new QPushButton(QStringLiteral("Add"), astroPage), "BitBtnAddFam");
    ButtonAddLibrary = Named(new QPushButton(QStringLiteral("Add"), astroPage), "BitBtnAddLib");
    // The FAM dialog and the model library window do not exist in this program.
    ButtonAddFam->setEnabled(false);
    ButtonAddLibrary->setEnabled(false);
    astroLayout->addWidget(ButtonAddFam, 0, 0);
    astroLayout->addWidget(new QLabel(QStringLiteral("Astro Cycles (FAM Model)"), astroPage), 0, 1);
    astroLayout->addWidget(ButtonAddLibrary, 1, 0);
    astroLayout->addWidget(new QLabel(QStringLiteral("Model from Library"), astroPage), 1, 1);
    ListBoxLibrary = Named(new QListWidget(astroPage), "ListBoxLibrary");
    astroLayout->addWidget(ListBoxLibrary, 2, 0, 1, 3);
    ButtonLibraryDelete = Named(new QPushButton(QStringLiteral("Delete"), astroPage), "BitBtnLibDelete");
    ButtonLibraryClear = Named(new QPushButton(QStringLiteral("Clear"), astroPage), "BitBtnLibClear");
    astroLayout->addWidget(ButtonLibraryDelete, 3, 0);
    astroLayout->addWidget(ButtonLibraryClear, 3, 1);
    CheckBoxEmbed =
        Named(new QCheckBox(QStringLiteral("Embede model from Library"), astroPage), "CheckBoxEmbed");
    CheckBoxEmbed->setChecked(true);
    astroLayout->addWidget(CheckBoxEmbed, 4, 0, 1, 3);
    auto* regime = new QHBoxLayout;
    SpinTrainingBars = platform::MakeSpin(astroPage, "SpinTrainingBars", 1, 1000000, 1000);
    SpinHiddenUnits = platform::MakeSpin(astroPage, "SpinHiddenUnits", 1, 10000, 32);
    regime->addWidget(new QLabel(QStringLiteral("Training Interval"), astroPage));
    regime->addWidget(SpinTrainingBars);
    regime->addWidget(new QLabel(QStringLiteral("Use Last %x Price Bars before LBC"), astroPage));
    regime->addWidget(new QLabel(QStringLiteral("Hidden Units"), astroPage));
    regime->addWidget(SpinHiddenUnits);
    astroLayout->addLayout(regime, 5, 0, 1, 3);
    PageControl1->addTab(astroPage, QStringLiteral("Astronomical Cycles and Models from Library"));
    addLayout->addWidget(PageControl1, 1);

    auto* modelRow = new QHBoxLayout;
    EditHeader = Named(new QLineEdit(QStringLiteral("Model"), addGroup), "EditHeader");
    EditHeader->setMaxLength(255);
    SpinSteps = platform::MakeSpin(addGroup, "SpinSteps", 1000, 1000000, 15000);
    ShapeColor = Named(new QFrame(addGroup), "ShapeColor");
    ShapeColor->setFixedSize(24, 20);
    ShapeColor->setAutoFillBackground(true);
    ButtonColor = Named(new QPushButton(QStringLiteral("Color"), addGroup), "BitBtnColor");
    modelRow->addWidget(new QLabel(QStringLiteral("Header"), addGroup));
    modelRow->addWidget(EditHeader, 1);
    modelRow->addWidget(new QLabel(QStringLiteral("Train"), addGroup));
    modelRow->addWidget(SpinSteps);
    modelRow->addWidget(new QLabel(QStringLiteral("steps"), addGroup));
    modelRow->addWidget(ShapeColor);
    modelRow->addWidget(ButtonColor);
    addLayout->addLayout(modelRow);
    ButtonAddModel =
        Named(new QPushButton(QStringLiteral("Add Model to Solution"), addGroup), "BitBtnAddModel");
    addLayout->addWidget(ButtonAddModel);
    left->addWidget(addGroup, 1);

    // "Models in Solution"
    auto* modelsGroup = Named(new QGroupBox(QStringLiteral("Models in Solution"), this), "GroupBox2");
    auto* modelsLayout = new QGridLayout(modelsGroup);
    ListBoxModels = Named(new QListWidget(modelsGroup), "ListBoxModels");
    ButtonModelDelete = Named(new QPushButton(QStringLiteral("Delete"), modelsGroup), "BitBtnModelDelete");
    ButtonModelClear = Named(new QPushButton(QStringLiteral("Clear"), modelsGroup), "BitBtnModelClear");
    modelsLayout->addWidget(ListBoxModels, 0, 0, 1, 2);
    modelsLayout->addWidget(ButtonModelDelete, 1, 0);
    modelsLayout->addWidget(ButtonModelClear, 1, 1);
    auto* descriptionGroup =
        Named(new QGroupBox(QStringLiteral("Solution's Description"), modelsGroup), "GroupBoxDescription");
    auto* descriptionLayout = new QVBoxLayout(descriptionGroup);
    PageControlDescription = Named(new QTabWidget(descriptionGroup), "PageControl2");
    Memo1 = Named(new QPlainTextEdit, "Memo1");
    PageControlDescription->addTab(Memo1, QStringLiteral("from Memo"));
    auto* htmPage = new QWidget;
    auto* htmLayout = new QVBoxLayout(htmPage);
    auto* htmButtons = new QHBoxLayout;
    ButtonOpenHtm = Named(new QPushButton(QStringLiteral("Open"), htmPage), "BitBtnOpenHtm");
    ButtonClearHtm = Named(new QPushButton(QStringLiteral("Clear"), htmPage), "BitBtnClearHtm");
    htmButtons->addWidget(ButtonOpenHtm);
    htmButtons->addWidget(ButtonClearHtm);
    htmButtons->addStretch(1);
    htmLayout->addLayout(htmButtons);
    WebBrowser1 = Named(new QTextBrowser(htmPage), "WebBrowser1");
    // Clicking a link in the preview must not load another page, or the view would no longer show
    // the file named in HtmFile.
    WebBrowser1->setOpenLinks(false);
    htmLayout->addWidget(WebBrowser1, 1);
    PageControlDescription->addTab(htmPage, QStringLiteral("from HTM file"));
    descriptionLayout->addWidget(PageControlDescription);
    modelsLayout->addWidget(descriptionGroup, 2, 0, 1, 2);
    left->addWidget(modelsGroup, 1);

    auto* right = new QVBoxLayout;
    BitBtnOK = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtnOK");
    BitBtnCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtnCancel");
    BitBtnOK->setEnabled(false);
    right->addWidget(BitBtnOK);
    right->addWidget(BitBtnCancel);
    right->addStretch(1);
    top->addLayout(right);

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);

    connect(ButtonSpectrumOptions, &QPushButton::clicked, this, [this] { SpectrumOptionsClick(); });
    connect(ButtonLibraryDelete, &QPushButton::clicked, this, [this] { LibraryDeleteClick(); });
    connect(ButtonLibraryClear, &QPushButton::clicked, this, [this] { LibraryClearClick(); });
    connect(ButtonColor, &QPushButton::clicked, this, [this] { ColorClick(); });
    connect(ButtonAddModel, &QPushButton::clicked, this, [this] { AddModelClick(); });
    connect(ButtonModelDelete, &QPushButton::clicked, this, [this] { ModelDeleteClick(); });
    connect(ButtonModelClear, &QPushButton::clicked, this, [this] { ModelClearClick(); });
    connect(ButtonOpenHtm, &QPushButton::clicked, this, [this] { OpenHtmClick(); });
    connect(ButtonClearHtm, &QPushButton::clicked, this, [this] { ClearHtmClick(); });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    QPalette swatch = ShapeColor->palette();
    swatch.setColor(QPalette::Window, FromWindowsColor(Color));
    ShapeColor->setPalette(swatch);
    ShowSpectrumOptions();
}

// Runs after OK and Cancel alike. The whole style is overwritten, so a change made elsewhere while
// the window was open is undone too; models already added are not affected, as each carries its
// own copy.
TWWQV_Make_QV::~TWWQV_Make_QV()
{
    CurrentAnalysisStyle = savedStyle_;
}

void TWWQV_Make_QV::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    ShowSpectrumOptions();
}

void TWWQV_Make_QV::ShowSpectrumOptions()
{
    PanelSpectrum->setText(ToUnicode(SpectrumCalcOptionsCaption(CurrentAnalysisStyle.FixedCycles)));
}

// Opens the style editor with only its spectrum page. The editor's result is not needed, because
// the caption is read afresh from the program-wide style, which stays as it was after a plain
// Cancel.
void TWWQV_Make_QV::SpectrumOptionsClick()
{
    EditAnalysisStyle(FindDynamic, MakeByteSet({2}), false);
    ShowSpectrumOptions();
}

void TWWQV_Make_QV::LibraryDeleteClick()
{
    // takeItem hands the item over to the caller, hence the delete. With no row selected the row
    // is -1, takeItem returns null and deleting null does nothing.
    delete ListBoxLibrary->takeItem(ListBoxLibrary->currentRow());
}

void TWWQV_Make_QV::LibraryClearClick()
{
    ListBoxLibrary->clear();
}

void TWWQV_Make_QV::ColorClick()
{
    // Color and the swatch change together, since AddModelClick reads Color and not the widget.
    if (const auto chosen = platform::ChooseColor(Color)) {
        Color = *chosen;
        QPalette swatch = ShapeColor->palette();
        swatch.setColor(QPalette::Window, FromWindowsColor(Color));
        ShapeColor->setPalette(swatch);
    }
}

void TWWQV_Make_QV::AddModelClick()
{
    TModel model;
    // The tab index is stored as the kind: 0 for the spectrum page, 1 for the astro page. The
    // order of the addTab calls in the constructor must therefore stay as it is.
    model.Kind = static_cast<std::uint8_t>(PageControl1->currentIndex());
    // A copy, so that a later visit to Spectrum Options affects the models added afterwards and
    // not this one.
    model.Style = CurrentAnalysisStyle;
    model.Header = FromUnicode(EditHeader->text()).substr(0, 255);
    model.Color = Color;
    model.Steps = SpinSteps->value();
    // Only the second page has these inputs; a spectrum model leaves TModel's own defaults in
    // them. The library lines are copied, so the list box can be cleared for the next model
    // without changing this one.
    if (model.Kind == 1) {
        model.TrainingBars = SpinTrainingBars->value();
        model.HiddenUnits = SpinHiddenUnits->value();
        for (int i = 0; i < ListBoxLibrary->count(); ++i)
            model.Lines.push_back(FromUnicode(ListBoxLibrary->item(i)->text()));
    }
    Models.push_back(std::move(model));
    RefillModels();
}

// Rebuilds the box from Models so that row i is Models[i], which ModelDeleteClick depends on.
// Clearing the box also drops the selection.
void TWWQV_Make_QV::RefillModels()
{
    ListBoxModels->clear();
    for (const TModel& model : Models)
        ListBoxModels->addItem(ToUnicode(SolutionModelListLine(model)));
}

void TWWQV_Make_QV::ModelDeleteClick()
{
    const int row = ListBoxModels->currentRow();
    // The row is -1 when nothing is selected. Otherwise erasing shifts the later models down: with
    // three models, deleting row 1 moves the third to index 1.
    if (row < 0 || row >= static_cast<int>(Models.size())) return;
    Models.erase(Models.begin() + row);
    RefillModels();
}

void TWWQV_Make_QV::ModelClearClick()
{
    Models.clear();
    RefillModels();
}

void TWWQV_Make_QV::OpenHtmClick()
{
    platform::FileDialogOptions options;
    options.filter = "HTML File|*.htm";
    const auto file = platform::OpenFileName(options);
    if (!file) return;
    HtmFile = *file;
    WebBrowser1->setSource(QUrl::fromLocalFile(ToUnicode(HtmFile)));
}

void TWWQV_Make_QV::ClearHtmClick()
{
    // Path and preview are cleared together, because Description works from the path and not from
    // the displayed page.
    HtmFile.clear();
    WebBrowser1->setHtml(QString());
}

// The button follows the list by polling, so it can lag by about half a second; OKClick therefore
// tests the list itself.
void TWWQV_Make_QV::Timer1Timer()
{
    BitBtnOK->setEnabled(!Models.empty());
}

std::string TWWQV_Make_QV::Description() const
{
    // The selected tab decides the source, and text left on the other tab is ignored.
    if (PageControlDescription->currentIndex() == 1) return SolutionDescriptionFromHtmFile(HtmFile);
    std::vector<std::string> lines;
    const QStringList memo = Memo1->toPlainText().split(QLatin1Char('\n'));
    // Splitting an empty text still yields one empty string, so without this test an empty memo
    // would count as one blank line. Blank lines inside the text are kept: "a", an empty line and
    // "b" give three lines.
    if (!Memo1->toPlainText().isEmpty())
        for (const QString& line : memo)
            lines.push_back(FromUnicode(line));
    return SolutionDescriptionFromMemo(lines);
}

bool TWWQV_Make_QV::WriteScript(const std::string& ChosenName)
{
    try {
        // The qualification is needed because the member of the same name hides the free function.
        // Description is evaluated inside the try as well, so an exception from it ends in the
        // same message.
        qv::WriteScript(ChosenName, Models, Description(), CheckBoxEmbed->isChecked());
        return true;
    } catch (const std::exception& error) {
        platform::ShowMessage(error.what());
        return false;
    }
}

void TWWQV_Make_QV::OKClick()
{
    if (Models.empty()) return;
    platform::FileDialogOptions options;
    options.filter = "Quorvanes|*.qv";
    options.initialDir = SolutionsFolder();
    const auto chosen = platform::SaveFileName(options);
    if (!chosen) return;
    std::error_code ec;
    // The existence test uses the name that SolutionScriptFileName derives, not the one picked in
    // the dialog.
    const std::filesystem::path target = ProgramPath(SolutionScriptFileName(*chosen));
    if (std::filesystem::exists(target, ec) &&
        !platform::AskYesNo(target.filename().string() + " already exists.\nDo you want to replace it?"))
        return;
    // On failure the window stays open with its models, so another name can be tried.
    if (WriteScript(*chosen)) close();
}

// The returned pointer is valid only until the window closes. Both data pointers are stored, not
// owned, so what they point to must live as long as the window uses it.
TWWQV_Make_QV* OpenSolutionMaker(TFindDynamic* FindDynamic, TPredictorProfile* LbcProfile, const QFont& Font)
{
    auto* window = new TWWQV_Make_QV;
    window->FindDynamic = FindDynamic;
    window->LbcProfile = LbcProfile;
    window->setFont(Font);
    // Centres the window on the free area of its screen: 670 by 590 pixels on an area of 1920 by
    // 1040 starting at 0,0 puts the corner at 959 - 334 = 625 and 519 - 294 = 225.
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    return window;
}

} // namespace qv
