/*
 * Keeps the main window's commands as one ordered list of rows and answers queries on it. MakeMap
 * fills the list once, surface by surface, through small lambdas that put their arguments into the
 * row's fields, and MainCommandMap holds the result for the rest of the run. FindCommandRow and
 * CommandRowsOf hand out pointers into that list, so they rely on it staying unchanged.
 * WithAccelerators and CaptionAsRead work on caption text alone: the first puts in "&" marks, the
 * second takes them out again. Handlers, windows and owners are plain names here; nothing in this
 * code calls or creates them.
 */
#include "app/ui/mainwindow/commands/command_map.hpp"

#include <cctype>
#include <set>

namespace qv {

namespace {

using S = CommandSurface;

// Owners: the units that build the commands.
constexpr const char* Shell = "main window";
// Rows refer to their owner through these constants, so a slip in a name fails to compile instead
// of quietly making a new owner.
constexpr const char* ViewUnit = "view commands";
constexpr const char* History = "price history";
constexpr const char* Lbc = "LBC";
constexpr const char* Worksheet = "worksheet";
constexpr const char* Feed = "data feed";
constexpr const char* Events = "events model";
constexpr const char* EventStats = "events statistics";
constexpr const char* Indicators = "indicators";
constexpr const char* Options = "options dialog";
constexpr const char* Strategy = "strategy";
constexpr const char* Portfolio = "portfolio";
constexpr const char* Models = "model windows";
constexpr const char* Neural = "neural nets";
constexpr const char* ChartData = "chart data";
constexpr const char* InfoWindows = "information windows";
constexpr const char* Figures = "charting panel";
constexpr const char* Sibling = "sibling link";
constexpr const char* Help = "help";
constexpr const char* Backtest = "back testing";
constexpr const char* SecondaryChart = "secondary chart";
constexpr const char* Spectrum = "spectrum";
constexpr const char* MarketStats = "market statistics";
constexpr const char* Composite = "composite model";
constexpr const char* Ephemeris = "ephemeris";

// A separator carries only its surface, its place and "-" as the control name. Where it appears
// follows from the moment it is pushed, between the rows before and after it. As these rows share
// the one name, they can't be told apart by it, and FindCommandRow passes over them.
MainCommandRow Sep(S Surface, const char* Place)
{
    return {Surface, Place, "-", "", "", "", "", "", ""};
}

// The order of the pushes is part of the data. CommandRowsOf returns rows in this order, and when
// a control name occurs twice, FindCommandRow gives the row pushed first. The main menu therefore
// comes before the pop-up menus that repeat some of its items.
std::vector<MainCommandRow> MakeMap()
{
    std::vector<MainCommandRow> m;
    // The three basic lambdas take their strings in different orders: after the caption comes the
    // shortcut in item, the hint in button and the handler in popup. Since these are all strings,
    // the compiler doesn't notice a swap, so check a new row against the parameter list of the
    // lambda it uses.
    const auto item = [&m](const char* Menu, const char* Control, const char* Caption, const char* Shortcut,
                           const char* Handler, const char* Window, const char* Owner, bool Checkable = false,
                           bool Checked = false) {
        // The empty string is the hint, which main menu rows don't have. For OpenProject1 the row
        // becomes: place "File", caption "Open Price History File", no hint, shortcut "Ctrl+O",
        // handler "OpenProject1Click", no window, owner History, and false for both check flags.
        m.push_back(
            {S::MainMenu, Menu, Control, Caption, "", Shortcut, Handler, Window, Owner, Checkable, Checked});
    };
    const auto button = [&m](S Surface, const char* Place, const char* Control, const char* Caption,
                             const char* Hint, const char* Handler, const char* Window, const char* Owner) {
        // Here the empty string stands in the shortcut's slot. The two check flags are left out
        // and take the row's defaults, so a button that needs them has to be pushed by hand.
        m.push_back({Surface, Place, Control, Caption, Hint, "", Handler, Window, Owner});
    };
    const auto popup = [&m](const char* Menu, const char* Control, const char* Caption, const char* Handler,
                            const char* Window, const char* Owner) {
        // Both hint and shortcut stay empty, and the check flags are left out too. That is why
        // ShowAllULEitems1, which needs the flags, is pushed directly further down instead of
        // through this lambda.
        m.push_back({S::PopupMenu, Menu, Control, Caption, "", "", Handler, Window, Owner});
    };

    // --- the main menu ---
    item("File", "OpenProject1", "Open Price History File", "Ctrl+O", "OpenProject1Click", "", History);
    // The handler belongs to the button SpeedButton2, so menu item and button lead to the same
    // command. The names of control and handler are independent: several rows may share one
    // handler while each keeps its own control name.
    item("File", "AddPriceData1", "Add Price Data", "", "SpeedButton2Click", "", History);
    item("File", "FirstTradeData1", "First Trade Date", "", "SpeedButton4Click", "", ChartData);
    item("File", "TMinTmax1", "TMin / Tmax", "", "SpeedButton12Click", "", History);
    item("File", "ModelfromULElibrary1", "Model from ZUR library", "", "ModelfromULElibrary1Click",
         "TWW_EdEv", Events);
    item("File", "ModelfromULElibraryandCalculate1", "Modelfrom ZUR library and Calculate", "",
         "ModelfromULElibraryandCalculate1Click", "TWW_EdEv", Events);
    m.push_back(Sep(S::MainMenu, "File"));
    item("File", "Close1", "Close", "", "Close1Click", "", Shell);

    // The two flags at the end are Checkable and Checked, so these four panel items start with a
    // check mark. In this map only main menu rows have shortcuts, and no two share one. Keep it
    // so: Qt treats a key sequence held by two active actions as ambiguous and triggers neither.
    item("View", "MainPanael1", "Main Panel", "Shift+Ctrl+F1", "MainPanael1Click", "", ViewUnit, true, true);
    item("View", "AdditionalPanel1", "Additional Panel", "Shift+Ctrl+F2", "AdditionalPanel1Click", "",
         ViewUnit, true, true);
    item("View", "SolutionPanel1", "Solutions Panel", "Shift+Ctrl+F3", "SolutionPanel1Click", "", ViewUnit,
         true, true);
    item("View", "ChartingPanel1", "Charting Panel", "Shift+Ctrl+F4", "ChartingPanel1Click", "", ViewUnit,
         true, true);
    // Only Checkable is given, so Checked falls back to false and the item starts without its
    // mark, unlike the panel items above.
    item("View", "PriceChartOnly1", "Price Chart Only", "Shift+Ctrl+F8", "PriceChartOnly1Click", "", ViewUnit,
         true);
    m.push_back(Sep(S::MainMenu, "View"));
    // BitBtn6Click is also the handler of BitBtn6 on the DidadArizaz page and of SpeedButton59 on
    // the charting panel. A change of that handler's name has to reach all three rows.
    item("View", "ZURModelsEditor1", "ZUR Models Editor", "", "BitBtn6Click", "TWW_EdEv", Events);
    item("View", "ViewZur1", "View ZUR", "Shift+Ctrl+F11", "ViewZur1Click", "", Events);
    item("View", "ShowAllULEitems1", "Show All ZUR items", "", "ShowAllULEitems1Click", "", Events, true,
         true);
    item("View", "Clipboard1", "Events Clipboard", "", "Clipboard1Click", "TWWQV_Clipboard", Events);
    item("View", "SolutionsULEswith1", "Solutions/ZUR switch", "Shift+Ctrl+F12", "SolutionsULEswith1Click",
         "", ViewUnit);
    m.push_back(Sep(S::MainMenu, "View"));
    // Of the three "Mouse Movement" items, only the cross hair starts checked. The map just gives
    // these starting marks; it holds nothing that would make the three exclude one another.
    item("View", "PricePointer1", "Mouse Movement - Price Pointer", "Shift+Ctrl+F5", "PricePointer1Click", "",
         ViewUnit, true);
    item("View", "DataPointer1", "Mouse Movement - Data Pointer", "Shift+Ctrl+F6", "DataPointer1Click", "",
         ViewUnit, true);
    item("View", "MouseMovementCrossHair1", "Mouse Movement - Cross Hair", "", "MouseMovementCrossHair1Click",
         "", ViewUnit, true, true);
    m.push_back(Sep(S::MainMenu, "View"));
    item("View", "Pause1", "Pause", "Ctrl+P", "Pause1Click", "", Shell, true);
    item("View", "MinimizeMaximize1", "Minimize", "Shift+F12", "MinimizeMaximize1Click", "", ViewUnit);
    // MainWindowView1 also has a rule in the command state table. The two tables meet only through
    // the text of the control name: after a rename here alone, FindCommandStateRule would return
    // nullptr for the new name, and the old rule would apply to nothing.
    item("View", "MainWindowView1", "Main Window View", "", "SpeedButton26Click", "TSS_S13_QV", InfoWindows);
    item("View", "PriceDataInformation1", "Price Data Information", "Ctrl+W", "SpeedButton17Click", "TSS_S18",
         InfoWindows);
    item("View", "CurrentInformation1", "Current Information", "Ctrl+I", "CurrentInformation1Click", "",
         Backtest);
    item("View", "NN_EnableNeuralNetBuySellSignals1", "Enable Neural Net Buy/Sell Signals", "Shift+Ctrl+F9",
         "NN_EnableNeuralNetBuySellSignals1Click", "TWWQV_NN", Neural);
    item("View", "NN_DisableNeuralNetBuySellSignals1", "Disable Neural Net Buy/Sell Signals",
         "Shift+Ctrl+F10", "NN_DisableNeuralNetBuySellSignals1Click", "TWWQV_NN", Neural);
    item("View", "ShiftLBCViewononebar1", "Shift LBC+View on one bar", "Ctrl+L", "SpeedButton49Click", "",
         Lbc);

    item("Tools", "SpreadAnalysis1", "Spread Analysis", "", "SpreadAnalysis1Click", "", Models);
    item("Tools", "ChaosTheory1", "Chaos Theory", "", "ChaosTheory1Click", "", MarketStats);
    item("Tools", "P1", "Turning Points Astro Indicator", "", "P1Click", "", MarketStats);
    item("Tools", "StatisticInformation1", "Statistics", "", "StatisticInformation1Click", "", MarketStats);
    item("Tools", "BradleyBarometer1", "Bradley Barometer", "", "BradleyBarometer1Click", "", Models);
    // The doubled "&" stands for one visible "&", since Qt reads a single one in a menu caption as
    // the mark of the accelerator key. WithAccelerators skips the pair, and CaptionAsRead turns it
    // into "Williams & McWhirter Analyzer".
    item("Tools", "WilliamsMcWhirterAnalyzer1", "Williams && McWhirter Analyzer", "",
         "WilliamsMcWhirterAnalyzer1Click", "", Models);
    item("Tools", "PlanetaryLinesWindow1", "Planetary Lines", "", "PlanetaryLinesWindow1Click", "", Models);
    item("Tools", "Phenomena1", "Phenomena", "", "Phenomena1Click", "", Models);
    item("Tools", "BestPlanetaryPicture1", "Best Planetary Picture", "", "BestPlanetaryPicture1Click", "",
         Models);
    item("Tools", "AstroCyclePeriods1", "Astro Cycle Periods", "", "AstroCyclePeriods1Click", "", Models);
    item("Tools", "NatalChart1", "Natal Chart", "", "NatalChart1Click", "TSS_Natal", Models);
    item("Tools", "Ephemeris1", "Ephemeris", "", "Ephemeris1Click", "", Ephemeris);
    item("Tools", "PlanetaryLines1", "Planetary Lines Analyzer", "", "PlanetaryLines1Click", "", Ephemeris);
    item("Tools", "PlanetaryLinesOptmizer1", "Planetary Lines Predictor", "", "PlanetaryLinesOptmizer1Click",
         "", Ephemeris);
    item("Tools", "PlanetaryPicture1", "Planetary Picture Time", "", "PlanetaryPicture1Click", "", Ephemeris);
    item("Tools", "CostomizeAspects1", "Customize Aspects", "", "CostomizeAspects1Click", "", ChartData);
    item("Tools", "CustomizeObjects1", "Customize Objects", "", "CustomizeObjects1Click", "", ChartData);
    item("Tools", "EclipseFinder1", "Eclipse Finder", "", "EclipseFinder1Click", "", ChartData);
    item("Tools", "DailyAspects1", "Daily Aspects", "", "SpeedButton20Click", "", ChartData);
    item("Tools", "RevealingAstronomicalCycles1", "Revealing Astronomical Cycles", "",
         "RevealingAstronomicalCycles1Click", "", Spectrum);
    item("Tools", "SpectrumCommittee1", "Spectrum Committee", "", "SpectrumCommittee1Click", "", Spectrum);
    item("Tools", "SquareofNine1", "Square of Nine", "", "SquareofNine1Click", "", Models);
    item("Tools", "AnalogyFinder1", "Price Patterns Finder", "", "AnalogyFinder1Click", "", Models);
    item("Tools", "SupportResistanceLineAnalyzer1", "Support/Resistance Line Analyzer", "",
         "SupportResistanceLineAnalyzer1Click", "", Models);
    item("Tools", "GoldenMeanAnalyzer1", "Ulvaric's Golden Mean Analyzer", "", "BitBtn45Click", "", Models);
    // The place says where an item is shown, the owner which unit builds it, and the two needn't
    // agree. This item belongs to Backtest, while the four after it in the same menu belong to
    // Neural.
    item("Back Testing", "SetRandomLBC1", "Set Random LBC (and train Neural Networks)", "",
         "SetRandomLBC1Click", "", Backtest);
    item("Back Testing", "RunBackTestingScenario1", "Run BackTesting Scenario", "",
         "RunBackTestingScenario1Click", "", Neural);
    item("Back Testing", "CreateBackTestingSceanario1", "Create/Edit BackTesting Scenario", "",
         "CreateBackTestingSceanario1Click", "", Neural);
    item("Back Testing", "BackTestinOptions1", "Back Testing Options", "", "BackTestinOptions1Click", "",
         Neural);
    item("Back Testing", "ViewBackTestingResults1", "View BackTesting Results", "",
         "ViewBackTestingResults1Click", "", Neural);
    item("Help", "HelpOnline1", "Help Online", "", "HelpOnline1Click", "", Help);
    item("Help", "SupportingLine1", "Users Area", "", "SupportingLine1Click", "", Help);
    item("Help", "About1", "About ...", "", "About1Click", "", Shell);

    // --- the file tool bar, left to right ---
    const auto file = [&button](const char* Control, const char* Caption, const char* Hint,
                                const char* Handler, const char* Window, const char* Owner) {
        // Tool bar rows have no place, as the surface alone says where they go. CommandRowsOf must
        // be asked for them with an empty place; another one would match none of them.
        button(S::FileToolBar, "", Control, Caption, Hint, Handler, Window, Owner);
    };
    file("SpeedButton1", "Download", "Download historical price data", "SpeedButton1Click", "", History);
    file("SpeedButton45", "Open QV", "Open QV Worksheet", "SpeedButton45Click", "", Worksheet);
    file("SpeedButton46", "Save QV", "Save QV Worksheet", "SpeedButton46Click", "", Worksheet);
    file("SpeedButtonDataFeeding", "Feed", "Data Feeding", "SpeedButtonDataFeedingClick", "TWW_DataFeed",
         Feed);
    file("SpeedButton2", "Add", "Add Price Data", "SpeedButton2Click", "", History);
    file("SpeedButton12", "TMin", "TMin / TMax", "SpeedButton12Click", "", History);
    file("SpeedButton4", "First", "First Trade Date", "SpeedButton4Click", "", ChartData);
    file("SpeedButton25", "Ind", "Add Indicator", "SpeedButton25Click", "", Indicators);
    file("SpeedButton26", "View", "Main Window View", "SpeedButton26Click", "TSS_S13_QV", InfoWindows);
    file("BitBtn5", "Default Indicators", "Save As Default Indicators", "BitBtn5Click", "", History);
    file("SpeedButton24", "rpo", "Relative Price Oscillator", "SpeedButton24Click", "", ViewUnit);
    file("SpeedButton27", "zig", "Zigzag", "SpeedButton27Click", "", ViewUnit);

    // --- the chart tool bar and the chart area ---
    const auto chart = [&button](const char* Control, const char* Caption, const char* Hint,
                                 const char* Handler, const char* Window, const char* Owner) {
        button(S::ChartToolBar, "", Control, Caption, Hint, Handler, Window, Owner);
    };
    chart("BitBtn1", "Calculate", "Calculate", "BitBtn1Click", "", Shell);
    chart("BitBtn8", "Options", "Options", "BitBtn8Click", "", ViewUnit);
    chart("CheckBox6", "Fast Ephemeris", "Fast Ephemeris", "CheckBox6Click", "", History);
    chart("SpeedButton7", "<>", "Expand viewed interval", "SpeedButton7ActionExecute", "", ViewUnit);
    chart("SpeedButton8", "[]", "Maximize viewed interval", "SpeedButton8Click", "", ViewUnit);
    chart("SpeedButton9", "><", "Narrow viewed interval", "SpeedButton9Click", "", ViewUnit);
    chart("SpeedButton10", ">", "Shift right", "SpeedButton10Click", "", ViewUnit);
    chart("SpeedButton11", "<", "Shift left", "SpeedButton11Click", "", ViewUnit);
    chart("SpeedButton33", "Pic", "Main Screen as picture", "SpeedButton33Click", "", ViewUnit);
    chart("SpeedButton5", "Pointer", "Pointer", "SpeedButton5Click", "", Shell);
    chart("SpeedButton6", "Magnify", "Magnify Cursor", "SpeedButton6Click", "", Shell);
    chart("SpeedButton100", "LBC", "Learning Bound Cursor", "SpeedButton100Click", "", Lbc);
    // The same handler and window as the menu item PriceDataInformation1, but not the same
    // condition: the command state table enables the menu item on L alone and this button on L and
    // A together.
    chart("SpeedButton17", "Info", "Price Data Information", "SpeedButton17Click", "TSS_S18", InfoWindows);
    chart("SpeedButton37", "R", "Refresh", "SpeedButton37Click", "", Shell);
    chart("SpeedButton15", "LBC>", "Shift LBC one bart ahead", "SpeedButton15Click", "", Lbc);
    chart("SpeedButton16", "LBC|", "Set LBC at Last Price Bar (Final Forecast)", "SpeedButton16Click", "",
          Lbc);
    chart("SpeedButtonLBCManually", "LBC?", "Set LBC manually", "SpeedButtonLBCManuallyClick", "", Neural);
    chart("SpeedButton49", "LBC>>", "Shift LBC + View Interval one bar ahead", "SpeedButton49Click", "", Lbc);
    chart("SpeedButtonUnDo", "U", "Un-Magnify", "SpeedButtonUnDoClick", "", ViewUnit);
    // The handlers of these two buttons don't carry the control's name, so a handler can't be
    // worked out by adding "Click" to the control. Read it from the row.
    chart("SpeedButton54", ">|", "Next ZUR interval", "NextULEinterval1Click", "", ViewUnit);
    chart("SpeedButton55", "|<", "Previous ZUR interval", "PreviousULEinterval1Click", "", ViewUnit);
    chart("BitBtn4", "O", "Options", "BitBtn4Click", "", Options);
    chart("SpeedButtonStrat", "Strategy", "Strategy", "SpeedButtonStratClick", "", Strategy);
    chart("SpeedButton22", "2", "", "SpeedButton22Click", "", SecondaryChart);
    // The row has neither caption nor hint, and its handler answers a change instead of a click.
    // Code that builds controls from the rows has to cope with empty texts; WithAccelerators
    // returns an empty caption as it is.
    chart("ComboBoxViewTime", "", "", "ComboBoxViewTimeChange", "", ViewUnit);
    chart("BitBtn19", "TZ", "Viewed Time Zone", "BitBtn19Click", "", ViewUnit);
    chart("BitBtn17", "Hide", "Hide", "BitBtn17Click", "", Shell);

    // --- the charting panel (the figure tools of the chart's mouse add their rows) ---
    button(S::ChartingPanel, "", "SpeedButtonChartPanel", "CP", "Charting Panel",
           "SpeedButtonChartPanelClick", "TWW_Primitive_Panel", Figures);
    button(S::ChartingPanel, "", "SpeedButton60", "C", "Clear Charting Tools", "SpeedButton60Click", "",
           Figures);
    button(S::ChartingPanel, "", "BitBtnMoreTools", "More", "More", "BitBtnMoreToolsClick", "", Figures);
    // The count buttons, shown by the chart's painting while they have something to count.
    button(S::ChartingPanel, "", "SpeedButton57", "0", "Charting Panel", "SpeedButtonChartPanelClick",
           "TWW_Primitive_Panel", Figures);
    // The caption "0" is just the text to start with. The handler is the one of SpeedButtonStrat
    // on the chart tool bar, so a click on the count does the same as a click on "Strategy".
    button(S::ChartingPanel, "", "SpeedButton58", "0", "Strategy", "SpeedButtonStratClick", "", Strategy);
    button(S::ChartingPanel, "", "SpeedButton61", "S", "Clear Strategy", "SpeedButton61Click", "", Strategy);
    button(S::ChartingPanel, "", "SpeedButton59", "E", "ZUR Models Editor", "BitBtn6Click", "TWW_EdEv",
           Events);
    button(S::ChartingPanel, "", "SpeedButton62", "D", "Delete ZUR Event", "SpeedButton62Click", "", Events);

    // --- the side panel's pages ---
    const auto page = [&button](const char* Page, const char* Control, const char* Caption, const char* Hint,
                                const char* Handler, const char* Window, const char* Owner) {
        // Side panel rows use the place for the name of their page. CommandRowsOf with
        // S::SidePanel and "Portfolio" gives the five rows of that page, from BitBtnMakePortfolio
        // to BitBtn10; with an empty place it gives the rows of all pages.
        button(S::SidePanel, Page, Control, Caption, Hint, Handler, Window, Owner);
    };
    page("Solutions", "SpeedButton13", "NN", "Neural Net", "SpeedButton13Click", "", Neural);
    page("Solutions", "BitBtn9", "Similar Periods Finder", "Similar Periods Finder", "BitBtn9Click", "",
         Models);
    page("Solutions", "BitBtn20", "Zigzag Similarity", "Zigzag Similarity", "BitBtn20Click", "", Models);
    page("Solutions", "TPAnalyzer1", "TP Analyzer", "Turning Points (TP) Analyzer", "TPAnalyzer1Click", "",
         Models);
    page("Solutions", "TurboCycles1", "Dozaz Avivar", "Dozaz Avivar", "CreateTurboCyclesWindow", "", Models);
    page("Solutions", "EasyCycle1", "Duvo Duzod", "Duvo Duzod", "CreateEasyCycleWindow", "", Models);
    page("Solutions", "BitBtn21", "Intermarket Analysis", "Intermarket Analysis", "BitBtn21Click", "",
         Models);
    page("Solutions", "SpeedButtonSpectrum", "Spectrum", "Spectrum Analyzer", "SpeedButtonSpectrumClick",
         "TSS_S29N1", Spectrum);
    page("Solutions", "SpeedButton18", "Astro", "Astronomy (Composite)", "SpeedButton18Click", "", Composite);
    page("Solutions", "BitBtn18", "X", "Stop", "BitBtn18Click", "", Shell);
    // This row and the next have the same caption and hint but different controls and handlers, as
    // do the two "Statistic" rows further down. Captions therefore can't serve as keys; only the
    // control name tells such rows apart.
    page("DidadArizaz", "SpeedButton28", "Efficiency Test", "Efficiency Test", "SpeedButton28Click", "",
         EventStats);
    page("DidadArizaz", "SpeedButton29", "Efficiency Test", "Efficiency Test", "SpeedButton29Click", "",
         EventStats);
    page("DidadArizaz", "SpeedButtonFlip", "I", "Inverse Diagram", "SpeedButtonFlipClick", "", ViewUnit);
    page("DidadArizaz", "BitBtn6", "Edit", "Edit", "BitBtn6Click", "TWW_EdEv", Events);
    page("DidadArizaz", "BitBtn7", "Calculate", "Calculate", "BitBtn7Click", "", Events);
    page("DidadArizaz", "BitBtn12", "Document Designer", "Document Designer", "BitBtn12Click", "",
         EventStats);
    page("DidadArizaz", "BitBtn46", "File Manager", "File Manager", "BitBtn46Click", "", History);
    page("DidadArizaz", "BitBtn3", "Statistic", "Statistic", "BitBtn3Click", "", EventStats);
    page("DidadArizaz", "BitBtn16", "Statistic", "Statistic", "BitBtn16Click", "", EventStats);
    page("DidadArizaz", "BitBtn999", "Read Model", "Read Model", "BitBtn999Click", "TWW_EdEv", ViewUnit);
    page("DidadArizaz", "BitBtn13", "Info", "Info", "BitBtn13Click", "TSS_S3", InfoWindows);
    page("DidadArizaz", "SpeedButton53", "St", "ZUR Model to Strategy", "SpeedButton53Click", "", Strategy);
    page("DidadArizaz", "BitBtn14", "Fast View", "Fast View", "BitBtn14Click", "TSS_FastView", ViewUnit);
    page("Portfolio", "BitBtnMakePortfolio", "Create", "Create", "BitBtnMakePortfolioClick", "", Portfolio);
    // Another handler that doesn't follow from the control's name: BitBtnRunPortfolio leads to
    // BitBtnPorfolioNew. The spelling is part of the key, so it has to change on both sides or not
    // at all.
    page("Portfolio", "BitBtnRunPortfolio", "Run", "Run", "BitBtnPorfolioNew", "", Portfolio);
    page("Portfolio", "BitBtn2", "Options", "Options", "BitBtn2Click", "", Portfolio);
    page("Portfolio", "BitBtn11", "Open", "Open", "BitBtn11Click", "", Portfolio);
    page("Portfolio", "BitBtn10", "Save", "Save", "BitBtn10Click", "", Portfolio);

    // --- the pop-up menus ---
    const char* pm = ChartPopupMenu;
    // This item has its own name beside MainWindowView1 of the View menu, though handler and
    // window are the same. A rule for one name doesn't cover the other: the built-in command
    // states list MainWindowView1 but not this one.
    popup(pm, "MainWindowView2", "Main Window View", "SpeedButton26Click", "TSS_S13_QV", InfoWindows);
    popup(pm, "Strategy1", "Strategy", "SpeedButtonStratClick", "", Strategy);
    popup(pm, "ClearStrategy1", "Clear Strategy", "ClearStrategy1Click", "", Strategy);
    popup(pm, "AddIndicator1", "Add Indicator", "SpeedButton25Click", "", Indicators);
    m.push_back(Sep(S::PopupMenu, pm));
    popup(pm, "SetLBCat1", "Set LBC at ", "SetLBCat1Click", "", Lbc);
    popup(pm, "SetLBCatLastPriceBar1", "Set LBC at Last Price Bar", "SpeedButton16Click", "", Lbc);
    popup(pm, "ShiftLBConebarahead1", "Shift LBC one bar ahead", "SpeedButton15Click", "", Lbc);
    popup(pm, "Maximizeviewedinterval1", "Maximize viewed interval", "SpeedButton8Click", "", ViewUnit);
    m.push_back(Sep(S::PopupMenu, pm));
    // The handler is empty although the row has a name and a caption. Whoever connects handlers
    // has to expect this and not look up an empty name.
    popup(pm, "UniversalLanguageofEvents1", "Universal Language of Events (ZUR)", "", "", Events);
    popup(pm, "ZURtoStrategy1", "ZUR to Strategy", "SpeedButton53Click", "", Strategy);
    // Items that a menu holds already are the same items (BuildPopupMenus shares them).
    m.push_back({S::PopupMenu, pm, "ShowAllULEitems1", "Show All ZUR items", "", "", "ShowAllULEitems1Click",
                 "", Events, true, true});
    // The name also stands in the File menu, so FindCommandRow returns the File row for it. To get
    // this row, ask CommandRowsOf for the pop-up surface and its place.
    popup(pm, "ModelfromULElibrary1", "Model from ZUR library", "ModelfromULElibrary1Click", "TWW_EdEv",
          Events);
    popup(pm, "ModelfromULElibraryandCalculate1", "Modelfrom ZUR library and Calculate",
          "ModelfromULElibraryandCalculate1Click", "TWW_EdEv", Events);
    popup(pm, "DeleteZUREvent1", "Delete ZUR Event", "DeleteZUREvent1Click", "TWW_EdEv", Events);
    m.push_back(Sep(S::PopupMenu, pm));
    popup(pm, "SaveChartasText1", "Save Chart as Text", "SaveChartasText1Click", "", ViewUnit);
    popup(pm, "Options1", "Options", "BitBtn4Click", "", Options);
    popup(MorePopupMenu, "GannSquare1", "Gann Square", "GannSquare1Click", "", Figures);
    popup(MorePopupMenu, "FourierString1", "Fourier String", "FourierString1Click", "", Figures);
    popup(MorePopupMenu, "HarmonicString1", "Harmonic String", "HarmonicString1Click", "", Figures);
    popup(MorePopupMenu, "ARMESAString1", "AR (MESA) String", "ARMESAString1Click", "", Figures);
    popup(MorePopupMenu, "PriceChartSlice1", "Price Chart Slice", "PriceChartSlice1Click", "", Figures);
    popup(MorePopupMenu, "MultiPlanetaryFanfixedscale1", "MultiPlanetary Fan (fixed scale)",
          "MultiPlanetaryFanfixedscale1Click", "", Figures);
    popup(MorePopupMenu, "MultiPlanetaryFanfreescale1", "MultiPlanetary Fan (free scale)",
          "MultiPlanetaryFanfreescale1Click", "", Figures);
    popup(MorePopupMenu, "PlanetaryFan1", "Planetary Fan", "PlanetaryFan1Click", "", Figures);
    popup(TimeZonePopupMenu, "CurrenExchaneTimeZoe1", "Current Exchange Time Zone",
          "CurrenExchaneTimeZoe1Click", "", History);
    popup(TimeZonePopupMenu, "OtherTimeZone1", "Other Time Zone", "OtherTimeZone1Click", "", History);
    // Both items lead to one handler, so the handler's name alone doesn't tell which of them was
    // chosen; the control name does.
    popup("PopupMenuSibling", "Lumbrel1", "Lumbrel Kvralen", "StartSibling1Click", "", Sibling);
    popup("PopupMenuSibling", "Lumbrel2", "Lumbrel", "StartSibling1Click", "", Sibling);
    return m;
}

} // namespace

const std::vector<MainCommandRow>& MainCommandMap()
{
    // Built on the first call; C++ makes sure that this happens once even if several threads
    // arrive together. Because the vector is const and lives until the program ends, pointers to
    // its rows stay valid, unlike those into the command state table, which may grow.
    static const std::vector<MainCommandRow> map = MakeMap();
    return map;
}

// Goes through the rows in order and returns the first with exactly this name, upper and lower
// case being distinct. An unknown name gives nullptr, and so does "-", because separators are left
// out before the names are compared.
const MainCommandRow* FindCommandRow(std::string_view Control)
{
    for (const MainCommandRow& row : MainCommandMap())
        if (!row.IsSeparator() && Control == row.Control) return &row;
    return nullptr;
}

// Gives each caption of one menu a letter to press, as far as possible a different one. The result
// has the same length and order as the input. Earlier captions choose first: {"Open", "Options",
// "Open"} becomes {"&Open", "O&ptions", "Op&en"}, since "o" is gone for the second, and "o" and
// "p" for the third. Captions should come in without marks, with a plain "&" doubled.
std::vector<std::string> WithAccelerators(const std::vector<std::string>& Captions)
{
    // Holds the letters given away so far, in lower case, because the keys don't differ by case.
    // It starts empty in each call, so pass the captions of a menu together: two calls could give
    // out the same letter.
    std::set<char> taken;
    std::vector<std::string> shown;
    for (const std::string& caption : Captions) {
        // The places of the caption's own letters, "&&" (a plain "&") skipped.
        std::size_t initial = std::string::npos, any = std::string::npos, first = std::string::npos;
        // True at the start, so the caption's first letter counts as the beginning of a word.
        bool wordStart = true;
        for (std::size_t i = 0; i < caption.size(); ++i) {
            // std::isalnum is undefined for negative values other than EOF, and a plain char may
            // be negative for bytes above 127; hence the cast.
            const auto c = static_cast<unsigned char>(caption[i]);
            if (c == '&') {
                ++i; // "&&"
                wordStart = false;
                continue;
            }
            // Digits count as letters here. Bytes from 128 up don't, so the "&" is always put
            // before an ASCII character and can't split a UTF-8 sequence.
            const bool letter = c < 128 && std::isalnum(c);
            if (letter && first == std::string::npos) first = i;
            // The free letters are noted in two ranks: the first that begins a word, and the first
            // anywhere. With "t" taken, "TMin / TMax" has no free initial, as both words begin
            // with it, and the "M" in second place is used: "T&Min / TMax".
            if (letter && !taken.count(static_cast<char>(std::tolower(c)))) {
                if (wordStart && initial == std::string::npos) initial = i;
                if (any == std::string::npos) any = i;
            }
            // A new word begins after a character that is neither a letter nor an apostrophe. So
            // the "s" of "Ulvaric's" isn't taken for an initial, while the "M" after "&& " in
            // "Williams && McWhirter Analyzer" is.
            wordStart = !letter && c != '\'';
        }
        // Every letter taken: the first, which the open menu then steps through with the others.
        const std::size_t at = initial != std::string::npos ? initial
                               : any != std::string::npos   ? any
                                                            : first;
        // Nothing to mark: the caption is empty, as for a separator, or holds signs only, such as
        // ">|". It is still added, so that the results keep step with the input.
        if (at == std::string::npos) {
            shown.push_back(caption);
            continue;
        }
        // If the fallback chose a letter already taken, the insert changes nothing, as the set
        // keeps each letter once.
        taken.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(caption[at]))));
        shown.push_back(caption.substr(0, at) + "&" + caption.substr(at));
    }
    return shown;
}

// Gives the caption as the user sees it, which makes a marked and an unmarked caption comparable:
// "&Open" and "Open" both give "Open", and "Williams && McWhirter" gives "Williams & McWhirter".
std::string CaptionAsRead(std::string_view Caption)
{
    std::string read;
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == '&') {
            // A pair gives one "&", and the step below then moves onto its second half, which
            // isn't added again. After a single "&" the same step reaches the marked letter and
            // adds it. In "A&&&B" the pair gives "&" and the third marks "B", so "A&B" is read. A
            // lone "&" at the end disappears, and the length test keeps the index in range.
            if (i + 1 < Caption.size() && Caption[i + 1] == '&') read += '&';
            ++i;
            if (i < Caption.size() && Caption[i] != '&') read += Caption[i];
            continue;
        }
        read += Caption[i];
    }
    return read;
}

// Returns the rows of a surface in map order, separators included, so a menu can be built by
// walking the result. An empty place matches every place: S::MainMenu with "" gives the items of
// all menus in one list, with "Help" just its three. An unknown place gives an empty vector. The
// pointers belong to the map and must not be deleted.
std::vector<const MainCommandRow*> CommandRowsOf(CommandSurface Surface, std::string_view Place)
{
    std::vector<const MainCommandRow*> rows;
    for (const MainCommandRow& row : MainCommandMap())
        if (row.Surface == Surface && (Place.empty() || Place == row.Place)) rows.push_back(&row);
    return rows;
}

} // namespace qv
