/*
 * Builds the window in which a network's list of input events is put together, and runs it modally
 * on a working copy. Its buttons hand that copy to a generator, or collect events in a local list
 * first, and nearly all changes then go through CommonTail, which makes sure of the plain numeric
 * event and redraws the list box. A 500 ms timer keeps the buttons and the count in step with the
 * list and the selection. ExecuteInputsMaster sets the series, the profile and the copy before
 * showing the window, and carries the result back only after OK.
 */
#include "models/neural/ui/inputsmaster/inputs_master_window.hpp"

#include "core/lists/byte_set.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/run_options.hpp"
#include "core/text/char_set.hpp"
#include "core/text/short_text.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/shared/event_batch_dialogs.hpp"
#include "events/models/events_clipboard.hpp"
#include "events/models/iter_request.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/ui/generators/autoregression_dialog.hpp"
#include "models/neural/ui/generators/divisors_dialog.hpp"
#include "models/neural/ui/generators/natural_cycles_dialog.hpp"
#include "models/neural/ui/generators/price_bar_dialog.hpp"
#include "models/neural/ui/generators/standard_library_dialog.hpp"
#include "models/neural/ui/generators/wavelet_dialog.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/shell_services.hpp"

#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

// The values every generator's single definitions take: no name, weight 1, orb and shift not yet
// suboptimised, the orb figure's sharpness.
void AppendDefinitions(const TEvList& Source, TEvList& Target)
{
    // Only the event is taken from the source item; the name, weight and orb values that the item
    // held there are not passed on.
    for (const auto& item : Source.ItemList())
        Target.AddEvent(item->Event, "", 1.0, 1e10, 1e10, DefaultItemSharpness);
}

std::string LibFolder()
{
    return ProgramPath("Lib").string();
}

// BarPeriod is held in Julian centuries of 36525 days, so a BarPeriod of 1/36525 gives 1.0, one
// day. Without a series the bars count as daily.
double BarDaysOf(const TFindDynamic* Series)
{
    return Series ? Series->TimeSet.BarPeriod * 36525.0 : 1.0;
}

} // namespace

InputsMasterHooks& InputsMaster()
{
    // One shared instance, made at the first call. A routine has to be stored here before the
    // window is made, because the constructor reads it once to enable SpeedButton13.
    static InputsMasterHooks hooks;
    return hooks;
}

// AstroSeries, Profile and Inputs are filled in by the caller after construction, so nothing here
// may rely on them; the list box gets its lines in showEvent.
TTQV_NN_Inputs::TTQV_NN_Inputs(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("TQV_NN_Inputs"));
    setWindowTitle(QString::fromLatin1(InputsMasterCaption));

    ListEvents = Named(new QListWidget(this), "ListBox1");
    ListEvents->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list lines are turned into symbol text, and RefillList measures them with this same
    // font, so the font has to be set before the first refill.
    QFont symbols(QString::fromLatin1(platform::kSymbolDrawingFamily));
    ListEvents->setFont(symbols);
    LabelCount = Named(new QLabel(this), "PanelCount");

    SpeedButton1 = platform::MakeButton(this, "SpeedButton1", "Open");
    SpeedButton2 = platform::MakeButton(this, "SpeedButton2", "Save");
    SaveMenu = new QMenu(this);
    QAction* saveHyp = SaveMenu->addAction(QStringLiteral("Save as Events File (*.hyp)"));
    QAction* saveHpp = SaveMenu->addAction(QStringLiteral("Save as PROTECTED Events File (*.hpp)"));
    SpeedButton3 = platform::MakeButton(this, "SpeedButton3", "Delete");
    SpeedButton4 = platform::MakeButton(this, "SpeedButton4", "Del. All");
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "from Cl.", "from Events Clipboard");
    SpeedButtonClip = platform::MakeButton(this, "SpeedButtonClip", "cl->");

    SpeedButton5 = platform::MakeButton(this, "SpeedButton5", "Standard Models Library");
    SpeedButton13 = platform::MakeButton(this, "SpeedButton13", "Extract Cycles from Spectrum");
    SpeedButton14 = platform::MakeButton(this, "SpeedButton14", "Natural Cycles");

    GroupAstrology = Named(new QGroupBox(QStringLiteral("Astrology"), this), "GroupBoxAstrology");
    SpeedButton6 = platform::MakeButton(GroupAstrology, "SpeedButton6", "Astrology");
    auto* astroLayout = new QVBoxLayout(GroupAstrology);
    astroLayout->addWidget(SpeedButton6);
    SpeedButton7 = platform::MakeButton(this, "SpeedButton7", "Astronomical Cycles (FAM Model)");
    BitBtn7 = platform::MakeButton(this, "BitBtn7", "FAM Detailed");

    GroupPriceRelated = Named(
        new QGroupBox(QStringLiteral("Price related events (Fuzzy Logic + OONN) "), this), "GroupBoxPrice");
    SpeedButton9 = platform::MakeButton(GroupPriceRelated, "SpeedButton9", "Autoregression");
    SpeedButton10 = platform::MakeButton(GroupPriceRelated, "SpeedButton10", "Price Bar Proportions");
    BitBtn5 = platform::MakeButton(GroupPriceRelated, "BitBtn5", "", "Fractal Dynamic");
    BitBtn6 = platform::MakeButton(GroupPriceRelated, "BitBtn6", "", "Regular Wavelet");
    BitBtn5->setText(QStringLiteral("Fractal Dynamic"));
    BitBtn6->setText(QStringLiteral("Regular Wavelet"));
    SpeedButton17 = platform::MakeButton(GroupPriceRelated, "SpeedButton17", "Price Bar Structure");
    SpeedButton18 = platform::MakeButton(GroupPriceRelated, "SpeedButton18", "", "Price Bar Structure");
    SpeedButton18->setText(QStringLiteral("\u2590"));
    auto* priceLayout = new QGridLayout(GroupPriceRelated);
    priceLayout->addWidget(SpeedButton9, 0, 0);
    priceLayout->addWidget(SpeedButton10, 0, 1);
    priceLayout->addWidget(BitBtn5, 1, 0);
    priceLayout->addWidget(BitBtn6, 1, 1);
    priceLayout->addWidget(SpeedButton17, 2, 0);
    priceLayout->addWidget(SpeedButton18, 2, 1);

    BitBtn4 = platform::MakeButton(this, "BitBtn4", "Fundamentals");
    BitBtn4->setEnabled(false);
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "OK");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Cancel");

    auto* top = new QHBoxLayout;
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, BitBtn3, SpeedButtonClip})
        top->addWidget(b);
    top->addWidget(LabelCount);
    auto* categories = new QVBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton5, SpeedButton13, SpeedButton14, GroupAstrology,
                                         SpeedButton7, BitBtn7, GroupPriceRelated, BitBtn4})
        categories->addWidget(w);
    // The stretch takes up the spare height, so the category buttons stay together at the top when
    // some of them are hidden.
    categories->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(ListEvents, 1);
    middle->addLayout(categories);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // The astrology buttons are decided once, when the window is made.
    const bool astrology = HasProgramFeature(AstronomyFeatureMember);
    GroupAstrology->setVisible(astrology);
    SpeedButton7->setVisible(astrology);
    BitBtn7->setVisible(astrology);
    // An empty std::function converts to false, which greys the button. This is decided once: a
    // routine installed while the window exists does not enable its button.
    SpeedButton7->setEnabled(static_cast<bool>(EventBatchDialogs().ExecuteFAMDialog));
    SpeedButton13->setEnabled(static_cast<bool>(InputsMaster().ExtractSpectrumCycles));

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { OpenClick(); });
    // popup returns at once; the saving itself starts from the two menu actions connected below.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SaveMenu->popup(QCursor::pos()); });
    connect(saveHyp, &QAction::triggered, this, [this] { SaveAs(false); });
    connect(saveHpp, &QAction::triggered, this, [this] { SaveAs(true); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { DeleteAllClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { FromClipboardClick(); });
    connect(SpeedButtonClip, &QPushButton::clicked, this, [this] { CopyAsTextClick(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { LibraryClick(); });
    connect(SpeedButton13, &QPushButton::clicked, this, [this] { SpectrumClick(); });
    connect(SpeedButton14, &QPushButton::clicked, this, [this] { NaturalCyclesClick(); });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { FAMClick(); });
    // Both buttons share one handler; the flag decides whether the iterator is given the detailed
    // event kind.
    connect(BitBtn7, &QPushButton::clicked, this, [this] { IteratorClick(true); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { IteratorClick(false); });
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { AutoregressionClick(); });
    connect(SpeedButton10, &QPushButton::clicked, this, [this] { PriceBarClick(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { DivisorsClick(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { WaveletClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });

    // No signal of the list box is connected, so "Delete" follows a changed selection only through
    // this timer, up to half a second later. The direct call below sets the right state before the
    // first tick.
    timer_ = new QTimer(this);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, [this] { RefreshControls(); });
    timer_->start();
    RefreshControls();
}

TTQV_NN_Inputs::~TTQV_NN_Inputs() = default;

// The working copy is assigned between construction and showing, so this is the first point at
// which the list box can show it.
void TTQV_NN_Inputs::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    RefillList();
    ApplyShowRules();
}

// BitBtn6 sits inside GroupPriceRelated, so it is seen only when both the group's feature and
// FuzzyAccessFlag allow it.
void TTQV_NN_Inputs::ApplyShowRules()
{
    SpeedButton13->setVisible(HasProgramFeature(0));
    GroupPriceRelated->setVisible(HasProgramFeature(2));
    BitBtn6->setVisible(FuzzyAccessFlag);
}

// Rebuilds all the rows, which drops the selection. The row numbers later serve as item indices in
// DeleteClick, so FillStrings has to give one line per item in list order.
void TTQV_NN_Inputs::RefillList()
{
    std::vector<std::string> lines;
    Inputs.FillStrings(lines, InputsListMode);
    ListEvents->clear();
    const QFontMetrics metrics(ListEvents->font());
    for (const std::string& line : lines)
        ListEvents->addItem(platform::SymbolText(line, &metrics));
    RefreshControls();
}

// The event is made sure of before the refill; in the other order the list box would not show one
// that had just been added.
void TTQV_NN_Inputs::CommonTail()
{
    Inputs.EnsurePlainNumericEvent();
    RefillList();
}

// Runs twice a second, so it only reads the list and sets widget states; it must not change the
// list or rebuild the rows.
void TTQV_NN_Inputs::RefreshControls()
{
    SpeedButton3->setEnabled(!ListEvents->selectedItems().isEmpty());
    SpeedButton4->setEnabled(Inputs.Count() > 0);
    LabelCount->setText(QString::number(Inputs.Count()));
    // With 5 events and Protected set, "Del. All" is enabled but "Save" is not.
    SpeedButton2->setEnabled(Inputs.Count() > 0 && !Inputs.Protected);
}

// Walks the rows from the top, so the zero-based indices come out ascending and without
// duplicates, whatever order the user selected them in: rows 1 and 3 give {1, 3}.
std::vector<std::int32_t> TTQV_NN_Inputs::SelectedIndices() const
{
    std::vector<std::int32_t> indices;
    for (int i = 0; i < ListEvents->count(); ++i)
        if (ListEvents->item(i)->isSelected()) indices.push_back(i);
    return indices;
}

void TTQV_NN_Inputs::OpenClick()
{
    platform::FileDialogOptions options;
    options.filter = "Events File|*.HYP;*.hyp";
    options.initialDir = LibFolder();
    const auto chosen = platform::OpenFileName(options);
    // A cancelled file dialog returns before Clear, so the present list survives.
    if (!chosen) return;
    Inputs.Clear();
    Inputs.LoadFromFile(*chosen, "", 0);
    CommonTail();
}

// Both choices of the save menu end here; the flag sets the filter, the extension and whether the
// list is marked protected while it is written.
void TTQV_NN_Inputs::SaveAs(bool ProtectedFile)
{
    platform::FileDialogOptions options;
    options.filter = ProtectedFile ? "Protected Events File|*.HPP;*.hpp" : "Events File|*.HYP;*.hyp";
    options.initialDir = LibFolder();
    const auto chosen = platform::SaveFileName(options);
    if (!chosen) return;
    // The header loses its characters with codes 0 to 31, so "A", a tab and "B" become "AB". It is
    // stored in the working list and stays there after the save.
    QInputDialog input(this);
    input.setWindowTitle(QStringLiteral("Type Model Header"));
    input.setLabelText(QStringLiteral("Header"));
    input.setTextValue(QString());
    // A cancelled box writes an empty header.
    Inputs.Header = platform::RunModal(input) == platform::mrOk
                        ? RemoveCharsAnsi(platform::A(input.textValue()), CharRangeSet(0, 31))
                        : std::string();
    // The extension is forced to match the chosen form whatever was typed: "model.txt" is written
    // as "model.HYP", or as "model.HPP" for the protected form.
    const std::string file =
        std::filesystem::path(*chosen).replace_extension(ProtectedFile ? ".HPP" : ".HYP").string();
    // The flag is raised only for the write, so that SaveToFile sees it, and then put back.
    // Without that, saving a protected file would also lock the working list and disable "Save".
    const bool wasProtected = Inputs.Protected;
    if (ProtectedFile) Inputs.Protected = true;
    Inputs.SaveToFile(file, "");
    Inputs.Protected = wasProtected;
    RefreshControls();
}

// If the plain numeric event was among the deleted rows, CommonTail sees to it that the list has
// one again.
void TTQV_NN_Inputs::DeleteClick()
{
    Inputs.DeleteItems(SelectedIndices());
    CommonTail();
}

// Calls RefillList and not CommonTail, so the list really stays empty here; the plain numeric
// event comes back with the next change or with OK. An emptied list has nothing left to protect,
// so the flag goes too.
void TTQV_NN_Inputs::DeleteAllClick()
{
    Inputs.Clear();
    Inputs.Protected = false;
    RefillList();
}

void TTQV_NN_Inputs::FromClipboardClick()
{
    EventsClipboardPaste(Inputs);
    CommonTail();
}

// Only reads the list, so no CommonTail follows and the selection is kept.
void TTQV_NN_Inputs::CopyAsTextClick()
{
    // The whole text, whatever its length.
    std::string text;
    Inputs.ModelToText("", text);
    platform::SetClipboardText(text);
}

// A result of 0 skips the tail, so the rows are not rebuilt and the selection is kept.
void TTQV_NN_Inputs::LibraryClick()
{
    // The dialog empties the list itself for "Replace Events"; a cancelled one leaves it untouched.
    if (ExecuteStandardModelsLibrary(Inputs) > 0) CommonTail();
}

void TTQV_NN_Inputs::SpectrumClick()
{
    const auto& extract = InputsMaster().ExtractSpectrumCycles;
    // Calling an empty std::function would throw, so the routine is tested here as well as in the
    // constructor.
    if (!extract) return;
    // The cycles are gathered in a list of their own; if the routine gives false, the working list
    // has not been touched.
    TEvList cycles;
    if (!extract(AstroSeries, Profile, cycles)) return;
    Inputs.AppendList(cycles);
    CommonTail();
}

void TTQV_NN_Inputs::NaturalCyclesClick()
{
    // The second argument is true only for a loaded series with intraday bars; the && keeps a null
    // series from being read.
    ExecuteNaturalCycleInputs(Inputs, AstroSeries && AstroSeries->TimeSet.IsIntraday());
    CommonTail();
}

void TTQV_NN_Inputs::FAMClick()
{
    const auto& fam = EventBatchDialogs().ExecuteFAMDialog;
    if (fam) {
        // The dialog fills a separate model, of which only the events are taken over, with default
        // weight, orb and shift.
        TEvList model;
        std::int32_t addToList = -1; // no "Add To List" from here
        if (fam(AstroSeries, Profile, model, addToList, nullptr)) AppendDefinitions(model, Inputs);
        // Protection only ever spreads here: a protected model makes the whole working list
        // protected, and an unprotected one does not lift a flag already set.
        Inputs.Protected = Inputs.Protected || model.Protected;
    }
    CommonTail();
}

void TTQV_NN_Inputs::IteratorClick(bool FAMDetailed)
{
    TEvList produced;
    TIterRequest request;
    InitIterRequest(request);
    // Set after InitIterRequest, which would otherwise be free to overwrite it.
    request.Copies = 1;
    // "FAM Detailed" passes a set holding only kind 8; the plain "Astrology" button passes an
    // empty set.
    const TByteSet kinds = FAMDetailed ? MakeByteSet({FAMDetailedEventKind}) : TByteSet{};
    const bool ok = RunCriteriaIteratorHook(font(), produced, AstroSeries, false, false, &request, kinds);
    if (ok && produced.Count() > 0) AppendDefinitions(produced, Inputs);
    CommonTail();
}

// Like the price bar, divisor and wavelet handlers below, this hands the working list itself to
// the generator and runs the tail whatever the outcome.
void TTQV_NN_Inputs::AutoregressionClick()
{
    ExecuteAutoregressionInputs(Inputs);
    CommonTail();
}

void TTQV_NN_Inputs::PriceBarClick()
{
    GeneratePriceBarInputs(Inputs);
    CommonTail();
}

void TTQV_NN_Inputs::DivisorsClick()
{
    // Without a series the position passed is 0.
    ExecuteDivisorInputs(Inputs, AstroSeries ? AstroSeries->TimeSet.MaxIntradayPosition() : 0);
    CommonTail();
}

void TTQV_NN_Inputs::WaveletClick()
{
    // The number of events added is not needed, since the tail runs in either case.
    ExecuteRegularWavelet(Inputs, BarDaysOf(AstroSeries));
    CommonTail();
}

// Makes sure of the plain numeric event once more, because the list may have been left empty by
// "Del. All" or never changed since the window opened.
void TTQV_NN_Inputs::OkClick()
{
    Inputs.EnsurePlainNumericEvent();
    SetModalResult(platform::mrOk);
}

bool ExecuteInputsMaster(TEvList& ModelInputs, std::unique_ptr<TInputs>& Inputs, int SubOptimizationMode,
                         TFindDynamic* Series, TPredictorProfile* Profile)
{
    auto window = std::make_unique<TTQV_NN_Inputs>();
    window->setFont(MainWindowQFont());
    PlaceControlAtCursor(window.get(), true, true);
    window->AstroSeries = Series;
    window->Profile = Profile;
    // Has to come before RunModal, because showing the window fills the list box from this copy.
    window->Inputs.Assign(ModelInputs);
    if (platform::RunModal(*window) != platform::mrOk) return false;
    // The order matters: the orb fields are set on the model's list before the new TInputs is
    // built from it. Assigning the unique_ptr destroys the previous input set, so plain pointers
    // to it must not be used afterwards. SubOptimizationMode 2 passes false, any other value true.
    ModelInputs.Assign(window->Inputs);
    ModelInputs.SetOrbFields(1);
    Inputs = std::make_unique<TInputs>(ModelInputs, SubOptimizationMode != 2);
    return true;
}

} // namespace qv
