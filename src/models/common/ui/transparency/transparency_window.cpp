/*
 * Edits the two global transparency settings and broadcasts each user change to the program's
 * forms. Showing the window loads the settings into the controls; moving the bar or clicking the
 * box writes them back at once, so there is no OK step.
 */
#include "models/common/ui/transparency/transparency_window.hpp"

#include "core/settings/trader_settings.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QScrollBar>

namespace qv {

using platform::Named;

TWWQV_Transparent::TWWQV_Transparent(platform::Form* Parent) : platform::Form(Parent)
{
    setObjectName("TWWQV_Transparent");
    setWindowTitle("Transparency");
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    // Closing deletes the window, which clears the QPointer, and ShowTransparencyWindow then
    // builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* row = new QHBoxLayout(this);
    CheckBox9 = Named(new QCheckBox("Use", this), "CheckBox9");
    ScrollBar2 = Named(new QScrollBar(Qt::Horizontal, this), "ScrollBar2");
    ScrollBar2->setRange(50, 255);
    row->addWidget(CheckBox9);
    row->addWidget(ScrollBar2, 1);
    resize(260, 40);
    connect(ScrollBar2, &QScrollBar::valueChanged, this,
            [this](int Position) { ScrollBar2Scroll(Position); });
    // The clicked signal, unlike toggled, stays silent when FormShow sets the box.
    connect(CheckBox9, &QCheckBox::clicked, this, [this] { CheckBox9Click(); });
}

void TWWQV_Transparent::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    FormShow();
}

void TWWQV_Transparent::FormShow()
{
    // Without this, setValue would write back and broadcast: a setting of 30, clamped to the bar's
    // 50, would be changed by merely opening the window.
    const QSignalBlocker quiet(ScrollBar2);
    ScrollBar2->setValue(QV_AlphaBlendValue);
    CheckBox9->setChecked(QV_AlphaBlendValue_Use);
}

void TWWQV_Transparent::ScrollBar2Scroll(int Position)
{
    QV_AlphaBlendValue = static_cast<std::uint8_t>(std::clamp(Position, 0, 255));
    platform::BroadcastToForms(WM_APPLY_TRANSPARENCY, 0, 0);
}

void TWWQV_Transparent::CheckBox9Click()
{
    QV_AlphaBlendValue_Use = CheckBox9->isChecked();
    platform::BroadcastToForms(WM_APPLY_TRANSPARENCY, 0, 0);
}

TWWQV_Transparent* ShowTransparencyWindow()
{
    if (!WWQV_Transparent) WWQV_Transparent = new TWWQV_Transparent;
    WWQV_Transparent->show();
    WWQV_Transparent->raise();
    return WWQV_Transparent;
}

} // namespace qv
