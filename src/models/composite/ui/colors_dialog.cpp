/*
 * Builds the legend from three constant tables and writes each choice into the shared colour table
 * returned by CompositeColors(). A click goes through PickColor to ApplyColor, which stores the
 * value and calls Apply; that hands changed groups to the distributions, recolours the swatches
 * and repaints the target. The setting's index ties the parts together, as it addresses the colour
 * table, the swatches and the buttons alike. A choice takes effect at once, so closing the dialog
 * confirms nothing.
 */
#include "models/composite/ui/colors_dialog.hpp"

#include "models/composite/colors/composite_colors.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// One row of the dialog: Index is the colour setting, Name and Shape are the object names of the
// button and its swatch.
struct ColorButton
{
    int Index;
    const char* Name;
    const char* Caption;
    const char* Shape;
};

// By group, in the dialog's order.
constexpr std::array<ColorButton, 4> kComposite = {{
    {MinHotColor, "BitBtn3", "Min Hot Color (small posiive)", "Shape1"},
    {MaxHotColor, "BitBtn4", "Max Hot Color (big positive)", "Shape2"},
    {MinColdColor, "BitBtn1", "Min Cold Color (small negative)", "Shape3"},
    {MaxColdColor, "BitBtn2", "Max Cold Color (big negative)", "Shape4"},
}};
constexpr std::array<ColorButton, 4> kPoints = {{
    {TopPointColor, "BitBtn5", "Top (Upward) point", "Shape5"},
    {BottomPointColor, "BitBtn6", "Bottom (Downward) point", "Shape6"},
    {ClusteringHighColor, "BitBtn10", "Clustering - Probability High", "Shape9"},
    {ClusteringLowColor, "BitBtn11", "Clustering - Probability Low", "Shape10"},
}};
constexpr std::array<ColorButton, 3> kZones = {{
    {PredictabilityLowColor, "BitBtn8", "Predictability is Low", "Shape7"},
    {PredictabilityHighColor, "BitBtn9", "Predictability is High", "Shape8"},
    {InactiveZonesColor, "BitBtn13", "Inactive Zones", "Shape11"},
}};

// The stored number has red in its lowest byte, then green, then blue: 0x0000FF is pure red and
// 0xFF0000 pure blue.
QColor ColorOf(std::int32_t C)
{
    return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
}

} // namespace

TSS_S22_Colors::TSS_S22_Colors(QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle("Color Legend");
    setObjectName("TSS_S22_Colors");
    auto* top = new QVBoxLayout(this);
    const auto group = [&](const char* Title, const auto& Items) {
        auto* box = new QGroupBox(QString::fromLatin1(Title), this);
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (const ColorButton& b : Items) {
            auto* shape = platform::Named(new QLabel(box), b.Shape);
            shape->setFixedSize(24, 16);
            // A plain label leaves its background unpainted; with this on, the Window colour set
            // by SetCol fills it.
            shape->setAutoFillBackground(true);
            auto* button = platform::Named(new QPushButton(QString::fromLatin1(b.Caption), box), b.Name);
            const int index = b.Index;
            connect(button, &QPushButton::clicked, this, [this, index] { PickColor(index); });
            grid->addWidget(shape, row, 0);
            grid->addWidget(button, row++, 1);
            // Filed by setting and not by row, so the tables may list the colours in any order, as
            // long as each index stays below the arrays' 11 places.
            Shapes[static_cast<std::size_t>(index)] = shape;
            Buttons[static_cast<std::size_t>(index)] = button;
        }
        top->addWidget(box);
    };
    group("Composite Diagram", kComposite);
    group("Special Points Marker", kPoints);
    group("Predictable Zones", kZones);
    auto* buttons = new QHBoxLayout;
    BitBtn12 = platform::Named(new QPushButton("Restore Default", this), "BitBtn12");
    BitBtn7 = platform::Named(new QPushButton("Close", this), "BitBtn7");
    buttons->addWidget(BitBtn12);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn7);
    top->addLayout(buttons);
    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, &QDialog::accept);
    SetCol();
}

void TSS_S22_Colors::SetCol()
{
    const CompositeColorTable& colors = CompositeColors();
    for (int i = 0; i < CompositeColorCount; ++i) {
        QLabel* shape = Shapes[static_cast<std::size_t>(i)];
        // A setting that has no row in the tables has no swatch.
        if (!shape) continue;
        QPalette palette = shape->palette();
        palette.setColor(QPalette::Window, ColorOf(colors[static_cast<std::size_t>(i)]));
        shape->setPalette(palette);
    }
}

void TSS_S22_Colors::PickColor(int Index)
{
    if (Index < 0 || Index >= CompositeColorCount) return;
    const auto chosen =
        platform::ChooseColor(static_cast<unsigned>(CompositeColors()[static_cast<std::size_t>(Index)]));
    // A cancelled colour dialog returns nothing and leaves the setting as it was.
    if (chosen) ApplyColor(Index, *chosen);
}

void TSS_S22_Colors::ApplyColor(int Index, unsigned Color)
{
    if (Index < 0 || Index >= CompositeColorCount) return;
    CompositeColors()[static_cast<std::size_t>(Index)] = static_cast<std::int32_t>(Color);
    // Indices up to MaxColdColor count as composite colours, so the order of the settings matters
    // here. A point or zone colour passes false twice and only refreshes the swatches and the
    // target.
    Apply(Index <= MaxColdColor, Index == ClusteringHighColor || Index == ClusteringLowColor);
}

void TSS_S22_Colors::BitBtn12Click()
{
    RestoreDefaultCompositeColors();
    Apply(true, true);
}

void TSS_S22_Colors::Apply(bool Composite, bool Clustering)
{
    if (Composite) ApplyCompositeTermColors(TermDistribution);
    if (Clustering) ApplyCompositeClusteringColors(UpDistribution, DownDistribution);
    SetCol();
    // The QPointer turns null when the opener's control is destroyed, so the dialog may outlive
    // it.
    if (Target) Target->update();
}

} // namespace qv
