#pragma once
// The two small dialogs of the trader's strategy: 'Strategy' (TSS_S31), where a curve handed over is
// named, coloured and given a pen width, and 'BMP Format' (TDD_BMP2), the size of the picture the
// strategy window copies to the clipboard, with the sizes used before. HandCurveToStrategy is the
// hand-over every analysis window follows.
#include "platform/ui/form.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qv {

class TColorGrid;
class TStrategyElement;

// The colour-grid cell the next 'Strategy' dialog preselects (0..14, successive hand-overs get
// successive colours), and the last OK's choice.
inline std::uint8_t NextColorIndex = 1;
inline std::uint32_t StrategyColor = 0;
inline std::int32_t StrategyWidth = 2;
// The marker a caller puts before the default name to have it edited in the symbol font.
inline constexpr const char* SymbolFontNameMarker = "SetOrvundelFont@";

class TSS_S31 : public platform::Form
{
public:
    explicit TSS_S31(platform::Form* owner = nullptr);

    QLineEdit* Edit1 = nullptr;       // "Strategy Name"
    TColorGrid* ColorGrid1 = nullptr; // "Color"
    QSpinBox* SpinEdit1 = nullptr;    // "Width", 1..10
    QPushButton* BitBtn1 = nullptr;   // OK
    QPushButton* BitBtn2 = nullptr;   // Cancel

    void FormShow();
    void BitBtn1Click();
    // OK or Cancel: the next colour index; a name edited in the symbol font gets its marker back.
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool closed_ = false;
};

// The hand-over: the first free slot (none: nothing happens, -1); the 'Strategy' dialog with the
// default name; on OK Build makes the element, which goes into the slot with the dialog's colour,
// width and name (cut to 120 characters), and messages 1349 and 1362 are broadcast. The slot, or -1.
int HandCurveToStrategy(const std::string& DefaultName,
                        const std::function<std::unique_ptr<TStrategyElement>()>& Build);

// 'BMP Format': the picture size, and up to 25 sizes used before, newest first.
inline std::int32_t PictureWidth = 200;
inline std::int32_t PictureHeight = 200;
inline std::vector<std::pair<std::int32_t, std::int32_t>> RecentPictureSizes;
inline constexpr std::size_t RecentPictureSizeCount = 25;
// A size already listed keeps its place; a new one goes to the front (the oldest dropped past 25).
void AddRecentPictureSize(std::int32_t Width, std::int32_t Height);
// "W=800  H=600".
std::string RecentPictureSizeText(std::int32_t Width, std::int32_t Height);

class TDD_BMP2 : public platform::Form
{
public:
    explicit TDD_BMP2(platform::Form* owner = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* Edit1 = nullptr; // width, 10..10000
    QSpinBox* Edit2 = nullptr; // height
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    void FormShow();
    void ComboBox1Change(int Index);
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows 'BMP Format' modally; true on OK (PictureWidth and PictureHeight then hold the size).
bool AskPictureSize();

} // namespace qv
