#pragma once
// A portfolio run: one scenario script after another over a list of securities, gathered into one
// HTML report with a chart picture per security. The run's order of steps is here; the main window
// carries them out through PortfolioRunHost (loading a history, calculating, running the script,
// saving the chart's picture).
//
// The report is built in memory and written atomically: once at the start (so that a file that
// cannot be written is known before any security is run) and whole at the end.
#include "app/portfolio/portfolio_definitions.hpp"
#include "app/portfolio/portfolio_report.hpp"

#include <string>

namespace qv {

class PortfolioRunHost
{
public:
    virtual ~PortfolioRunHost() = default;
    // Lets the window system run.
    virtual void ProcessMessages();
    // The item's target becomes the scenario target ("Target.out"); the windows hear that the data
    // changed.
    virtual void WriteTarget(const TIndicatorDescriptor& Target) = 0;
    // The security's price history loaded into the main window with BarsAhead bars of horizon; false
    // when it could not be loaded (the previous history stays).
    virtual bool LoadSecurity(const std::string& Security, int BarsAhead) = 0;
    // Keeps the analysis style before the first security and puts it back after the last.
    virtual void KeepStyle() = 0;
    virtual void RestoreStyle() = 0;
    // Loads a style file into the analysis style.
    virtual void LoadStyle(const std::string& StyleFile) = 0;
    virtual void SetLbcAtLastBar() = 0;
    // The last Bars bars of the grid in view.
    virtual void ViewLastBars(int Bars) = 0;
    // "Calculate"; false when the astro series is not computed afterwards (the user cancelled).
    virtual bool Calculate() = 0;
    // The LBC placed for verification (the program's minimum of test bars, Kind from the forecast
    // mode, a start of 10 points).
    virtual void PlaceLbcForVerifying(bool ForecastMode) = 0;
    // Runs the scenario script with Output as its text output; true when the user stopped it.
    virtual bool RunScript(const std::string& ScriptFile, const std::string& OutputFile,
                           bool FinalForecast) = 0;
    // The neural-net windows' draw buttons released before the picture.
    virtual void ReleaseNeuralNetDrawButtons() {}
    // The main chart saved as a JPEG picture of Width + 1 by Height + 1 pixels; false when it could
    // not be saved.
    virtual bool SavePicture(int Width, int Height, int Quality, const std::string& FileName) = 0;
    // The full texts of the LBC and of the last moment of the grid, and the best model the scenario
    // left.
    virtual std::string LbcText() = 0;
    virtual std::string HorizonEndText() = 0;
    virtual std::string BestModelText() = 0;
    // After the report: the windows hear that the data changed, the strategies and model panels go.
    virtual void Finish() = 0;
};

struct TPortfolioRunPlaces
{
    std::string SolutionsFolder; // scripts and styles, with a final separator
    std::string ExplanationFile; // copied after the report's head when it exists
    std::string OutputFile;      // the scenario output of one security (a private temporary file)
    std::string NowText;         // the moment of the report's "Update: "
};

struct TPortfolioRunResult
{
    int Completed = 0;    // securities with report lines
    bool Stopped = false; // the calculation was cancelled or the script stopped
    std::string Error;    // the report could not be written (nothing was run)
};

// The run over Items; the report and the pictures go where Options says.
TPortfolioRunResult RunPortfolio(const TPortfolioDefinitions& Items, const TPortfolioOutputStruct& Options,
                                 const TPortfolioRunPlaces& Places, PortfolioRunHost& Host);

} // namespace qv
