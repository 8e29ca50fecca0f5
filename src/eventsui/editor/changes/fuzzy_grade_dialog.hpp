#pragma once
// 'Fuzzification Grade' (TDFuzzy_Grade): the number of grades of a fuzzy price change, with the grades'
// names listed beside it.
#include "platform/ui/form.hpp"

class QListWidget;
class QPushButton;
class QSpinBox;

namespace qv {

class TDFuzzy_Grade : public platform::Form
{
public:
    TDFuzzy_Grade();

    // The grade count being edited.
    int Count = 2;
    // ListBox1 refilled: one row per grade 1..Count with its name.
    void FillGrades();
    // "Max Grade" changed: Count follows it and the list is refilled.
    void SpinEdit1Change();

    QSpinBox* SpinEdit1 = nullptr; // "Max Grade"
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;
};

// Shows the dialog for Count, which the dialog keeps within 2..Maximum; true with the new count on OK,
// false with Count unchanged otherwise.
bool EditFuzzificationGrade(int& Count, int Maximum);

} // namespace qv
