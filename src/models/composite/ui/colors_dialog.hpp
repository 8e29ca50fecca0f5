#pragma once
// "Color Legend" (TSS_S22_Colors): the eleven colours of the composite diagrams, each beside its
// swatch, in three groups; a colour button opens the colour dialog on its colour and "Restore
// Default" brings back the defaults. The composite colours go to the term distribution, the
// clustering colours to the two mark distributions, and the opener's control repaints.
#include <QDialog>
#include <QPointer>
#include <array>

class QPushButton;
class QLabel;

namespace qv {

class TDistribution;

class TSS_S22_Colors : public QDialog
{
public:
    explicit TSS_S22_Colors(QWidget* Parent = nullptr);

    // Set by the opener, in this order, before showing.
    QPointer<QWidget> Target;
    TDistribution* TermDistribution = nullptr;
    TDistribution* UpDistribution = nullptr;
    TDistribution* DownDistribution = nullptr;

    // Paints every swatch with its colour.
    void SetCol();
    // A colour button: the colour dialog on the setting; Chosen = the dialog's answer, or none.
    void PickColor(int Index);
    void ApplyColor(int Index, unsigned Color);
    void BitBtn12Click(); // "Restore Default"

    std::array<QPushButton*, 11> Buttons{}; // in the settings' order
    std::array<QLabel*, 11> Shapes{};
    QPushButton *BitBtn12 = nullptr, *BitBtn7 = nullptr;

private:
    void Apply(bool Composite, bool Clustering);
};

} // namespace qv
