/*
 * Turns a list of layer sizes into a picture, using integer arithmetic that spreads columns and
 * neurons evenly. Every size passes through Drawn before it becomes neurons, while the label text
 * keeps the real count. Nothing is stored between calls, so each paint works from the sizes it is
 * given.
 */
#include "models/neural/ui/options/topology_diagram.hpp"

#include "platform/canvas/canvas.hpp"

#include <algorithm>

namespace qv {

namespace {

// At most this many neurons of a column are drawn; a bigger layer is drawn as that many.
constexpr int DrawnNeuronsMax = 12;
constexpr int NeuronRadius = 3;
constexpr int LabelHeight = 16;

// A size of zero or less still gives one neuron, which also keeps the divisor in NeuronY above
// zero; 25 gives 12.
int Drawn(int Size)
{
    return std::clamp(Size, 1, DrawnNeuronsMax);
}

// The centre's y of neuron k of a column of n drawn neurons between Top and Bottom.
int NeuronY(int Top, int Bottom, int k, int n)
{
    // Each neuron sits in the middle of one of n equal slices: from 8 to 108 with n = 2 the
    // centres are 33 and 83.
    return Top + (Bottom - Top) * (2 * k + 1) / (2 * n);
}

} // namespace

std::vector<std::string> TopologyLabels(std::span<const int> Sizes)
{
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        const char* suffix = i == 0 ? " inputs" : i + 1 == Sizes.size() ? " outs" : " neurons";
        labels.push_back(std::to_string(Sizes[i]) + suffix);
    }
    return labels;
}

void PaintTopologyDiagram(platform::Canvas& Canvas, const TRect& Rect, std::span<const int> Sizes)
{
    Canvas.pen = {};
    Canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
    Canvas.Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    const int columns = static_cast<int>(Sizes.size());
    // With fewer than two layers only the white box remains.
    if (columns < 2) return;
    const int width = Rect.Right - Rect.Left;
    const int top = Rect.Top + 8;
    const int bottom = Rect.Bottom - LabelHeight - 4;
    auto columnX = [&](int c) { return Rect.Left + width * (2 * c + 1) / (2 * columns); };

    // The lines go first so that the neurons, painted afterwards, cover their ends. Two full
    // columns take 12 * 12 = 144 lines.
    Canvas.pen.Color = platform::clGray;
    for (int c = 0; c + 1 < columns; ++c) {
        const int n = Drawn(Sizes[c]), m = Drawn(Sizes[c + 1]);
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < m; ++b) {
                Canvas.MoveTo(columnX(c), NeuronY(top, bottom, a, n));
                Canvas.LineTo(columnX(c + 1), NeuronY(top, bottom, b, m));
            }
    }
    Canvas.pen.Color = platform::clBlack;
    Canvas.brush.Color = platform::clNavy;
    for (int c = 0; c < columns; ++c) {
        const int n = Drawn(Sizes[c]);
        for (int k = 0; k < n; ++k) {
            const int y = NeuronY(top, bottom, k, n), x = columnX(c);
            Canvas.Ellipse(x - NeuronRadius, y - NeuronRadius, x + NeuronRadius + 1, y + NeuronRadius + 1);
        }
    }
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Color = platform::clBlack;
    const std::vector<std::string> labels = TopologyLabels(Sizes);
    for (int c = 0; c < columns; ++c) {
        const int w = Canvas.TextWidth(labels[c]);
        Canvas.TextOut(columnX(c) - w / 2, Rect.Bottom - LabelHeight, labels[c]);
    }
}

} // namespace qv
