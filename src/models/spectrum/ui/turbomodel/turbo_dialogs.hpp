#pragma once
// The two small dialogs of "Dozaz Avivar": "Add Cycle" (TDD_Add_Cycle: one period in a unit of the
// user's choice) and the models library (TTTQV_Turbo_Models: back-tested models of a library file,
// one of which goes to a Dozaz Avivar window by message 1431).
#include "platform/ui/form.hpp"

#include <QPointer>
#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace qv {

class TNumInp;

class TDD_Add_Cycle : public platform::Form
{
public:
    explicit TDD_Add_Cycle(platform::Form* owner = nullptr);
    TNumInp* NumInp1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // "Bars" ... "Minutes"
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
};

// The period entered (bars negative, days positive) preset from Period; 1e10 when cancelled.
double ExecuteAddCycle(double Period);

class TTTQV_Turbo_Models : public platform::Form
{
public:
    explicit TTTQV_Turbo_Models(platform::Form* owner = nullptr);
    std::vector<std::string> LibraryLines;
    QPointer<QWidget> CallerWindow;
    QTableWidget* StringGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    void LoadLibrary(const std::string& FileName);
    void StringGrid1Click();
    void BitBtn1Click();
};

// Shows the library of the file (nothing, false, when it does not exist); true when closed with OK.
bool ExecuteTurboModelsLibrary(const std::string& FileName, QWidget* Receiver);

} // namespace qv
