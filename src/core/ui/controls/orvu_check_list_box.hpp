#pragma once
// TOrvuCheckListBox: a one-column grid of items with a three-state check box each, disabled items,
// a text colour per row and items drawn in the symbol font. The items are kept by
// TCheckListStrings, each as one text "state|text|enabled|tag".
#include "platform/canvas/canvas.hpp"

#include <QAbstractScrollArea>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum TCheckState { csUnchecked, csChecked, csGrayed };
enum TCheckStyle { csAutoDetect, csNew, csWin31 };
enum TCheckOrder { coCheckUncheck, coCheckUncheckGray, coCheckGrayUncheck };
enum TCheckMode { cmCheckboxClick, cmDoubleClick, cmBoth };

class TCheckListStrings
{
public:
    // The stored four-field form of a text: a text without "|" becomes "0|" + text + "|1|0"; a text
    // with "|" is taken field by field, missing or empty fields taking their defaults.
    static std::string Compose(std::string_view Text);

    int Count() const { return static_cast<int>(items_.size()); }
    // The visible text of item i.
    std::string Get(int i) const;
    // Stores the composed form (a plain text resets the item to unchecked, enabled, tag 0).
    void Put(int i, std::string_view Text);
    const std::string& Stored(int i) const { return items_.at(static_cast<std::size_t>(i)); }

    int Add(std::string_view Text);
    void Insert(int i, std::string_view Text);
    void Delete(int i);
    void Clear();
    // Replaces every item by those of Items (plain texts or stored forms).
    void Assign(const std::vector<std::string>& Items);

    TCheckState GetState(int i) const;
    void SetState(int i, TCheckState State);
    bool GetEnabled(int i) const;
    void SetEnabled(int i, bool Enabled);
    int GetTag(int i) const;
    void SetTag(int i, int Tag);

    // By the visible text, without regard to case; then item changed (-1).
    void Sort();
    bool Sorted() const { return sorted_; }
    void SetSorted(bool Value);

    std::function<void()> OnListChanged;
    std::function<void(int)> OnItemChanged;

private:
    std::string Field(int i, int field) const;
    void SetField(int i, int field, std::string_view value);
    void ListChanged();

    std::vector<std::string> items_;
    bool sorted_ = false;
};

class TOrvuCheckListBox : public QAbstractScrollArea
{
public:
    using StateChangeEvent = std::function<void(TOrvuCheckListBox* Sender, int Index, TCheckState& NewState)>;
    using StateChangedEvent = std::function<void(TOrvuCheckListBox* Sender, int Index, TCheckState State)>;

    explicit TOrvuCheckListBox(QWidget* parent = nullptr);

    TCheckListStrings& Items() { return items_; }
    const TCheckListStrings& Items() const { return items_; }
    void SetItems(const std::vector<std::string>& Items);

    TCheckState GetChecked(int i) const { return items_.GetState(i); }
    // Writes the state and repaints row i; no events.
    void SetChecked(int i, TCheckState State);
    bool GetItemEnabled(int i) const { return items_.GetEnabled(i); }

    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);

    int CheckSize() const { return checkSize_; }
    int ItemHeight() const { return itemHeight_; }
    bool CheckCtl3D() const { return checkCtl3D_; }
    void SetCheckCtl3D(bool Value);
    TCheckStyle CheckStyle() const { return checkStyle_; }
    void SetCheckStyle(TCheckStyle Value);
    TCheckOrder CheckOrder() const { return checkOrder_; }
    void SetCheckOrder(TCheckOrder Value) { checkOrder_ = Value; }
    TCheckMode CheckMode() const { return checkMode_; }
    void SetCheckMode(TCheckMode Value) { checkMode_ = Value; }
    bool SelectDisabled() const { return selectDisabled_; }
    void SetSelectDisabled(bool Value) { selectDisabled_ = Value; }
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool Value);
    bool GrayCheckMark() const { return grayCheckMark_; }
    void SetGrayCheckMark(bool Value);
    bool ShowFocusRect() const { return showFocusRect_; }
    void SetShowFocusRect(bool Value);
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool Value) { items_.SetSorted(Value); }
    const platform::CanvasRect& FocusRect() const { return focusRect_; }

    // Text colours of rows 0..2000, written by callers (then repaint()).
    std::array<platform::TColor, 2001> RowColors{};

    StateChangeEvent OnStateChange;
    StateChangedEvent OnStateChanged;

    // The grid: its row count (the items, at least 1), its current row and first visible row.
    int RowCount() const { return rowCount_; }
    int Row() const { return row_; }
    int TopRow() const;

    // The next state by CheckOrder, the events around it; only for an enabled item.
    void ToggleState(int i);
    void UpdateRowCount();
    void UpdateItemHeight();

    // Paints one row on a canvas whose origin is the grid's top-left corner.
    void DrawCell(platform::Canvas& Canvas, int Row, const platform::CanvasRect& Rect);
    void DrawCheckMark(platform::Canvas& Canvas, const platform::CanvasRect& Box, TCheckState State);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void InvalidateRow(int row);
    void AdjustIntegralHeight();
    void UpdateScrollBar();
    int RowAt(int y) const;
    bool NewStyle() const;
    void MouseDown(const QPoint& pos);

    TCheckListStrings items_;
    int itemIndex_ = -1;
    int checkSize_ = 13;
    int itemHeight_ = 16;
    bool checkCtl3D_ = true;
    TCheckStyle checkStyle_ = csAutoDetect;
    TCheckOrder checkOrder_ = coCheckUncheck;
    TCheckMode checkMode_ = cmBoth;
    bool selectDisabled_ = true;
    bool integralHeight_ = true;
    bool grayCheckMark_ = false;
    bool showFocusRect_ = true;
    platform::CanvasRect focusRect_;
    int rowCount_ = 1;
    int row_ = 0;
    bool adjusting_ = false;
};

// The next state of a toggle under an order.
TCheckState NextCheckState(TCheckOrder Order, TCheckState State);

} // namespace qv
