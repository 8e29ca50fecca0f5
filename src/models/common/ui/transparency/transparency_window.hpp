#pragma once
// "Transparency" (TWWQV_Transparent): a small tool window that switches the alpha blending of the
// analysis windows on and off ("Use") and sets its strength (the bar, 50 .. 255, 255 opaque). Every
// change is broadcast as message 1408; each window that answers it applies UseTransparency and
// TransparencyValue, the trader options' QV_AlphaBlendValue_Use and QV_AlphaBlendValue. Without a
// compositor the windows stay opaque whatever the settings.
#include "core/settings/trader_settings.hpp"
#include "platform/ui/form.hpp"

#include <QPointer>

class QCheckBox;
class QScrollBar;
class QWidget;

namespace qv {

// The program's notification to apply the transparency settings.
inline constexpr int WM_APPLY_TRANSPARENCY = 1408;

class TWWQV_Transparent : public platform::Form
{
public:
    explicit TWWQV_Transparent(platform::Form* Parent = nullptr);

    QCheckBox* CheckBox9 = nullptr;   // "Use"
    QScrollBar* ScrollBar2 = nullptr; // 50 .. 255

    void FormShow();
    void ScrollBar2Scroll(int Position);
    void CheckBox9Click();

protected:
    void showEvent(QShowEvent* event) override;
};

// The one window of the program, created on first use and freed when it closes.
inline QPointer<TWWQV_Transparent> WWQV_Transparent;
TWWQV_Transparent* ShowTransparencyWindow();

} // namespace qv
