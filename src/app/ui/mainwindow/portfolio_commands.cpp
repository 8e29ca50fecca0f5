// The main window's "Portfolio" page: portfolio runs and their report, the Portfolio Maker and
// Options windows, the data list; the view and picture helpers of the runs; and the answer to a
// request for a neural net on a target (message 1402).
#include "app/lbc/predictor_profile.hpp"
#include "app/mainchart/main_chart.hpp"
#include "app/nntarget/nn_target.hpp"
#include "app/portfolio/portfolio_run.hpp"
#include "app/scripts/script_runner.hpp"
#include "app/style/style_files.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/portfolio/portfolio_windows.hpp"
#include "core/pictures/picture_files.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/portfolio/portfolio.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/file_error.hpp"
#include "platform/local_clock.hpp"
#include "platform/pending_events.hpp"
#include "platform/private_temp_file.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

namespace qv {

namespace {

// Runs a portfolio from a definitions file, keeps its options and data list, and supplies the
// steps that a run needs from the main window. RunPortfolio directs the run and calls back into
// MainWindowRunHost, which passes the work on to the main window's methods, the session and the
// script runner. The host keeps a copy of the analysis style between steps, while the options and
// the data list are program-wide objects shared with the dialogs. Pictures and view ranges are
// made by form methods that the host reaches through its interface.
constexpr const char* PriceDataListFilter = "Price Data List|*.pdl";

// The open and save dialogs of the data list and the dialog for portfolio definitions all start in
// this folder.
std::string PortfolioDataFolder()
{
    return ProgramPath(ProgramFolder("Portfolio_Data")).string();
}

// The open and save dialogs of the data list.
platform::FileDialogOptions DataListDialog()
{
    platform::FileDialogOptions dialog;
    dialog.filter = PriceDataListFilter;
    dialog.initialDir = PortfolioDataFolder();
    return dialog;
}

// The moment's full text in the history's zone, with the zone's name and offset.
std::string FullMomentText(const TTime_Set& History, double T)
{
    return History.DateTimeTextFull(1, false, true, false, true, T);
}

// The main window's side of a portfolio run.
class MainWindowRunHost : public PortfolioRunHost
{
public:
    // Both are kept as references, so the session and the main window must outlive the host.
    // BitBtnPorfolioNew creates it as a local object for one run.
    MainWindowRunHost(TAnalysisSession& Session, TMainWindowSteps& Main) : session_(Session), main_(Main) {}

    void WriteTarget(const TIndicatorDescriptor& Target) override
    {
        try {
            WriteScenarioTarget(Target);
        } catch (const platform::FileError&) {
            // The scenario then reads the target it had.
        }
        // Runs after a failed write too, so the data held from the step before is let go in either
        // case.
        session_.ReleaseData(1);
    }
    // The second parameter is not used; the history is chosen by the security's text alone.
    bool LoadSecurity(const std::string& Security, int) override
    {
        return main_.LoadPortfolioPriceHistory(Security);
    }
    // Saves a full copy of the program-wide style. It has to come before RestoreStyle, which would
    // otherwise put back a default style, and before LoadStyle, which overwrites the current one.
    void KeepStyle() override { kept_ = CurrentAnalysisStyle; }
    void RestoreStyle() override { CurrentAnalysisStyle = kept_; }
    void LoadStyle(const std::string& StyleFile) override { LoadStyleFile(CurrentAnalysisStyle, StyleFile); }
    void SetLbcAtLastBar() override { main_.SetLbcAtLastBar(); }
    void ViewLastBars(int Bars) override { main_.ViewLastBars(Bars); }
    bool Calculate() override
    {
        main_.Calculate();
        // The calculation reports through the session, so success is read from the table's mark:
        // false tells the run that there is no computed table to go on with.
        return session_.FindDynamic->TableComputed;
    }
    void PlaceLbcForVerifying(bool ForecastMode) override
    {
        // Without an LBC profile there is nothing to place and the step is passed over.
        if (session_.LbcProfile)
            session_.LbcProfile->PlaceLBCForVerifying(MinimumTestBars, ForecastMode ? 1 : 0, 10);
    }
    // The runner writes no text output of its own yet: the output file stays as the run left it.
    bool RunScript(const std::string& ScriptFile, const std::string&, bool FinalForecast) override
    {
        RunSolutionScript(ScriptFile, ByteSetRange(0, 100), -1, FinalForecast);
        // True means that the script was broken off, the opposite sense to Calculate and
        // SavePicture, where true means success.
        return ScriptRun().ScriptBreak;
    }
    // The third parameter is not used; SaveMainChartPicture takes the JPEG quality from
    // PortfolioRunOptions itself.
    bool SavePicture(int Width, int Height, int, const std::string& FileName) override
    {
        return main_.SaveMainChartPicture(Width, Height, FileName);
    }
    std::string LbcText() override
    {
        // Without a profile the text is empty, so a report can be written without an LBC.
        return session_.LbcProfile
                   ? FullMomentText(session_.FindDynamic->TimeSet, session_.LbcProfile->GetLBC())
                   : "";
    }
    std::string HorizonEndText() override
    {
        return FullMomentText(session_.FindDynamic->TimeSet, session_.FindDynamic->TMax);
    }
    std::string BestModelText() override { return ScriptRun().BestModelText; }
    void Finish() override
    {
        // Held data is released before the models and strategies are closed. As no question is
        // asked there, a run can end unattended.
        session_.ReleaseData(1);
        main_.CloseModelsAndStrategies();
    }

private:
    TAnalysisSession& session_;
    TMainWindowSteps& main_;
    // The style as KeepStyle found it; meaningful only after that call.
    T_QV_All_Options kept_;
};

} // namespace

// Expects ListBox1 to exist already in Page, because the list is moved and not created here.
// BuildViewControls calls it at that point.
void TForm1::BuildPortfolioControls(QVBoxLayout* Page)
{
    // The page's buttons come from the command map.
    auto button = [this](QWidget* parent, const char* name) {
        // The row is dereferenced without a test, so the name must be in the command map, and the
        // cast requires a row for which CommandButton makes a push button.
        return static_cast<QPushButton*>(CommandButton(*FindCommandRow(name), parent));
    };
    auto* actions = new QGroupBox(QStringLiteral("Portfolio Actions"), TabSheet3);
    actions->setObjectName(QStringLiteral("GroupBoxPortfolioActions"));
    BitBtnMakePortfolio = button(actions, "BitBtnMakePortfolio");
    BitBtnRunPortfolio = button(actions, "BitBtnRunPortfolio");
    auto* actionsLayout = new QHBoxLayout(actions);
    actionsLayout->addWidget(BitBtnMakePortfolio);
    actionsLayout->addWidget(BitBtnRunPortfolio);

    auto* options = new QGroupBox(QStringLiteral("Options"), TabSheet3);
    options->setObjectName(QStringLiteral("GroupBoxPortfolioOptions"));
    BitBtn2 = button(options, "BitBtn2");
    (new QHBoxLayout(options))->addWidget(BitBtn2);

    auto* data = new QGroupBox(QStringLiteral("Data List"), TabSheet3);
    data->setObjectName(QStringLiteral("GroupBoxDataList"));
    BitBtn11 = button(data, "BitBtn11");
    BitBtn10 = button(data, "BitBtn10");
    auto* dataButtons = new QHBoxLayout;
    dataButtons->addWidget(BitBtn11);
    dataButtons->addWidget(BitBtn10);
    auto* dataLayout = new QVBoxLayout(data);
    dataLayout->addLayout(dataButtons);
    // The list leaves the page's layout before it gets its new parent, so that it is managed by
    // one layout at a time.
    Page->removeWidget(ListBox1);
    ListBox1->setParent(data);
    dataLayout->addWidget(ListBox1);

    Page->addWidget(actions);
    Page->addWidget(options);
    // The stretch of 1 gives the spare height of the page to the data list, while the two groups
    // above keep their natural height.
    Page->addWidget(data, 1);

    ownCommands_.insert({
        {"BitBtnPorfolioNew", [this] { BitBtnPorfolioNew(); }},
        {"BitBtnMakePortfolioClick", [this] { BitBtnMakePortfolioClick(); }},
        {"BitBtn2Click", [this] { BitBtn2Click(); }},
        {"BitBtn10Click", [this] { BitBtn10Click(); }},
        {"BitBtn11Click", [this] { BitBtn11Click(); }},
    });
    // The options get their starting values while the page is built, before a run or the options
    // window can read them.
    InitPortfolioRunOptions();
}

// Everything that can fail is prepared before the run: the definitions, the output file and the
// folders. A failure in one of them shows its message and returns, and a cancelled dialog returns
// silently, so RunPortfolio never starts with half of its input.
void TForm1::BitBtnPorfolioNew()
{
    platform::FileDialogOptions dialog;
    dialog.filter = PortfolioDefinitionsFilter;
    dialog.initialDir = PortfolioDataFolder();
    const std::optional<std::string> file = platform::OpenFileName(dialog);
    if (!file) return;
    TPortfolioDefinitions items;
    try {
        LoadPortfolioDefinitions(items, *file);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
        return;
    }
    // Declared outside the try block so that the file object lives until the run has ended;
    // places.OutputFile holds nothing but its path.
    std::unique_ptr<platform::PrivateTempFile> output;
    try {
        output = std::make_unique<platform::PrivateTempFile>("portfolio-output");
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
        return;
    }
    TPortfolioRunPlaces places;
    // Files on the disk, so that the scenario layer is handed names it can open as they stand.
    try {
        places.SolutionsFolder = ProgramPath(ProgramFolder("Solutions")).string() + "/";
        places.ExplanationFile = ProgramPath(ProgramFolder("QV_Utils") + "qv_forecast_expl.htm").string();
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
        return;
    }
    places.OutputFile = output->Path().string();
    // The clock is read once, so the date and the time in NowText belong to the same moment even
    // at midnight.
    const double now = LocalClockCenturies(platform::LocalTimeNow());
    places.NowText = JulianCenturiesToDateText(now) + " " + DateTimeToText(5, now);
    MainWindowRunHost host(Session, *this);
    const TPortfolioRunResult result = RunPortfolio(items, PortfolioRunOptions, places, host);
    // An error text is the run's way to report failure; an empty one needs no message.
    if (!result.Error.empty()) platform::ShowMessage(result.Error);
}

void TForm1::BitBtnMakePortfolioClick()
{
    // The window receives plain pointers and the session remains the owner. The profile's pointer
    // may be null when there is no LBC.
    TWWPortfolio_Maker maker(this, Session.FindDynamic.get(), Session.LbcProfile.get());
    maker.setFont(font());
    platform::RunModal(maker);
}

void TForm1::BitBtn2Click()
{
    TWWPortfolio_Options window(this);
    window.setFont(font());
    // The window starts from a copy of the current options and they are written back on OK alone,
    // so cancelling changes nothing.
    window.SetOptions(PortfolioRunOptions);
    if (window.ShowModal() == platform::mrOk) PortfolioRunOptions = window.GetOptions();
}

void TForm1::BitBtn10Click()
{
    const std::optional<std::string> file = platform::SaveFileName(DataListDialog());
    if (!file) return;
    // The extension is replaced, not appended: "list" and "list.txt" both become "list.pdl".
    const std::filesystem::path name = std::filesystem::path(*file).replace_extension(".pdl");
    if (!ProgramPortfolio.SaveToFile(name)) platform::ShowMessage("Can not write " + name.string());
}

void TForm1::BitBtn11Click()
{
    if (const std::optional<std::string> file = platform::OpenFileName(DataListDialog()))
        if (!ProgramPortfolio.LoadFromFile(*file)) platform::ShowMessage("Can not read " + *file);
    // Also reached after a cancelled dialog or a failed load, so the list shows whatever the
    // portfolio then holds.
    RefreshPortfolioDataList();
}

// Returns early while the page has not been built. One row is added for each entry, in the same
// order, because ListBox1Click uses the row number as the index into Items.
void TForm1::RefreshPortfolioDataList()
{
    if (!ListBox1) return;
    ListBox1->clear();
    for (const std::string& entry : ProgramPortfolio.Items) {
        const std::string name = PortfolioFileNamePart(PortfolioEntryFile(entry));
        ListBox1->addItem(QString::fromLatin1(name.c_str(), static_cast<qsizetype>(name.size())));
    }
}

namespace {

// The viewed grid indices First..Last (limited to 1..N) with their moments on the grid's line, both
// chart boxes repainted.
void ViewGridRange(TAnalysisSession& Session, TMainWindowView& Main, int First, int Last)
{
    // At least 1, since std::clamp needs a lower bound that is not above the upper one.
    const int n = std::max(1, GlobalBarCount);
    TViewedInterval& view = Session.View;
    view.ViewFirstIdx = std::clamp(First, 1, n);
    view.ViewLastIdx = std::clamp(Last, 1, n);
    const double first = Session.FindDynamic->TMin, last = Session.FindDynamic->TMax;
    // The grid spreads evenly from TMin at index 1 to TMax at index n. With n = 1001, index 901
    // lies at 900 / 1000, nine tenths of the way. A grid of one point has no step, so it returns
    // TMin and avoids a division by zero.
    auto moment = [&](int i) { return n <= 1 ? first : first + (last - first) * (i - 1) / (n - 1); };
    view.ViewTMin = moment(view.ViewFirstIdx);
    view.ViewTMax = moment(view.ViewLastIdx);
    Main.RepaintChartBoxes();
}

} // namespace

// Both ends count: 1000 bars and Bars = 100 show the indices 900 to 1000, which are 101 points. A
// larger number than there are bars is cut off at index 1.
void TForm1::ViewLastBars(int Bars)
{
    ViewGridRange(Session, *this, GlobalBarCount - Bars, GlobalBarCount);
}

// With the LBC at index 500, Before = 50 and After = 20 show 450 to 520. Without a profile index 1
// stands in for it, and the view begins at the start of the grid.
void TForm1::ViewBarsAroundLBC(int Before, int After)
{
    const int l = Session.LbcProfile ? Session.LbcProfile->CalcLBCIndex() : 1;
    ViewGridRange(Session, *this, l - Before, l + After);
}

bool TForm1::SaveMainChartPicture(int Width, int Height, const std::string& FileName)
{
    // One pixel more each way, because the right and bottom edges of the drawing rectangle are
    // themselves drawn on: a width of 800 needs columns 0 to 800. The lower limit of 1 prevents an
    // image without pixels.
    QImage picture(std::max(1, Width + 1), std::max(1, Height + 1), QImage::Format_RGB32);
    picture.fill(Qt::white);
    try {
        {
            // The inner block ends the painting before the image is saved, since a picture should
            // not be read while a painter is still active on it.
            platform::Canvas canvas(&picture);
            TMainChartView view = ChartView();
            TMainChart chart(view);
            chart.DrawMainChart(canvas, TRect{0, 0, Width, Height});
        }
        // The mask keeps the low eight bits: 90 stays 90, while 300 would become 44.
        SaveBitmapAsJpeg(picture, ProgramPath(FileName).string(), PortfolioRunOptions.JpegQuality & 0xFF);
        return true;
    } catch (const std::exception&) {
        // A failure while drawing or writing becomes false and shows no message, which lets the
        // caller decide and keeps a run going.
        return false;
    }
}

void TForm1::WMNNForTarget(platform::WParam wParam, platform::LParam lParam)
{
    // A session without a series is answered as one with 0 bars, so the request can be dealt with
    // before a history is loaded.
    AnswerNNForTarget(wParam, lParam, Session.FindDynamic ? Session.FindDynamic->TimeSet.Count() : 0);
}

} // namespace qv
