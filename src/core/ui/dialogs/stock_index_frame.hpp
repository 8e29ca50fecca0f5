#pragma once
// The price-series selector panel (TFrame_Stock_Index), its 'Price Index' dialog and the two pickers
// over the main window's indicator slots.
#include "core/stockindex/stock_index.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "platform/ui/form.hpp"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace platform {
class Timer;
}

namespace qv {

// A window message carries its owner as a 32-bit number: the handle of a window, given out on
// first use (0 is none).
std::int32_t WindowHandle(const QWidget* window);
QWidget* WindowFromHandle(std::int32_t handle);

// The zigzag dialog of the market statistics (font, in-out record, data source, 0): true with the
// record's kind set to 5 when confirmed. Until that module provides it, the hook answers false.
using ZigzagEditor = std::function<bool(const QFont&, TIndicatorDescriptor&, const IndicatorSlots*, int)>;
void SetZigzagEditor(ZigzagEditor editor);
bool EditZigzagIndicator(const QFont& font, TIndicatorDescriptor& rec, const IndicatorSlots* dataSource,
                         int extra);

class TFrame_Stock_Index : public QWidget
{
public:
    explicit TFrame_Stock_Index(QWidget* parent = nullptr);
    ~TFrame_Stock_Index() override;

    void Init(std::int32_t notifyCode, QWidget* notifyOwner, const IndicatorSlots* dataSource,
              const std::set<int>& allowedKinds);
    void SetStockIndex(const TIndicatorDescriptor& rec);
    void GetStockIndex(TIndicatorDescriptor& rec) const;
    void AAAAStockIndexChanged();

    void KindComboClick();
    void BigKindChange();
    void ZigzagOkClick();
    void IndexFromMainClick();
    void TimerTick();

    // State.
    std::int32_t NotifyCode = -1;
    QWidget* NotifyOwner = nullptr;
    const IndicatorSlots* DataSource = nullptr;
    std::vector<std::uint8_t> KindOfEntry;
    bool NotifyEnabled = false;

    // Controls.
    QComboBox* KindCombo;
    QTabWidget* PageControl1;
    QListWidget* ValueKindList;
    QSpinBox* MAPeriod;
    QComboBox* MAMethod;
    QComboBox* MAField;
    QSpinBox* OscPeriod;
    QComboBox* OscMethod;
    QComboBox* OscField;
    QSpinBox* RPO_MA1;
    QSpinBox* RPO_MA2;
    QSpinBox* RPO_MA3;
    QComboBox* RPO_Method;
    QComboBox* RPO_Field;
    QCheckBox* ZZ_HighLow;
    QComboBox* ZZ_Field;
    QSpinBox* ZZ_Smooth;
    NumberField* ZZ_Critical;
    QComboBox* ZZ_Output;
    NumberField* ZZ_Curvature;
    QComboBox* ZZ_Swing;
    QCheckBox* ZZ_Force;
    QSpinBox* ZZ_LastSwing;
    QPushButton* ZZ_Ok;
    QComboBox* VolKind;
    QComboBox* VolMethod;
    NumberField* VolSmooth;
    NumberField* VolAlpha;
    NumberField* VolThreshold;
    QSpinBox* RSIPeriod;
    QComboBox* BigKind;
    NumberField* BigMinChange;
    QLabel* BigUnit;
    QSpinBox* ADXWindow;
    QSpinBox* HurstWindow;
    QComboBox* HurstKind;
    QComboBox* SMIndex;
    QSpinBox* SMWindow;
    QComboBox* SMMethod;
    QSpinBox* SMLag;
    QPushButton* IndexFromMain;

    // The kind of the selected entry; -1 when none.
    int SelectedKind() const;

private:
    std::unique_ptr<platform::Timer> timer_;
};

// The 'Price Index' dialog.
class TDD_Stock_Index : public platform::Form
{
public:
    TDD_Stock_Index();
    TFrame_Stock_Index* Frame;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

bool ExecuteStockIndexDialog(TIndicatorDescriptor& rec, const IndicatorSlots* DataSource);

// 'Indicator from Main Window'.
class TSS_S13_Main : public platform::Form
{
public:
    TSS_S13_Main();
    ~TSS_S13_Main() override;
    QListWidget* ListBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    void TimerTick();

private:
    std::unique_ptr<platform::Timer> timer_;
};

// The index remembered between calls (-1 at start).
int& LastIndicatorFromMainIndex();
bool ExecuteIndicatorFromMainDialog(const IndicatorSlots* DataSource, TIndicatorDescriptor& rec);

// The 'Normalize' chooser.
class TII_I2 : public platform::Form
{
public:
    TII_I2();
    QComboBox* ComboBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

bool ExecuteNormalizeDialog(QWidget* owner, const std::string& caption, int& index,
                            const IndicatorSlots& slotSource);

} // namespace qv
