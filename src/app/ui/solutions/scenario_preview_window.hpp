#pragma once
// The scenario preview (TWWQV_Q_Solutions_Preview, "Quorvanes Outlook Report"): the dialog of the
// outlook report. It lists the scripts of "Solutions" with the description of the selected one, its
// variants and (for a script that varies the target) the target, the style files, and the report's
// options. OK writes "Target.out" while the target shows.
#include "core/lists/byte_set.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "platform/ui/form.hpp"

#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextBrowser;
class QTimer;
class QWidget;

namespace qv {

class TFrame_Stock_Index;

class TWWQV_Q_Solutions_Preview : public platform::Form
{
public:
    explicit TWWQV_Q_Solutions_Preview(platform::Form* owner = nullptr);

    QListWidget* ListBoxScripts = nullptr;  // "QV Scenario Scripts"
    QListWidget* CheckListStyles = nullptr; // "Styles"
    QGroupBox* GroupBoxTarget = nullptr;    // "Target"
    TFrame_Stock_Index* FrameTarget = nullptr;
    QSpinBox* SpinShift = nullptr;  // "Shift LBC"
    QSpinBox* SpinBefore = nullptr; // "View before LBC"
    QSpinBox* SpinAfter = nullptr;  // "View after LBC"
    QSpinBox* SpinWidth = nullptr;
    QSpinBox* SpinHeight = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    QWidget* PanelVariant = nullptr;
    QComboBox* ComboVariants = nullptr;
    QListWidget* CheckListVariants = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
    QTimer* Timer1 = nullptr; // 300 ms

    // Parallel to the script list.
    std::vector<bool> VaryTarget;
    std::vector<std::string> Menus;
    std::vector<std::string> StyleTitles;
    int BarsAfterLbc = 0; // set by the report before the window shows
    TIndicatorDescriptor Target;

    // Fills the lists from "Solutions" (done when the window is first shown).
    void FillLists();
    void ShowScriptInfo();
    void Timer1Timer();
    void OKClick();

    // What the report reads after OK.
    int SelectedVariant() const;
    TByteSet SelectedVariantSet() const;
    // The selected script's full name in "Solutions" (empty when none is selected).
    std::string SelectedScriptFile() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool filled_ = false;
};

} // namespace qv
