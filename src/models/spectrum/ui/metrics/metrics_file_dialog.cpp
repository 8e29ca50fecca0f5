/*
 * Builds the planetary metrics file behind a modal wait window and lets the user continue once the
 * attempt has ended. The registered main command calls ExecuteMetricsFileCreation, which fills in
 * the request and runs the dialog; its first show event queues FormActivate, which does the work.
 * The build runs in the user interface thread, so the window stays alive only through the events
 * handled at each progress report.
 */
#include "models/spectrum/ui/metrics/metrics_file_dialog.hpp"

#include "app/ui/registry/main_commands.hpp"
#include "astro/chart/chart_options.hpp"
#include "astro/planetarytime/planetary_metric.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/notify/work_monitor.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace qv {

using platform::Named;

// Returns a reference to the one shared builder, so assigning to it replaces the builder for later
// dialogs. The chart options are read when the build runs, not when the builder is set.
MetricsFileBuilder& MetricsFileBuild()
{
    static MetricsFileBuilder build = [](bool Local, double Latitude, double Longitude,
                                         const WorkMonitor& Monitor) {
        // The order changes here: this function takes latitude first, BuildMetricsFile longitude
        // first.
        return GlobalPlanetaryTime().BuildMetricsFile(Local ? 1 : 0, Longitude, Latitude,
                                                      ProgramChartComputeOptions(), Monitor);
    };
    return build;
}

std::string ParallaxLine(int ParallaxMode, double Latitude, double Longitude)
{
    // Only mode 1 counts as on; the location is shown just then.
    if (ParallaxMode != 1) return "   Parallax OFF";
    return "   Parallax ON (Location: Latitude=" + LatitudeToText(2, Latitude) +
           "  Longitude=" + LongitudeToText(2, Longitude) + ")";
}

std::string AberrationLine(int AberrationMode)
{
    return AberrationMode == 1 ? "   Aberration ON" : "   Aberration OFF";
}

TDD_MetricsFile::TDD_MetricsFile(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("DD_MetricsFile"));
    setWindowTitle(QStringLiteral("Creating Metrics Data File ...."));
    // With these hints the window has a title bar but no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(744, 405);
    auto* root = new QVBoxLayout(this);
    QFont big = platform::WidgetFont("Arial");
    big.setPixelSize(21);
    big.setBold(true);
    Panel1 = Named(new QLabel("First Run ...", this), "Panel1");
    Panel3 =
        Named(new QLabel("Please Wait (the program performs these calculations once only)", this), "Panel3");
    for (QLabel* l : {Panel1, Panel3}) {
        l->setFont(big);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: #ff0000; color: #ffff00;"));
    }
    Panel2 = Named(new QLabel("...", this), "Panel2");
    QFont bold = platform::WidgetFont("Arial");
    bold.setBold(true);
    Panel2->setFont(bold);
    Panel2->setStyleSheet(QStringLiteral("background: #ffff80;"));
    Gauge1 = Named(new QProgressBar(this), "Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Panel4 = Named(new QWidget(this), "Panel4");
    auto* lines = new QVBoxLayout(Panel4);
    Panel5 = Named(new QLabel(Panel4), "Panel5");
    Panel6 = Named(new QLabel(Panel4), "Panel6");
    for (QLabel* l : {Panel5, Panel6}) {
        l->setFont(bold);
        lines->addWidget(l);
    }
    BitBtn1 = Named(new QPushButton("Click here to continue ...", this), "BitBtn1");
    BitBtn1->setDefault(true); // the dialog's OK button: Enter continues once it shows
    // Hidden until FormActivate has finished, so that the dialog is not confirmed with the button
    // while the file is being built.
    BitBtn1->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Panel1, Panel3, Panel2, Gauge1, Panel4, BitBtn1})
        root->addWidget(w);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
}

void TDD_MetricsFile::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // A window can be shown more than once; the build must start only the first time.
    if (started_) return;
    started_ = true;
    // Deferred to the event loop because the build blocks: started directly, it would run before
    // the window is on screen. With this as context, the call is dropped if the dialog is
    // destroyed first.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TDD_MetricsFile::FormActivate()
{
    WorkMonitor monitor;
    // The fraction runs from 0 to 1 and becomes a rounded percentage: 0.256 shows as 26. Handling
    // events here repaints the window, including a text set by onText since the last report.
    monitor.onProgress = [this](double Fraction) {
        Gauge1->setValue(static_cast<int>(std::lround(100 * Fraction)));
        QCoreApplication::processEvents();
    };
    monitor.onText = [this](const std::string& Text) { Panel2->setText(platform::ToUnicode(Text)); };
    std::string failure;
    try {
        // An empty builder counts as a failed build instead of being called. An exception is
        // caught here, as it must not escape into Qt's event loop, and its text goes into the
        // message below.
        Built = MetricsFileBuild() && MetricsFileBuild()(LocalRequest, Latitude, Longitude, monitor);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    // The wait is over either way: the request to wait goes with it.
    Panel3->hide();
    if (Built) {
        Panel1->setText(QStringLiteral("Finished!"));
    } else {
        // The old file, if any, stays; the user may go on without the new one.
        Panel2->setText(platform::ToUnicode("The metrics data file could not be written" +
                                            (failure.empty() ? std::string() : ": " + failure)));
    }
    // Shown after success and failure alike; otherwise a failed build would leave the user without
    // the button to go on.
    BitBtn1->show();
    QCoreApplication::processEvents();
}

// The request must be complete before RunModal, since showing the dialog starts the build. Nothing
// is returned, so a caller does not learn from here whether the file was written.
void ExecuteMetricsFileCreation(bool Local, double Latitude, double Longitude)
{
    TDD_MetricsFile dialog(platform::MainForm());
    platform::TakeMainFormFont(dialog);
    dialog.LocalRequest = Local;
    dialog.Latitude = Latitude;
    dialog.Longitude = Longitude;
    dialog.Panel4->setVisible(LocalMetricsEnabled);
    dialog.Panel5->setText(
        platform::ToUnicode(ParallaxLine(ChartOptions.Paralaks_Detect ? 1 : 0, Latitude, Longitude)));
    dialog.Panel6->setText(platform::ToUnicode(AberrationLine(ChartOptions.Use_V_Light ? 1 : 0)));
    platform::RunModal(dialog);
}

void InstallMetricsFileDialog()
{
    RegisterMainCommand("WMOpenMetricsDialog", [] {
        // 1407 reaches the main window through a broadcast that starts again from the first window
        // whenever a window comes or goes, as the dialog does: the deliveries of the same broadcast
        // after the dialog find it offered. The offer opens again once the messages have run.
        static bool offered = false;
        if (offered) return;
        // Set before the dialog opens, because its modal loop handles messages and the command can
        // arrive again while the dialog is still up.
        offered = true;
        ExecuteMetricsFileCreation(false, 0.0, 0.0);
        QTimer::singleShot(0, [] { offered = false; });
    });
}

} // namespace qv
