#pragma once
// "Fast View" (TSS_FastView): a four-page browser of event sources that loads one event ("One
// Event") or a whole model ("All Events") into the Events Model Editor as the current events model:
// the stored models (*.LMD of "DYN\"), the hypothesis files (*.HYP of "Lib\"), the events clipboard
// (with its optional info file "HypClipInfo.$$$" of the program folder, read, never written) and a
// list built by hand with the criteria iterator.
//
// Each opening makes a new window (OpenFastView); it is freed when it is closed, so a closed fast
// view no longer takes message 1410. The folders are listed where they are; the process's current
// folder is never changed, and a missing folder leaves its page empty.
#include "core/ui/forms/orvu_font_form.hpp"
#include "events/definition/event_def.hpp"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace platform {
class Timer;
}

namespace qv {

class TEventsList;
class TEvList;

inline constexpr const char* FastViewInfoFileName = "HypClipInfo.$$$";

class TSS_FastView : public TOrvuFontForm
{
public:
    explicit TSS_FastView(platform::Form* owner = nullptr);
    ~TSS_FastView() override;

    // The current events list; nullptr: the main window's.
    TEventsList* EventsList = nullptr;
    // ProgramFolder("Lib"), set when the window is made.
    std::string LibraryFolder;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Models"
    QListWidget* ListBox1 = nullptr;
    QWidget* TabSheet2 = nullptr; // "*.HYP Files"
    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QListWidget* ListBox3 = nullptr;
    QWidget* TabSheet3 = nullptr; // "Clipboard"
    QListWidget* ListBox4 = nullptr;
    QGroupBox* GroupBox3 = nullptr; // "Info"
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn2 = nullptr; // "Clear"
    QPushButton* BitBtn4 = nullptr; // "Delete"
    QPushButton* BitBtn5 = nullptr; // "Make Culminations"
    QWidget* TabSheet4 = nullptr;   // "Manually"
    QToolButton* SpeedButton1 = nullptr;
    QListWidget* ListBox5 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Run Efficiency Test"
    QPushButton* BitBtn1 = nullptr; // "One Event"
    QPushButton* BitBtn3 = nullptr; // "All Events"
    std::unique_ptr<platform::Timer> Timer1;

    // The work lists while the window is shown (nullptr before its showing and after its closing).
    TEvList* HypothesisEvents() const { return hypothesisEvents_.get(); }
    TEvList* ClipboardCopy() const { return clipboardCopy_.get(); }
    const std::vector<std::string>* InfoLines() const { return infoLines_.get(); }
    TEvList& HandMadeEvents() { return *handMade_; }

    void FormShow();
    void FormClose();
    void RefreshClipboardPage();
    void ListBox2Click();
    void ListBox4Click();
    void BitBtn1Click(); // "One Event", and the double-click of the event lists
    void BitBtn3Click(); // "All Events"
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void Timer1Timer();
    void SpeedButton1Click();

    TEventsList* CurrentList() const;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The efficiency flag of "Run Efficiency Test".
    int EfficiencyFlag() const;
    // The current list emptied, given the event, "L1", listing and hand-over.
    void LoadOneEvent(TEventDef Event, int E);

    std::unique_ptr<TEvList> hypothesisEvents_;
    std::unique_ptr<TEvList> clipboardCopy_;
    std::unique_ptr<std::vector<std::string>> infoLines_;
    std::unique_ptr<TEvList> handMade_;
};

// A new fast view on the events list (nullptr: the main window's), in the font of the main window
// when there is one, shown modeless and on top. It frees itself when closed.
TSS_FastView* OpenFastView(TEventsList* List = nullptr);

} // namespace qv
