/*
 * Keeps a list of check items as "state|text|enabled|tag" strings and paints them as a scrolled
 * column of rows with check boxes. TCheckListStrings takes the fields apart on reading, puts them
 * together on writing, and reports changes through OnListChanged and OnItemChanged, which the
 * widget's constructor ties to a recount or a repaint. SetState, SetEnabled and SetTag report
 * nothing, so their caller has to repaint, as SetChecked does. Mouse and keyboard input ends in
 * SetItemIndex and ToggleState, and painting reads the items afresh. The selected item,
 * itemIndex_, is kept apart from the current row, row_, and the two can differ.
 */
#include "core/ui/controls/orvu_check_list_box.hpp"

#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "platform/code_page.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace qv {

namespace {

// Returns strings of their own instead of views, because SetField passes in a temporary that is
// gone once the statement ends.
std::vector<std::string> SplitFields(std::string_view text)
{
    const std::vector<std::string_view> fields = TextFields(text, '|');
    return {fields.begin(), fields.end()};
}

// Compares in the order of the user's locale after lowering both sides, so texts that differ only
// in case count as equal.
int CompareText(const std::string& a, const std::string& b)
{
    return QString::localeAwareCompare(platform::ToUnicode(a).toLower(), platform::ToUnicode(b).toLower());
}

int ReadInt(const std::string& text, int fallback)
{
    std::int32_t v = 0;
    return TextToIntOk(text, v) ? v : fallback;
}

// The component library's colours of three-dimensional frames.
const platform::TColor kBtnShadow = platform::RGBColor(160, 160, 160);
const platform::TColor kBtnFace = platform::RGBColor(240, 240, 240);
const platform::TColor kBtnHighlight = platform::RGBColor(255, 255, 255);
const platform::TColor kWindow = platform::RGBColor(255, 255, 255);

} // namespace

// coCheckUncheckGray runs unchecked, grayed, checked, unchecked; coCheckGrayUncheck runs
// unchecked, checked, grayed, unchecked. With coCheckUncheck a grayed item becomes unchecked and
// does not turn gray again.
TCheckState NextCheckState(TCheckOrder Order, TCheckState State)
{
    switch (Order) {
    case coCheckUncheck:
        return State == csUnchecked ? csChecked : csUnchecked;
    case coCheckUncheckGray:
        return State == csUnchecked ? csGrayed : State == csChecked ? csUnchecked : csChecked;
    case coCheckGrayUncheck:
        return State == csUnchecked ? csChecked : State == csChecked ? csGrayed : csUnchecked;
    }
    return csUnchecked;
}

// ---- TCheckListStrings -------------------------------------------------------------------------

std::string TCheckListStrings::Compose(std::string_view Text)
{
    // Plain "Apple" is stored as "0|Apple|1|0": unchecked, enabled, tag 0. A single bar is enough
    // for the text to be taken as fields, so a caption cannot contain one.
    if (Text.find('|') == std::string_view::npos) return "0|" + std::string(Text) + "|1|0";
    std::vector<std::string> f = SplitFields(Text);
    // Missing fields are added as empty ones and then get their defaults, so "2|Pear" becomes
    // "2|Pear|1|0". Fields after the fourth are dropped by the return below.
    f.resize(std::max<std::size_t>(f.size(), 4));
    const std::string state = f[0].empty() ? "0" : f[0];
    const std::string enabled = f[2].empty() ? "1" : f[2];
    const std::string tag = f[3].empty() ? "0" : f[3];
    return state + "|" + f[1] + "|" + enabled + "|" + tag;
}

// An index outside the list, a negative one included, makes at() throw. A field that is not there
// reads as empty.
std::string TCheckListStrings::Field(int i, int field) const
{
    const std::vector<std::string> f = SplitFields(items_.at(static_cast<std::size_t>(i)));
    return static_cast<std::size_t>(field) < f.size() ? f[static_cast<std::size_t>(field)] : std::string();
}

// Compose runs first so that four fields exist before one is replaced; field must be 0 to 3.
void TCheckListStrings::SetField(int i, int field, std::string_view value)
{
    std::vector<std::string> f = SplitFields(Compose(items_.at(static_cast<std::size_t>(i))));
    f[static_cast<std::size_t>(field)] = std::string(value);
    items_[static_cast<std::size_t>(i)] = f[0] + "|" + f[1] + "|" + f[2] + "|" + f[3];
}

std::string TCheckListStrings::Get(int i) const
{
    return Field(i, 1);
}

// Replaces the whole item and not just its caption: plain text also resets the state, the enabled
// flag and the tag to their defaults.
void TCheckListStrings::Put(int i, std::string_view Text)
{
    items_.at(static_cast<std::size_t>(i)) = Compose(Text);
    if (OnItemChanged) OnItemChanged(i);
}

void TCheckListStrings::ListChanged()
{
    if (OnListChanged) OnListChanged();
}

// Returns the index of the item. In a sorted list that may be the index of an equal item already
// there, and then nothing is inserted and no change is reported.
int TCheckListStrings::Add(std::string_view Text)
{
    std::string stored = Compose(Text);
    std::size_t at = items_.size();
    if (sorted_) {
        // Sorted insertion of the stored form; an equal item is not added twice.
        at = 0;
        while (at < items_.size() && CompareText(items_[at], stored) < 0)
            ++at;
        if (at < items_.size() && CompareText(items_[at], stored) == 0) return static_cast<int>(at);
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(stored));
    ListChanged();
    return static_cast<int>(at);
}

void TCheckListStrings::Insert(int i, std::string_view Text)
{
    if (sorted_) {
        // A sorted list keeps its order: the item goes where it belongs.
        Add(Text);
        return;
    }
    // A position beyond either end is moved to that end: with three items, 7 becomes 3 and the
    // item is appended.
    i = std::clamp(i, 0, Count());
    items_.insert(items_.begin() + i, Compose(Text));
    ListChanged();
}

void TCheckListStrings::Delete(int i)
{
    // Unlike Put and the field methods, which throw on a bad index, this ignores it and reports no
    // change.
    if (i < 0 || i >= Count()) return;
    items_.erase(items_.begin() + i);
    ListChanged();
}

void TCheckListStrings::Clear()
{
    items_.clear();
    ListChanged();
}

void TCheckListStrings::Assign(const std::vector<std::string>& Items)
{
    items_.clear();
    for (const std::string& s : Items)
        items_.push_back(Compose(s));
    if (sorted_) {
        // Sort returns at once while the flag is set, so the flag is taken down around the call.
        sorted_ = false;
        Sort();
        sorted_ = true;
    }
    ListChanged();
}

TCheckState TCheckListStrings::GetState(int i) const
{
    const std::string s = Field(i, 0);
    // Anything other than "1" or "2", an empty field included, reads as unchecked.
    return s == "1" ? csChecked : s == "2" ? csGrayed : csUnchecked;
}

void TCheckListStrings::SetState(int i, TCheckState State)
{
    SetField(i, 0, State == csChecked ? "1" : State == csGrayed ? "2" : "0");
}

bool TCheckListStrings::GetEnabled(int i) const
{
    const std::string s = Field(i, 2);
    // An empty field means enabled, but a text that is no whole number reads as 0 and so means
    // disabled.
    return s.empty() || ReadInt(s, 0) != 0;
}

void TCheckListStrings::SetEnabled(int i, bool Enabled)
{
    SetField(i, 2, Enabled ? "1" : "0");
}

int TCheckListStrings::GetTag(int i) const
{
    return ReadInt(Field(i, 3), 0);
}

void TCheckListStrings::SetTag(int i, int Tag)
{
    SetField(i, 3, std::to_string(Tag));
}

// Orders the items by their caption alone; state, enabled flag and tag travel along with it.
// Nothing happens when the list is already kept sorted or has fewer than two items.
void TCheckListStrings::Sort()
{
    if (sorted_ || items_.size() < 2) return;
    auto compare = [this](int a, int b) { return CompareText(Get(a), Get(b)); };
    // Quicksort on the middle element, as the string lists have always sorted.
    std::function<void(int, int)> quickSort = [&](int L, int R) {
        int I = 0;
        do {
            I = L;
            int J = R;
            // P is the index of the middle element and not a copy of it, since compare works on
            // indexes. For 0 and 5 it is 2.
            int P = (L + R) >> 1;
            do {
                while (compare(I, P) < 0)
                    ++I;
                while (compare(J, P) > 0)
                    --J;
                if (I <= J) {
                    if (I != J)
                        std::swap(items_[static_cast<std::size_t>(I)], items_[static_cast<std::size_t>(J)]);
                    // The swap may have moved the middle element itself, so P follows it to its
                    // new place. Otherwise the scans would go on comparing with a different item.
                    if (P == I)
                        P = J;
                    else if (P == J)
                        P = I;
                    ++I;
                    --J;
                }
            } while (I <= J);
            // The left part is sorted by a nested call, the right part by going round the outer
            // loop with L moved up to I.
            if (L < J) quickSort(L, J);
            L = I;
        } while (I < R);
    };
    quickSort(0, Count() - 1);
    ListChanged();
    // The index -1 stands for all items; the widget answers it by repainting the whole viewport.
    if (OnItemChanged) OnItemChanged(-1);
}

void TCheckListStrings::SetSorted(bool Value)
{
    if (Value == sorted_) return;
    // Sort has to come before the flag is set, because it does nothing while the flag is on.
    // Switching the flag off leaves the order as it is.
    if (Value) Sort();
    sorted_ = Value;
}

// ---- TOrvuCheckListBox -------------------------------------------------------------------------

TOrvuCheckListBox::TOrvuCheckListBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = palette();
    p.setColor(QPalette::Base, platform::ToQColor(kWindow));
    setPalette(p);
    items_.OnListChanged = [this] { UpdateRowCount(); };
    items_.OnItemChanged = [this](int i) {
        if (i < 0)
            viewport()->update();
        else
            InvalidateRow(i);
    };
    // Rows are placed relative to TopRow, so a new scroll position changes what stands at each
    // height and the whole viewport is repainted.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), [this] { viewport()->update(); });
    UpdateItemHeight();
    resize(121, 97);
}

void TOrvuCheckListBox::SetItems(const std::vector<std::string>& Items)
{
    items_.Assign(Items);
    UpdateRowCount();
}

void TOrvuCheckListBox::SetChecked(int i, TCheckState State)
{
    items_.SetState(i, State);
    InvalidateRow(i);
}

// Repaints the old and the new row, as the selection colour moves from one to the other; -1 means
// no selection. It neither checks the upper bound nor scrolls, so keyPressEvent brings the item
// into view itself.
void TOrvuCheckListBox::SetItemIndex(int i)
{
    if (i == itemIndex_) return;
    if (itemIndex_ >= 0) InvalidateRow(itemIndex_);
    itemIndex_ = i;
    if (i >= 0) InvalidateRow(i);
}

void TOrvuCheckListBox::SetCheckCtl3D(bool Value)
{
    if (Value == checkCtl3D_) return;
    checkCtl3D_ = Value;
    viewport()->update();
}

void TOrvuCheckListBox::SetCheckStyle(TCheckStyle Value)
{
    if (Value == checkStyle_) return;
    checkStyle_ = Value;
    viewport()->update();
}

void TOrvuCheckListBox::SetGrayCheckMark(bool Value)
{
    if (Value == grayCheckMark_) return;
    grayCheckMark_ = Value;
    viewport()->update();
}

void TOrvuCheckListBox::SetShowFocusRect(bool Value)
{
    showFocusRect_ = Value;
    if (hasFocus()) InvalidateRow(row_);
}

void TOrvuCheckListBox::SetIntegralHeight(bool Value)
{
    integralHeight_ = Value;
    if (Value) AdjustIntegralHeight();
}

int TOrvuCheckListBox::TopRow() const
{
    return verticalScrollBar()->value();
}

void TOrvuCheckListBox::UpdateRowCount()
{
    // After a change of the list an index may stand for another item, so the selection is dropped,
    // even when the number of rows stays the same.
    SetItemIndex(-1);
    // An empty list still has one row, which gives the focus rectangle a place.
    const int wanted = std::max(1, items_.Count());
    if (rowCount_ != wanted) {
        rowCount_ = wanted;
        // Keeps the current row inside the list: when five rows shrink to three, row 4 becomes row
        // 2.
        row_ = std::min(row_, rowCount_ - 1);
        UpdateScrollBar();
    }
    viewport()->update();
}

// The row height comes from the font and is at least checkSize_. For 8 points at 96 dots per inch,
// 8 * 96 / 72 rounds to 11 pixels, 120 percent of that to 13, and 3 more make 16. A font sized in
// pixels reports no point size and is treated as 8 points.
void TOrvuCheckListBox::UpdateItemHeight()
{
    const int size = font().pointSize() > 0 ? font().pointSize() : 8;
    const int ppi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    auto mulDiv = [](int a, int b, int c) {
        // Adding half the divisor rounds to the nearest whole number, and the long long product
        // cannot overflow.
        return static_cast<int>((static_cast<long long>(a) * b + c / 2) / c);
    };
    const int fontPixels = mulDiv(mulDiv(size, ppi, 72), 120, 100) + 3;
    itemHeight_ = std::max(fontPixels, checkSize_);
    UpdateScrollBar();
}

// Shrinks the widget to a whole number of rows, but not below one. With rows of 16 and a frame of
// 1, a height of 97 leaves room for 95 / 16 = 5 rows and becomes 5 * 16 + 2 = 82.
void TOrvuCheckListBox::AdjustIntegralHeight()
{
    if (adjusting_ || itemHeight_ <= 0) return;
    const int border = 2 * frameWidth();
    const int rows = std::max(1, (height() - border) / itemHeight_);
    const int wanted = rows * itemHeight_ + border;
    if (wanted != height()) {
        // resize can lead back here through resizeEvent; the flag ends that nested call at once.
        adjusting_ = true;
        resize(width(), wanted);
        adjusting_ = false;
    }
}

void TOrvuCheckListBox::UpdateScrollBar()
{
    // Counts only rows that fit completely. With ten rows and four visible the highest top row is
    // 6, and a list that fits gets the range 0 to 0.
    const int visible = std::max(1, viewport()->height() / std::max(1, itemHeight_));
    verticalScrollBar()->setRange(0, std::max(0, rowCount_ - visible));
    verticalScrollBar()->setPageStep(visible);
}

void TOrvuCheckListBox::InvalidateRow(int row)
{
    const int y = (row - TopRow()) * itemHeight_;
    viewport()->update(0, y, viewport()->width(), itemHeight_);
}

// Gives the row at a height in the viewport, or -1 above it or below the last row. With top row 3
// and rows of 16, a y of 40 gives 3 + 2 = 5. In an empty list row 0 is still found, so MouseDown
// compares with the item count itself.
int TOrvuCheckListBox::RowAt(int y) const
{
    if (y < 0) return -1;
    const int r = TopRow() + y / std::max(1, itemHeight_);
    return r < rowCount_ ? r : -1;
}

bool TOrvuCheckListBox::NewStyle() const
{
    // This platform's controls are of the new style.
    return checkStyle_ == csNew || checkStyle_ == csAutoDetect;
}

// Ignores an index without an item, so callers may pass itemIndex_ while nothing is selected, and
// ignores disabled items.
void TOrvuCheckListBox::ToggleState(int i)
{
    if (i < 0 || i >= items_.Count() || !items_.GetEnabled(i)) return;
    TCheckState next = NextCheckState(checkOrder_, items_.GetState(i));
    // This handler runs while the list still holds the old state, OnStateChanged after the new one
    // is stored. It must leave item i in the list, as SetState throws on a missing index.
    if (OnStateChange) OnStateChange(this, i, next);
    items_.SetState(i, next);
    InvalidateRow(i);
    if (OnStateChanged) OnStateChanged(this, i, next);
}

void TOrvuCheckListBox::MouseDown(const QPoint& pos)
{
    const int r = RowAt(pos.y());
    if (r < 0) return;
    // The current row moves to a disabled item too, while the selection below does so only with
    // selectDisabled_.
    row_ = r; // the grid's own handling
    if (r >= items_.Count()) return;
    if (items_.GetEnabled(r) || selectDisabled_) SetItemIndex(r);
    // The part that reacts as the check box is as wide as the row is high, which is where DrawCell
    // starts the text.
    if (pos.x() <= itemHeight_ && (checkMode_ == cmCheckboxClick || checkMode_ == cmBoth)) ToggleState(r);
}

void TOrvuCheckListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) MouseDown(event->position().toPoint());
    event->accept();
}

void TOrvuCheckListBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void TOrvuCheckListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a mouse down too, then comes the double click.
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    MouseDown(event->position().toPoint());
    // The two indexes differ when the press landed on a disabled item that could not be selected;
    // the double click then must not toggle the item selected before.
    if (row_ == itemIndex_ && (checkMode_ == cmDoubleClick || checkMode_ == cmBoth)) ToggleState(itemIndex_);
}

void TOrvuCheckListBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const int count = items_.Count();
    // The grid's own handling moves its current row.
    switch (key) {
    case Qt::Key_Home:
        row_ = 0;
        break;
    case Qt::Key_End:
        row_ = rowCount_ - 1;
        break;
    case Qt::Key_Up:
        row_ = std::max(0, row_ - 1);
        break;
    case Qt::Key_Down:
        row_ = std::min(rowCount_ - 1, row_ + 1);
        break;
    case Qt::Key_Space:
        ToggleState(itemIndex_);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // In an empty list only the current row has been set; there is no item to select or scroll to.
    if (count == 0) return;
    // Searches from one index to the other, both included, and gives -1 when no item there is
    // enabled or the range is empty. select ignores that -1, so the selection then stays where it
    // is.
    auto firstEnabled = [this](int from, int to, int step) {
        for (int i = from; step > 0 ? i <= to : i >= to; i += step)
            if (items_.GetEnabled(i)) return i;
        return -1;
    };
    auto select = [this](int i) {
        if (i >= 0) SetItemIndex(i);
    };
    // Any item may be selected here, so the arrows go by one. With no selection, Down goes from -1
    // to item 0 and Up does nothing.
    if (selectDisabled_) {
        if (key == Qt::Key_Home)
            SetItemIndex(0);
        else if (key == Qt::Key_End)
            SetItemIndex(count - 1);
        else if (key == Qt::Key_Up && itemIndex_ > 0)
            SetItemIndex(itemIndex_ - 1);
        else if (key == Qt::Key_Down && itemIndex_ < count - 1)
            SetItemIndex(itemIndex_ + 1);
    } else {
        // Looks for the first enabled item before the selected one. With no selection the last
        // item is selected first, so that the search has an end; it stays selected when no item
        // before it is enabled.
        auto home = [&] {
            if (itemIndex_ < 0) SetItemIndex(count - 1);
            select(firstEnabled(0, itemIndex_ - 1, 1));
        };
        if (key == Qt::Key_Home) {
            home();
        } else if (key == Qt::Key_End) {
            // The mirror image of home: item 0 is selected first, and the search then runs from
            // the last item down to item 1.
            if (itemIndex_ < 0) SetItemIndex(0);
            select(firstEnabled(count - 1, itemIndex_ + 1, -1));
        } else if (key == Qt::Key_Up && itemIndex_ > 0) {
            select(firstEnabled(itemIndex_ - 1, 0, -1));
        } else if (key == Qt::Key_Down && itemIndex_ < count - 1) {
            if (itemIndex_ < 0)
                home();
            else
                select(firstEnabled(itemIndex_ + 1, count - 1, 1));
        }
    }
    // Scrolls no further than needed. With five visible rows and top row 0, going to item 7 sets
    // the top row to 7 - 5 + 1 = 3, which shows rows 3 to 7.
    if (itemIndex_ >= 0) {
        const int visible = std::max(1, viewport()->height() / itemHeight_);
        if (itemIndex_ < TopRow())
            verticalScrollBar()->setValue(itemIndex_);
        else if (itemIndex_ >= TopRow() + visible)
            verticalScrollBar()->setValue(itemIndex_ - visible + 1);
    }
}

void TOrvuCheckListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The height is adjusted before the scroll bar is set, because the number of visible rows
    // follows from it.
    if (integralHeight_) AdjustIntegralHeight();
    UpdateScrollBar();
}

void TOrvuCheckListBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The row height depends on the font, and the adjusted widget height depends on the row
        // height, hence this order.
        UpdateItemHeight();
        if (integralHeight_) AdjustIntegralHeight();
    }
}

void TOrvuCheckListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    platform::Canvas canvas(&painter);
    const int width = viewport()->width();
    for (int r = TopRow(); r < rowCount_; ++r) {
        const int top = (r - TopRow()) * itemHeight_;
        // Stops at the first row that starts below the viewport, so a row cut off at the bottom is
        // still drawn.
        if (top >= viewport()->height()) break;
        DrawCell(canvas, r, {0, top, width, top + itemHeight_});
    }
}

void TOrvuCheckListBox::DrawCell(platform::Canvas& Canvas, int Row, const platform::CanvasRect& Rect)
{
    Canvas.font.Name = platform::FromUnicode(font().family());
    Canvas.font.SetSize(font().pointSize() > 0 ? font().pointSize() : 8);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = Row == itemIndex_ ? platform::RGBColor(179, 255, 255)
                                           : platform::FromQColor(palette().color(QPalette::Base));
    Canvas.FillRect(Rect);
    const int rowHeight = Rect.Bottom - Rect.Top;

    // The single row of an empty list gets its background and perhaps the focus rectangle, but no
    // box or text.
    if (items_.Count() > 0 && Row < items_.Count()) {
        const TCheckState state = items_.GetState(Row);
        // Centres the box in a square as wide as the row is high, so the space at the left equals
        // the space above.
        const int left = Rect.Left + (rowHeight - checkSize_) / 2;
        const int top = Rect.Top + (rowHeight - checkSize_) / 2;
        platform::CanvasRect box{left, top, left + checkSize_, top + checkSize_};
        Canvas.pen.Width = 1;
        Canvas.pen.Style = platform::PenStyle::Solid;
        auto line = [&Canvas](int x1, int y1, int x2, int y2, platform::TColor c) {
            Canvas.pen.Color = c;
            Canvas.MoveTo(x1, y1);
            Canvas.LineTo(x2, y2);
        };
        if (checkCtl3D_) {
            // A sunken frame: outer shadow and inner black at the top left, inner face and outer
            // highlight at the bottom right.
            const int l = box.Left, t = box.Top, r = box.Right - 1, b = box.Bottom - 1;
            line(l, b, l, t, kBtnShadow);
            line(l, t, r, t, kBtnShadow);
            line(l + 1, b - 1, l + 1, t + 1, platform::clBlack);
            line(l + 1, t + 1, r - 1, t + 1, platform::clBlack);
            line(l + 1, b - 1, r - 1, b - 1, kBtnFace);
            line(r - 1, b - 1, r - 1, t, kBtnFace);
            line(l, b, r, b, kBtnHighlight);
            line(r, b, r, t - 1, kBtnHighlight);
        } else {
            if (NewStyle()) Canvas.pen.Color = kBtnShadow;
            // With a clear brush Rectangle draws only the outline; the solid style has to be back
            // before the inside is filled.
            Canvas.brush.Style = platform::BrushStyle::Clear;
            Canvas.Rectangle(box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1);
            Canvas.brush.Style = platform::BrushStyle::Solid;
        }
        // A flat box of the old style keeps its white inside when grayed, as the dotted pattern of
        // DrawCheckMark shows the state there.
        Canvas.brush.Color = state == csGrayed && (NewStyle() || checkCtl3D_) ? kBtnFace : kWindow;
        Canvas.FillRect(box.Left + 2, box.Top + 2, box.Right - 2, box.Bottom - 2);
        if (state != csUnchecked)
            DrawCheckMark(Canvas, {box.Left + 3, box.Top + 3, box.Right - 3, box.Bottom - 3}, state);

        // The text, one row height to the right, in the row's colour; "SetOrvundelFont@" items are
        // drawn as their second "@" word in the symbol font.
        std::string text = items_.Get(Row);
        const std::string savedFont = Canvas.font.Name;
        if (text.find("SetOrvundelFont@") != std::string::npos) {
            std::vector<std::string> words;
            std::string w;
            // "SetOrvundelFont@A" splits into two words and "A" is drawn. The last word has no "@"
            // after it and is therefore added after the loop.
            for (char c : text) {
                if (c == '@') {
                    words.push_back(w);
                    w.clear();
                } else {
                    w += c;
                }
            }
            words.push_back(w);
            text = words.size() > 1 ? words[1] : std::string();
            Canvas.font.Name = "OrvuFont";
        }
        // The colour belongs to the row number and not to the item, so it stays in place when
        // items move. RowColors must have at least 2001 entries; rows after 2000 share the last
        // one used.
        Canvas.font.Color = RowColors[static_cast<std::size_t>(std::clamp(Row, 0, 2000))];
        Canvas.brush.Style = platform::BrushStyle::Clear;
        const int textTop = Rect.Top + (rowHeight - Canvas.TextHeight(text)) / 2;
        Canvas.TextRect({Rect.Left + rowHeight, Rect.Top, Rect.Right, Rect.Bottom}, Rect.Left + rowHeight,
                        textTop, text);
        Canvas.font.Name = savedFont;
        Canvas.brush.Style = platform::BrushStyle::Solid;
    }

    // With no selection the first row carries the focus rectangle, so that the focus can still be
    // seen.
    if (hasFocus() && (Row == itemIndex_ || (itemIndex_ < 0 && Row == 0))) {
        focusRect_ = Rect;
        if (showFocusRect_) {
            QPen pen(Qt::black, 1, Qt::DotLine);
            Canvas.Painter().setPen(pen);
            Canvas.Painter().setBrush(Qt::NoBrush);
            // Qt draws an outline with a one-pixel pen one pixel wider and higher than the size
            // given, hence the - 1 to stay inside the row.
            Canvas.Painter().drawRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left - 1,
                                      Rect.Bottom - Rect.Top - 1);
        }
    }
}

void TOrvuCheckListBox::DrawCheckMark(platform::Canvas& Canvas, const platform::CanvasRect& Box,
                                      TCheckState State)
{
    const int left = Box.Left, top = Box.Top, right = Box.Right, bottom = Box.Bottom;
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    // A grayed mark is drawn in gray only when grayCheckMark_ is set, otherwise in black like a
    // checked one.
    Canvas.pen.Color = State == csGrayed && grayCheckMark_ ? kBtnShadow : platform::clBlack;
    auto line = [&Canvas](int x1, int y1, int x2, int y2) {
        Canvas.MoveTo(x1, y1);
        Canvas.LineTo(x2, y2);
    };
    if (NewStyle()) {
        // Draws the tick three times, one pixel higher each time, to make it thick. In a box from
        // 0 to 7, mid is 4 and the first stroke runs from (0, 4) through (2, 6) to (7, 1). The
        // offsets are fixed, so the tick does not grow with the box.
        const int mid = top + (bottom - top) / 2 + 1;
        for (int k = 0; k <= 2; ++k) {
            Canvas.MoveTo(left, mid - k);
            Canvas.LineTo(left + 2, mid + 2 - k);
            Canvas.LineTo(left + 7, mid - 3 - k);
        }
    } else if (!checkCtl3D_) {
        if (State != csGrayed) {
            line(left - 1, top - 1, right + 1, bottom + 1);
            line(left - 1, bottom, right + 1, top - 2);
        } else {
            // Sets the pixels whose distances from the corner add up to an odd number, which gives
            // a chequered pattern starting with an empty corner.
            for (int x = left - 1; x <= right + 1; ++x)
                for (int y = top - 1; y <= bottom + 1; ++y)
                    if (((x - (left - 1)) + (y - (top - 1))) % 2 == 1)
                        Canvas.SetPixel(x, y, platform::clBlack);
        }
    } else {
        // A cross with three lines for each diagonal. Checked and grayed have the same shape here
        // and differ only in the pen colour and in the fill made by DrawCell.
        line(left, top, right, bottom);
        line(left + 1, top, right, bottom - 1);
        line(left, top + 1, right - 1, bottom);
        line(left, bottom - 1, right, top - 1);
        line(left, bottom - 2, right - 1, top - 1);
        line(left + 1, bottom - 1, right, top);
    }
}

} // namespace qv
