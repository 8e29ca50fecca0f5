#pragma once
// How the Events Model Editor's pages are made: each page is a tab sheet whose controls are named as
// the settings files and the tests know them, and two lists of steps, one that shows the page's
// definition on the controls and one that reads the controls back into it. The builder makes a
// control and binds it to a field of the definition in one line, in the form the field is kept in:
//   list index  the list's selected index; a guarded list keeps the field when nothing is selected, a
//               plain one stores -1 (255 in a byte)
//   spin        the spin edit's value, cut to the field's width
//   angle       decimal degrees in the field, the packed D.MMSS form in the edit
//   number      the numeric input's value
//   check boxes one box per element of a set, the set emptied first when read
//   pick button the set's text as its caption (the pick dialogs write the set itself)
//   body item   a list of body glyphs whose items carry their body slot
//   sub-page    the active tab of an inner page control
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "events/definition/event_def.hpp"

#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace qv {

class TCheckListBox;
class TNumInp;

using TPageStep = std::function<void(TEventDef&)>;

struct TEditorPage
{
    QWidget* Sheet = nullptr;
    std::vector<TPageStep> Show;
    std::vector<TPageStep> Read;
};

enum class ListRead { Guarded, Plain };

// Members of a set field of either form (a 256-member set or a one-byte small set).
inline bool SetHas(const TByteSet& S, int M)
{
    return M >= 0 && M < 256 && S.test(static_cast<std::size_t>(M));
}
inline bool SetHas(TSmallSet S, int M)
{
    return SmallSetHas(S, M);
}
inline void SetPut(TByteSet& S, int M)
{
    if (M >= 0 && M < 256) S.set(static_cast<std::size_t>(M));
}
inline void SetPut(TSmallSet& S, int M)
{
    if (M >= 0 && M < 8) S = static_cast<TSmallSet>(S | (1u << M));
}
inline void SetEmpty(TByteSet& S)
{
    S.reset();
}
inline void SetEmpty(TSmallSet& S)
{
    S = 0;
}

// The body slot an item of a body-item list carries (-1 for none), and the first item carrying a
// slot (-1 when none does).
int BodyOfItem(const QComboBox* Box, int Item);
int ItemOfBody(const QComboBox* Box, int Slot);
// The list filled with the glyph texts of the editor's body set, each item carrying its slot.
void FillBodyItems(QComboBox* Box);
// A control's row shown or hidden with its label.
void ShowRow(QWidget* Control, bool Visible);
// The label of a control's row (nullptr for none).
QLabel* RowLabel(QWidget* Control);
// The rows of the 'Astro Indicators' list drawn with a red triangle.
bool MarkedIndicatorRow(int Row);
// A coordinate list on which a choice of row 3 becomes row 2 when clicked.
void KeepOffRowThree(QComboBox* Box);
// The two-row lists of a search mode drawn with their arrow marks.
void UseArrowMarks(QComboBox* Box);
// The '&'-separated words as the list's items (cleared first); the first Count words when Count >= 0.
void FillWords(QComboBox* Box, const char* Words, int Count = -1);

class TPageBuilder
{
public:
    TPageBuilder(TEditorPage& Page, QWidget* Sheet);

    // Controls, each added to the page as one row under its label (none for an empty label).
    QComboBox* Combo(const char* Name, std::initializer_list<const char*> Items, const char* Label = "");
    QComboBox* Combo(const char* Name, const std::vector<std::string>& Items, const char* Label = "");
    // "Natal", "Transit".
    QComboBox* Chart(const char* Name, const char* Label = "Chart", const char* NatalText = "Natal");
    QComboBox* BodyList(const char* Name, const char* Label = "");
    QSpinBox* Spin(const char* Name, int Min, int Max, const char* Label = "");
    THEditMask* Angle(const char* Name, const char* Label = "", THEditMaskType Kind = THEditMaskType::L360);
    TNumInp* Number(const char* Name, const char* Label = "", int Decimals = 4);
    QCheckBox* Check(const char* Name, const char* Caption);
    QPushButton* Pick(const char* Name, const char* Label = "");
    TCheckListBox* CheckList(const char* Name, const std::vector<std::string>& Items, const char* Label = "");
    QTabWidget* Tabs(const char* Name, std::initializer_list<const char*> Captions);
    QPlainTextEdit* Memo(const char* Name, const char* Label = "");
    QLabel* Text(const char* Name, const char* Caption);
    QWidget* Panel(const char* Name);
    // A panel of rows: the controls made until EndGroup go into it, and it is one row of the page.
    QWidget* Group(const char* Name, const char* Label = "");
    void EndGroup();
    // A control made elsewhere, added as a row.
    void AddControl(const char* Label, QWidget* Control) { AddRow(Label, Control); }

    // Steps of the page, in the order added.
    void Show(TPageStep Step) { page_.Show.push_back(std::move(Step)); }
    void Read(TPageStep Step) { page_.Read.push_back(std::move(Step)); }

    template <class F> void ListIndex(QComboBox* Box, F Field, ListRead Rule);
    template <class F> void SpinValue(QSpinBox* Spin, F Field);
    template <class F> void AngleValue(THEditMask* Edit, F Field);
    template <class F> void NumberValue(TNumInp* Input, F Field);
    // Check box i stands for element Elements[i].
    template <class F> void Checks(std::vector<std::pair<QCheckBox*, int>> Boxes, F Field);
    // Item i of the list stands for element i + Offset.
    template <class F> void CheckItems(TCheckListBox* List, int Offset, F Field);
    // A pick button showing a set (BodySetToText in Mode) or one body.
    template <class F> void PickSet(QPushButton* Button, int Mode, F Field);
    template <class F> void PickBody(QPushButton* Button, F Field);
    template <class F> void PickRuler(QPushButton* Button, F Field);
    // Without a selection the slot stays, or becomes 0 with ZeroWhenNone.
    template <class F> void BodyItem(QComboBox* Box, F Field, bool ZeroWhenNone = false);
    template <class F> void SubPage(QTabWidget* Tabs, F Field);

private:
    void AddRow(const char* Label, QWidget* Control);
    static void SetPickCaption(QPushButton* Button, const std::string& Text);
    static std::string SetText(const TByteSet& Set, int Mode);
    static std::string RulerText(const TRulerCondition& Condition);
    static void ShowAngle(THEditMask* Edit, double Value);
    static bool ReadAngle(THEditMask* Edit, double& Value);
    static void ShowNumber(TNumInp* Input, double Value);
    static double ReadNumber(const TNumInp* Input);
    static int ListRow(const QComboBox* Box);
    static void SelectRow(QComboBox* Box, int Row);
    static int SpinOf(const QSpinBox* Spin);
    static void SetSpin(QSpinBox* Spin, int Value);
    static bool Checked(const QCheckBox* Box);
    static void SetChecked(QCheckBox* Box, bool On);
    static bool ItemChecked(const TCheckListBox* List, int Item);
    static void SetItemChecked(TCheckListBox* List, int Item, bool On);
    static int ItemCount(const TCheckListBox* List);
    static int TabOf(const QTabWidget* Tabs);
    static void SetTab(QTabWidget* Tabs, int Index);

    TEditorPage& page_;
    QWidget* sheet_;
    QFormLayout* layout_;
    QFormLayout* outer_ = nullptr; // the page's rows while a group is being filled
};

template <class F> void TPageBuilder::ListIndex(QComboBox* Box, F Field, ListRead Rule)
{
    Show([=](TEventDef& D) { SelectRow(Box, static_cast<int>(Field(D))); });
    Read([=](TEventDef& D) {
        const int row = ListRow(Box);
        using T = std::remove_reference_t<decltype(Field(D))>;
        if (row >= 0 || Rule == ListRead::Plain) Field(D) = static_cast<T>(row);
    });
}

template <class F> void TPageBuilder::SpinValue(QSpinBox* Spin, F Field)
{
    Show([=](TEventDef& D) { SetSpin(Spin, static_cast<int>(Field(D))); });
    Read([=](TEventDef& D) {
        using T = std::remove_reference_t<decltype(Field(D))>;
        Field(D) = static_cast<T>(SpinOf(Spin));
    });
}

template <class F> void TPageBuilder::AngleValue(THEditMask* Edit, F Field)
{
    Show([=](TEventDef& D) { ShowAngle(Edit, Field(D)); });
    Read([=](TEventDef& D) {
        double v = 0;
        if (ReadAngle(Edit, v)) Field(D) = v;
    });
}

template <class F> void TPageBuilder::NumberValue(TNumInp* Input, F Field)
{
    Show([=](TEventDef& D) { ShowNumber(Input, Field(D)); });
    Read([=](TEventDef& D) { Field(D) = ReadNumber(Input); });
}

template <class F> void TPageBuilder::Checks(std::vector<std::pair<QCheckBox*, int>> Boxes, F Field)
{
    Show([=](TEventDef& D) {
        for (const auto& [box, element] : Boxes)
            SetChecked(box, SetHas(Field(D), element));
    });
    Read([=](TEventDef& D) {
        auto& set = Field(D);
        SetEmpty(set);
        for (const auto& [box, element] : Boxes)
            if (Checked(box)) SetPut(set, element);
    });
}

template <class F> void TPageBuilder::CheckItems(TCheckListBox* List, int Offset, F Field)
{
    Show([=](TEventDef& D) {
        for (int i = 0; i < ItemCount(List); ++i)
            SetItemChecked(List, i, SetHas(Field(D), i + Offset));
    });
    Read([=](TEventDef& D) {
        auto& set = Field(D);
        SetEmpty(set);
        for (int i = 0; i < ItemCount(List); ++i)
            if (ItemChecked(List, i)) SetPut(set, i + Offset);
    });
}

template <class F> void TPageBuilder::PickSet(QPushButton* Button, int Mode, F Field)
{
    Show([=](TEventDef& D) { SetPickCaption(Button, SetText(Field(D), Mode)); });
}

template <class F> void TPageBuilder::PickBody(QPushButton* Button, F Field)
{
    Show([=](TEventDef& D) {
        TByteSet one;
        one.set(Field(D));
        SetPickCaption(Button, SetText(one, 0));
    });
}

template <class F> void TPageBuilder::PickRuler(QPushButton* Button, F Field)
{
    Show([=](TEventDef& D) { SetPickCaption(Button, RulerText(Field(D))); });
}

template <class F> void TPageBuilder::BodyItem(QComboBox* Box, F Field, bool ZeroWhenNone)
{
    Show([=](TEventDef& D) {
        const int item = ItemOfBody(Box, Field(D));
        if (item >= 0) SelectRow(Box, item);
    });
    Read([=](TEventDef& D) {
        const int slot = BodyOfItem(Box, ListRow(Box));
        if (slot >= 0)
            Field(D) = static_cast<std::uint8_t>(slot);
        else if (ZeroWhenNone)
            Field(D) = 0;
    });
}

template <class F> void TPageBuilder::SubPage(QTabWidget* Tabs, F Field)
{
    Show([=](TEventDef& D) { SetTab(Tabs, static_cast<int>(Field(D))); });
    Read([=](TEventDef& D) {
        using T = std::remove_reference_t<decltype(Field(D))>;
        Field(D) = static_cast<T>(TabOf(Tabs));
    });
}

// The pages of each range, made into the sheets given (one per kind, in page order).
void BuildPages00To13(std::vector<TEditorPage>& Pages);
void BuildPages14To33(std::vector<TEditorPage>& Pages);
void BuildPages34To51(std::vector<TEditorPage>& Pages);

} // namespace qv
