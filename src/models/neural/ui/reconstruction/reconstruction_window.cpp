/*
 * Shows one table of real and rebuilt closes as text and as a two-line chart, and saves its save
 * lines to a file. ShowReconstructClose has the model build the table and the window keeps it, so
 * painting and saving work from the window's own data. The constructor fills the text once, while
 * PaintChart works out its scale anew at each paint.
 */
#include "models/neural/ui/reconstruction/reconstruction_window.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "platform/atomic_save.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

using platform::Named;
using platform::U;

TWWQV_NN_Experiment2A::TWWQV_NN_Experiment2A(TReconstructionTable Table_, platform::Form* owner)
    : platform::Form(owner), Table(std::move(Table_))
{
    setObjectName("TWWQV_NN_Experiment2A");
    setWindowTitle(QStringLiteral("Reconstruction Close"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Closing deletes the window, so a pointer kept from ShowReconstructClose is invalid from then
    // on.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QHBoxLayout(this);
    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    PaintBox1->setMinimumSize(360, 240);
    PaintBox1->OnPaint = [this](QWidget* w, platform::Canvas& c) { PaintChart(c, w->width(), w->height()); };
    top->addWidget(PaintBox1, 2);
    auto* data = Named(new QGroupBox(QStringLiteral("Data"), this), "GroupData");
    auto* dl = new QVBoxLayout(data);
    RichEdit1 = Named(new QTextEdit(data), "RichEdit1");
    RichEdit1->setReadOnly(true);
    QString text;
    for (const std::string& line : Table.Lines)
        text += U(line) + QLatin1Char('\n');
    RichEdit1->setPlainText(text);
    SpeedButton1 = Named(new QPushButton(QStringLiteral("Save"), data), "SpeedButton1");
    dl->addWidget(RichEdit1, 1);
    dl->addWidget(SpeedButton1);
    top->addWidget(data, 1);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    resize(760, 420);
}

// Joins all lines in memory, each ended by CR LF, and hands them over in one write. Only
// platform::FileError is turned into a message and false.
bool TWWQV_NN_Experiment2A::SaveLines(const std::string& File)
{
    std::string text;
    for (const std::string& line : Table.SaveLines)
        text += line + "\r\n";
    try {
        platform::SaveFileAtomically(ProgramPath(File), text);
    } catch (const platform::FileError& e) {
        platform::MessageBox(e.what(), "Quorvane", platform::MessageButtons::Ok,
                             platform::MessageIcon::Error);
        return false;
    }
    return true;
}

void TWWQV_NN_Experiment2A::SpeedButton1Click()
{
    platform::FileDialogOptions o;
    o.title = "Save";
    o.filter = "Text file (*.txt)|*.txt";
    if (const std::optional<std::string> name = platform::SaveFileName(o)) SaveLines(*name);
}

void TWWQV_NN_Experiment2A::PaintChart(platform::Canvas& C, int Width, int Height) const
{
    C.brush.Style = platform::BrushStyle::Solid;
    C.brush.Color = platform::clWhite;
    C.FillRect(0, 0, Width, Height);
    // Both series share one scale. The start values are reversed, so when every entry is empty lo
    // stays above hi and the test below leaves the chart white.
    double lo = 1e300, hi = -1e300;
    for (const std::vector<double>* list : {&Table.Real, &Table.Reconstructed})
        for (double v : *list)
            if (v != EmptyValue) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    const int n = static_cast<int>(Table.Real.size());
    // Equal values give no height to scale by, and a single entry would make n - 1 zero.
    if (!(lo < hi) || n < 2) return;
    // A 500 by 300 box gives a plot from x 100 to 500 and y 3 to 240.
    const TRect plot{Width * 20 / 100, Height / 100, Width, Height * 80 / 100};
    DrawPriceScale(C, plot, 0, lo, hi, "");
    auto draw = [&](const std::vector<double>& list, platform::TColor colour) {
        C.pen = platform::Pen{};
        C.pen.Color = colour;
        bool down = false;
        // Both lists are read up to the length of Real, so Reconstructed must have at least as
        // many entries.
        for (int i = 0; i < n; ++i) {
            const double v = list[static_cast<std::size_t>(i)];
            if (v == EmptyValue) {
                // An empty entry lifts the pen: with values at 0, 1 and 3 the line joins 0 to 1,
                // and 3 is only moved to.
                down = false;
                continue;
            }
            const int x = ValueToPixel(plot.Left, plot.Right, 0, n - 1, i);
            // Bottom is passed first because pixel rows grow downwards: lo lands on the lower
            // edge, hi on the upper.
            const int y = ValueToPixel(plot.Bottom, plot.Top, lo, hi, v);
            if (down)
                C.LineTo(x, y);
            else
                C.MoveTo(x, y);
            down = true;
        }
    };
    draw(Table.Real, platform::clBlack);
    draw(Table.Reconstructed, platform::clRed);
}

TWWQV_NN_Experiment2A* ShowReconstructClose(TNNPanelModel& Model, int A, int Output,
                                            const TNNPanelSettings& Settings)
{
    auto* window = new TWWQV_NN_Experiment2A(Model.ReconstructionCloseTable(A, Output, Settings));
    window->show();
    return window;
}

} // namespace qv
