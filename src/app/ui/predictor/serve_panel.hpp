#pragma once
// The service panel of a model window: a small framed control, 133 x 40, that stands in the column
// beside the main chart (the "Solutions" page) and carries the model's caption, a swatch of its
// line colour, a button that shows the window, a "Separate Panel" toggle and the "<" box that puts
// the curve on the chart. TEEServePanel is the panel of every model window, TNNServePanel the one of
// the neural-net window (two more toggles: the target and the inverse projection line).
//
// Buttons are plain tool buttons whose objectName is their role; the owner hooks them
// (TPredictorForm::AttachServePanel).
#include "platform/canvas/canvas.hpp"

#include <QFrame>
#include <cstdint>

class QCheckBox;
class QLabel;
class QToolButton;

namespace qv {

class TPredictorForm;

// A shape of the panel: a rounded square or an ellipse filling the control, drawn with a brush and
// an outline colour.
class TServeShape : public QWidget
{
public:
    enum class Kind { RoundSquare, Circle };
    TServeShape(QWidget* parent, Kind kind, platform::TColor brush, platform::TColor pen);
    platform::TColor BrushColor;
    platform::TColor PenColor;
    void SetBrushColor(platform::TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
};

class TServePanel : public QFrame
{
public:
    static constexpr int PanelWidth = 133;
    static constexpr int PanelHeight = 40;

    TPredictorForm* Owner = nullptr;
    QLabel* Header = nullptr;              // "YES" until the owner puts its caption there
    TServeShape* Swatch = nullptr;         // brush in Color, black outline
    TServeShape* Marker = nullptr;         // white, yellow outline
    QToolButton* ShowButton = nullptr;     // "Show Window"
    QToolButton* SeparateButton = nullptr; // "Separate Panel", a toggle
    QCheckBox* ShowBox = nullptr;          // "<", checked
    platform::TColor Color = platform::clRed;

    // The owner's line colour: the colour field, the swatch's brush and the header's text.
    void SetColor(platform::TColor color);
    void SetCaption(const std::string& caption);

protected:
    explicit TServePanel(QWidget* parent);
    // The header across the top, 16 high, Arial 8 on white; bold for TEEServePanel.
    void MakeHeader(bool bold);
    // A speed button of the row at top 17.
    QToolButton* RowButton(const char* name, const char* hint, int left, int width, bool toggle);
};

class TEEServePanel : public TServePanel
{
public:
    explicit TEEServePanel(QWidget* parent);
};

class TNNServePanel : public TServePanel
{
public:
    explicit TNNServePanel(QWidget* parent);
    QToolButton* TargetButton = nullptr;  // "Show Target (Price Events)", a toggle
    QToolButton* InverseButton = nullptr; // "Inverse Projection Line", a toggle
};

} // namespace qv
