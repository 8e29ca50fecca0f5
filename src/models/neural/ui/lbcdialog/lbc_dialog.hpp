#pragma once
// "Learning Border Cursor (LBC)" (TWW_TestVerify1): the LBC picked from the list of price bars; the LBC
// follows the selection while the strip shows the intervals. Cancel restores the LBC it was opened
// with, and so does closing the window any other way (nothing is broadcast then).
#include "platform/ui/form.hpp"

class QGroupBox;
class QListWidget;
class QPushButton;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;

inline constexpr const char* LBCDialogCaption = "Learning Border Cursor (LBC)";

class TWW_TestVerify1 : public platform::Form
{
public:
    explicit TWW_TestVerify1(platform::Form* owner = nullptr);

    TFindDynamic* FindDynamic = nullptr;
    TPredictorProfile* Profile = nullptr;
    double SavedLBC = 1e10;

    void FormShow();
    void ListBox1Click();
    void BitBtn2Click(); // Cancel

    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr; // "Price Bars"
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

protected:
    void showEvent(QShowEvent* event) override;
};

// The dialog at the mouse cursor in the main window's font; true on OK, after broadcasting 1349 with
// WParam 1001 twice. Any other end leaves the LBC it was opened with.
bool ExecuteLBCDialog(TFindDynamic* FindDynamic, TPredictorProfile* Profile);

// The main window's "Set LBC manually" ("SpeedButtonLBCManuallyClick"): the dialog; after OK "LBC: " +
// the LBC's date in status panel 1 and 1374 with WParam 1001 to every window.
void InstallLBCDialog();

} // namespace qv
