#pragma once
// "Composite Box" (TSS_S22NNN_SumNew1): the first version's box window over its engine. It lists the
// terms the composite window sends it (checked while they count), shows the weighted sum against the
// stock index, reads the correlation of the chosen interval and keeps the terms in a terms file.
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/composite/version1/composite_box1.hpp"

class QComboBox;
class QLabel;
class QToolButton;

namespace qv {

class TCheckListBox;
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;

inline constexpr const char* CompositeBox1Class = "TSS_S22NNN_SumNew1";

class TSS_S22NNN_SumNew1 : public TOrvuFontForm
{
public:
    explicit TSS_S22NNN_SumNew1(platform::Form* owner = nullptr);

    composite1::TCompositeBox1 Box;

    // The links of the composite window (not owned), then the arrays sized to the history.
    void Link(TFindDynamic* Series, const TPredictorProfile* Profile);
    // The term appended (the offset 0), the sum recalculated and the list refreshed.
    void AddTerm(std::unique_ptr<composite::TCompTerm> Term);
    void RecalcSum();
    void RefreshTermList();
    // "Save Composite Terms List File" and "Open Composite Terms List File" with a file name given
    // (the buttons ask for one); false with the message shown when the file could not be used.
    bool SaveTerms(const std::string& FileName);
    bool OpenTerms(const std::string& FileName);

    TCheckListBox* CheckListBox1 = nullptr;
    QLabel* Panel1 = nullptr; // the number of terms + " Terms"
    QComboBox* ComboBox1 = nullptr;
    QLabel* Panel8 = nullptr; // the correlation
    QToolButton *SpeedButtonSave = nullptr, *SpeedButtonOpen = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr;

private:
    void SaveClick();
    void OpenClick();
    void ListClicked(int Row);
};

} // namespace qv
