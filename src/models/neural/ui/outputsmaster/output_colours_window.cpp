/*
 * Edits three colour fields of one output in place, with a saved copy as the way back. Showing the
 * window takes the copy, choosing a colour writes through the reference that Colour returns, and
 * RestoreColours writes the copy back. Output therefore has to be set before the window is shown,
 * and the object has to outlive the window's use of it.
 */
#include "models/neural/ui/outputsmaster/output_colours_window.hpp"

#include "core/ui/windowservices/window_services.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace qv {

using platform::Named;

TWWQV_NN_Out_Col::TWWQV_NN_Out_Col(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("WWQV_NN_Out_Col"));
    setWindowTitle(QString::fromLatin1(OutputColoursCaption));
    auto* grid = new QGridLayout(this);
    static constexpr const char* rows[] = {"NN Results Line", "Linear Model Line", "Target Line"};
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        grid->addWidget(new QLabel(QString::fromLatin1(rows[i]), this), i, 0);
        Swatches[k] = Named(new QFrame(this), ("Shape" + std::to_string(i + 1)).c_str());
        Swatches[k]->setFrameShape(QFrame::Box);
        // A plain frame does not fill its background by itself; without this the palette colour
        // set in PaintSwatches would not show.
        Swatches[k]->setAutoFillBackground(true);
        Swatches[k]->setMinimumSize(40, 16);
        grid->addWidget(Swatches[k], i, 1);
        Buttons[k] =
            Named(new QPushButton(QStringLiteral("..."), this), ("Button" + std::to_string(i + 1)).c_str());
        grid->addWidget(Buttons[k], i, 2);
        // The row is captured by value, because i is gone by the time a button is clicked.
        connect(Buttons[k], &QPushButton::clicked, this, [this, i] { ChooseClick(i); });
    }
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    grid->addWidget(BitBtn1, 3, 1);
    grid->addWidget(BitBtn2, 3, 2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { CancelClick(); });
}

// Returns a reference into the output, so assigning to the result changes the output itself.
// Output must not be null here; the callers test it first. Any row other than 0 or 1 means the
// target line.
std::int32_t& TWWQV_NN_Out_Col::Colour(int Row)
{
    switch (Row) {
    case 0:
        return Output->NNLineColor;
    case 1:
        return Output->BBLineColor;
    default:
        return Output->TargetLineColor;
    }
}

void TWWQV_NN_Out_Col::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    if (!Output) return;
    for (int i = 0; i < 3; ++i)
        saved_[static_cast<std::size_t>(i)] = Colour(i);
    PaintSwatches();
}

void TWWQV_NN_Out_Col::PaintSwatches()
{
    if (!Output) return;
    for (int i = 0; i < 3; ++i) {
        QFrame* swatch = Swatches[static_cast<std::size_t>(i)];
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, platform::ToQColor(static_cast<platform::TColor>(Colour(i))));
        swatch->setPalette(palette);
        swatch->update();
    }
}

void TWWQV_NN_Out_Col::ChooseClick(int Row)
{
    if (!Output) return;
    const auto chosen = platform::ChooseColor(static_cast<unsigned>(Colour(Row)));
    // No colour comes back when the dialog is left without a choice, and the output then stays as
    // it was.
    if (!chosen) return;
    Colour(Row) = static_cast<std::int32_t>(*chosen);
    PaintSwatches();
}

void TWWQV_NN_Out_Col::OkClick()
{
    SetModalResult(platform::mrOk);
}

void TWWQV_NN_Out_Col::RestoreColours()
{
    if (!Output) return;
    for (int i = 0; i < 3; ++i)
        Colour(i) = saved_[static_cast<std::size_t>(i)];
    PaintSwatches();
}

void TWWQV_NN_Out_Col::CancelClick()
{
    RestoreColours();
    SetModalResult(platform::mrCancel);
}

bool ExecuteOutputColours(TStockEventStruct& Output)
{
    auto window = std::make_unique<TWWQV_NN_Out_Col>();
    window->setFont(MainWindowQFont());
    window->setWindowTitle(window->windowTitle() + QStringLiteral(": ") + platform::U(Output.ShortName));
    PlaceControlAtCursor(window.get(), true, true);
    // This has to come before RunModal: showEvent copies the colours from Output and would skip
    // the copy if it were null. After the Cancel button the restore below runs a second time,
    // which changes nothing because the saved colours are the same.
    window->Output = &Output;
    if (platform::RunModal(*window) == platform::mrOk) return true;
    // Closed in any other way: as Cancel.
    window->RestoreColours();
    return false;
}

} // namespace qv
