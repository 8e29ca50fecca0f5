#pragma once
// The "Auto Break Inspector" (TWBRD_Auto): the profit of one computation in progress (its owner)
// logged line by line (message 1373), and the computation stopped when "Auto Break" is ticked and the
// profit reaches its level. One inspector per owner, shown by the main window on message 1369 with
// the owner as LParam; 1370 for its owner closes it, 1371 with 10 takes RecalcPeriod, 1372 clears.
//
// Owners are model windows of later layers: they derive from TAutoBreakOwner, which keeps them in a
// registry, so an LParam is taken as an owner only while that owner exists.
#include "platform/ui/form.hpp"

#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qv {

inline constexpr int AutoBreakCloseMessage = 1370;
inline constexpr int AutoBreakRecalcMessage = 1371;
inline constexpr int AutoBreakClearMessage = 1372;
inline constexpr int AutoBreakProfitMessage = 1373;

// How many steps a computation runs before it is calculated again (shown under "Recalculate after").
inline std::int32_t RecalcPeriod = 100;

class TAutoBreakOwner
{
public:
    TAutoBreakOwner();
    virtual ~TAutoBreakOwner();
    TAutoBreakOwner(const TAutoBreakOwner&) = delete;
    TAutoBreakOwner& operator=(const TAutoBreakOwner&) = delete;

    // The text of the owner's caption control.
    virtual std::string InspectorCaption() const = 0;
    // The profit in per cent plus 100 (100: no profit).
    virtual double InspectorProfit() const = 0;
    // Clears the running flag and sets the stop request.
    virtual void BreakComputation() = 0;

    platform::LParam Identifier() const { return reinterpret_cast<platform::LParam>(this); }
};
// The owner an LParam names, or nullptr when no such owner exists.
TAutoBreakOwner* AutoBreakOwnerOf(platform::LParam L);

class TWBRD_Auto : public platform::Form
{
public:
    explicit TWBRD_Auto(platform::LParam Owner);

    platform::LParam Inspected = 0;

    QLabel* Label1;          // "Profit Dynamic"
    QListWidget* ListBox1;   // the log
    QSpinBox* LongEditMask1; // "Recalculate after"
    QPushButton* BitBtn1;    // "Ok"
    QPushButton* BitBtn2;    // "Clear"
    QCheckBox* CheckBox1;    // "Auto Break"
    QWidget* Panel2;         // "Break if profit>" SpinEdit1 "%"
    QSpinBox* SpinEdit1;

    // The line for a profit value (per cent plus 100).
    static std::string ProfitLine(const std::string& Caption, double Profit);
    void AddProfitLine();
    void BitBtn1Click();

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
};

// Message 1369: the inspector of that owner, made (with the font given) and shown when none is open.
TWBRD_Auto* ShowAutoBreakInspector(platform::LParam Owner, const QFont& Font);

} // namespace qv
