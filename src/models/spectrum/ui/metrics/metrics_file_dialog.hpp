#pragma once
// "Creating Metrics Data File ....": the planetary-time object's metrics file built at the first run,
// its progress in Panel2 and Gauge1, the parallax and aberration lines, and the continue button once
// the file is written. A failed build says so in Panel2 and shows the button (the old file stays).
#include "platform/ui/form.hpp"

#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace qv {

struct WorkMonitor;

// The build the dialog runs: local request, latitude, longitude and the monitor; true when the file
// was written. The program's is the planetary-time object's full grid; tests install a short one.
using MetricsFileBuilder =
    std::function<bool(bool Local, double Latitude, double Longitude, const WorkMonitor&)>;
MetricsFileBuilder& MetricsFileBuild();

// The settings lines of the dialog: "   Parallax OFF" or "   Parallax ON (Location: Latitude=...
// Longitude=...)" in style 2, and "   Aberration OFF" / "   Aberration ON".
std::string ParallaxLine(int ParallaxMode, double Latitude, double Longitude);
std::string AberrationLine(int AberrationMode);

class TDD_MetricsFile : public platform::Form
{
public:
    explicit TDD_MetricsFile(platform::Form* owner = nullptr);

    bool LocalRequest = false;
    double Latitude = 0;
    double Longitude = 0;

    QLabel* Panel1 = nullptr;
    QLabel* Panel3 = nullptr;
    QLabel* Panel2 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QWidget* Panel4 = nullptr;
    QLabel* Panel5 = nullptr;
    QLabel* Panel6 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // The build, then "Finished!" and the button (or the failure and the button); "Please Wait" goes
    // when the build ends.
    void FormActivate();
    bool Built = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool started_ = false;
};

// Fills the lines from the program's chart options (parallax, aberration; Panel4 shown only with local
// metrics), shows the dialog modally and builds.
void ExecuteMetricsFileCreation(bool Local, double Latitude, double Longitude);

// Registers the dialog as the main window's "WMOpenMetricsDialog".
void InstallMetricsFileDialog();

} // namespace qv
