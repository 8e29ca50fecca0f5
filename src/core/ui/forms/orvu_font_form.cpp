/*
 * Keeps window sizes in an ini file and paints the items of symbol-font lists. FormCreated records
 * the design size and class name, loads the stored size and then calls PrepareGlyphControls, which
 * gives the lists a delegate and the combo boxes a delegate plus an event filter. Both painters
 * end in ListBox1DrawItem, where the colour and the visible text are worked out from the same item
 * string. The destructor saves under the class name that FormCreated recorded, so a window that
 * never got there stores nothing.
 */
#include "core/ui/forms/orvu_font_form.hpp"

#include "core/drawing/glyph_text.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/number_text.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ini_file.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace qv {

using platform::TColor;

namespace {

constexpr const char* kSection = "OPTIONS";
// A stored size outside this range is taken as damage and left unused.
constexpr int kLargestStoredSize = 30000;

std::string WidthKey(std::string_view className)
{
    return "W_" + std::string(className);
}
std::string HeightKey(std::string_view className)
{
    return "H_" + std::string(className);
}

// The state is a set of flags, so the bit is masked out: a window can be maximized and active at
// once.
bool IsMaximized(const QWidget& w)
{
    return (w.windowState() & Qt::WindowMaximized) != 0;
}

// Bridges Qt's item painting to ListBox1DrawItem. The list or combo box is also the QObject
// parent, so it owns the delegate and list_ stays valid while items are painted.
class GlyphItemDelegate : public QStyledItemDelegate
{
public:
    GlyphItemDelegate(GlyphItemKind kind, QWidget* list) : QStyledItemDelegate(list), kind_(kind), list_(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QRect r = option.rect;
        if (kind_ == GlyphItemKind::CheckList) {
            // The check box first, as the check list draws it; the item text to its right.
            QStyleOptionViewItem check = option;
            // The box is a square as wide as the row is high. In a row 16 high starting at x = 0
            // the item rectangle then begins at 16 and its text at 21.
            const int box = r.height();
            check.rect = QRect(r.left(), r.top(), box, box);
            check.features |= QStyleOptionViewItem::HasCheckIndicator;
            check.checkState = static_cast<Qt::CheckState>(index.data(Qt::CheckStateRole).toInt());
            check.state = check.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
            check.state |= QStyle::State_Enabled;
            const QStyle* style = list_ ? list_->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, list_);
            r.setLeft(r.left() + box);
        }
        platform::Canvas canvas(painter);
        canvas.brush.Color = platform::FromQColor(option.palette.color(QPalette::Base));
        canvas.font.Name = platform::kSymbolFontName;
        const TColor fontColor = platform::FromQColor(option.palette.color(QPalette::Text));
        // QRect's right() and bottom() name the last pixel inside, while TRect's edges lie one
        // past it: a row at x = 0 with width 100 has right() 99 and Right 100.
        const TRect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        GlyphItemState state;
        state.selected = (option.state & QStyle::State_Selected) != 0;
        state.focused = (option.state & QStyle::State_HasFocus) != 0;
        ListBox1DrawItem(canvas, kind_, platform::FromUnicode(index.data(Qt::DisplayRole).toString()), rect,
                         state, fontColor);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The list font alone decides the row height of list boxes and check lists; combo box
        // items keep Qt's own hint.
        if (kind_ != GlyphItemKind::ComboBox && list_) {
            platform::Font f;
            // pointSize() is -1 for a font set in pixels. The 8 only stands in until the next line
            // puts the pixel size in its place.
            f.SetSize(list_->font().pointSize() > 0 ? list_->font().pointSize() : 8);
            if (list_->font().pixelSize() > 0) f.SetHeight(list_->font().pixelSize());
            s.setHeight(std::abs(f.Height()) + 2);
        }
        return s;
    }

private:
    GlyphItemKind kind_;
    QWidget* list_;
};

// The closed combo box shows its current item the way its list does: the frame and the arrow by
// the style, the item by the glyph painter.
class GlyphComboPainter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* combo = qobject_cast<QComboBox*>(watched);
        // An editable combo box shows its text through a line edit, so it keeps its normal
        // painting.
        if (!combo || event->type() != QEvent::Paint || combo->isEditable())
            return QObject::eventFilter(watched, event);
        QPainter painter(combo);
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = false;
        opt.frame = true;
        opt.subControls = QStyle::SC_All;
        combo->style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &painter, combo);
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        // With no current item the index is -1, and only the frame and the arrow are drawn.
        if (combo->currentIndex() >= 0) {
            platform::Canvas canvas(&painter);
            canvas.brush.Color = platform::FromQColor(combo->palette().color(QPalette::Base));
            canvas.font.Name = platform::kSymbolFontName;
            ListBox1DrawItem(canvas, GlyphItemKind::ComboBox, platform::FromUnicode(combo->currentText()),
                             TRect{field.left(), field.top(), field.right() + 1, field.bottom() + 1}, {},
                             platform::clBlack);
        }
        // Reporting the event as handled keeps the combo box's own paint code from drawing over
        // the glyphs.
        return true;
    }
};

// Compares the family the font was asked for, not the one the system found for it, so the test
// also holds where the symbol font is not installed.
bool UsesSymbolFont(const QWidget& w)
{
    return w.font().family() == QString(platform::kSymbolFontName);
}

} // namespace

std::string FormClassNameOf(const QWidget& window)
{
    return platform::FormClassName(window);
}

TOrvuFontForm::TOrvuFontForm(platform::Form* owner) : platform::Form(owner) {}

TOrvuFontForm::~TOrvuFontForm()
{
    // Uses the recorded name because the derived part is already destroyed here: the object's
    // dynamic type is now TOrvuFontForm, not the window's own class.
    if (created_ && !IsMaximized(*this)) SaveFormSize(*this, className_);
}

void TOrvuFontForm::FormCreated()
{
    if (created_) return;
    created_ = true;
    className_ = FormClassNameOf(*this);
    // Must come before LoadFormSize. With a design of 320 x 200 and a stored 500 x 300, the window
    // opens at 500 x 300 and the design size stays 320 x 200.
    designWidth_ = width();
    designHeight_ = height();
    if (!IsMaximized(*this)) LoadFormSize(*this, className_);
    PrepareGlyphControls(*this);
}

void TOrvuFontForm::F_Trader_Change_Form_Size(platform::WParam wParam)
{
    // Any value other than 100 reads the file again. The class name is looked up afresh if the
    // message arrives before FormCreated has recorded it.
    if (wParam == 100)
        resize(designWidth_, designHeight_);
    else
        LoadFormSize(*this, className_.empty() ? FormClassNameOf(*this) : className_);
}

void TOrvuFontForm::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_CHANGE_FORM_SIZE) F_Trader_Change_Form_Size(wParam);
    platform::Form::OnMessage(message, wParam, lParam);
}

void LoadFormSize(QWidget& window, std::string_view className)
{
    // The current size is the default for a missing key. Since only these locals change inside the
    // try block, a failed read leaves the window as it was.
    int w = window.width(), h = window.height();
    try {
        const platform::IniFile ini(ProgramPath(kFormSizeFileName));
        w = ini.ReadInteger(kSection, WidthKey(className), w);
        h = ini.ReadInteger(kSection, HeightKey(className), h);
    } catch (const std::exception& e) {
        std::cerr << "quorvane: window sizes not read: " << e.what() << '\n';
        return;
    }
    // Width and height are checked separately: a stored 0 x 400 turns a 320 x 200 window into 320
    // x 400.
    if (w < 1 || w > kLargestStoredSize) w = window.width();
    if (h < 1 || h > kLargestStoredSize) h = window.height();
    window.resize(w, h); // left and top stay
}

void SaveFormSize(const QWidget& window, std::string_view className)
{
    // The destructor calls this, and an exception leaving a destructor would end the program, so
    // errors stop here.
    try {
        platform::IniFile ini(ProgramPath(kFormSizeFileName));
        ini.WriteInteger(kSection, WidthKey(className), window.width());
        ini.WriteInteger(kSection, HeightKey(className), window.height());
        ini.UpdateFile();
    } catch (const std::exception& e) {
        std::cerr << "quorvane: the size of window " << className << " was not saved: " << e.what() << '\n';
    }
}

void PrepareGlyphControls(QWidget& window)
{
    // findChildren searches nested children too, but finds only controls that exist now. Lists
    // made, or given the symbol font, after FormCreated stay ordinary lists.
    for (QListWidget* list : window.findChildren<QListWidget*>()) {
        if (!UsesSymbolFont(*list)) continue;
        const bool checkList = list->property("checkList").toBool();
        list->setItemDelegate(
            new GlyphItemDelegate(checkList ? GlyphItemKind::CheckList : GlyphItemKind::ListBox, list));
        // The delegate takes the row height from the list font and not from the item, so Qt can
        // use one size for all rows.
        list->setUniformItemSizes(true);
    }
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (!UsesSymbolFont(*combo)) continue;
        // The delegate paints the items of the opened list; the event filter below covers the
        // closed box.
        combo->setItemDelegate(new GlyphItemDelegate(GlyphItemKind::ComboBox, combo));
        combo->installEventFilter(new GlyphComboPainter(combo));
    }
    // Buttons keep their own fonts: their captions are Windows-1252 text already.
}

TColor GlyphItemColor(GlyphItemKind kind, std::string_view text, TColor fontColor)
{
    if (kind == GlyphItemKind::ComboBox) return platform::clBlack;
    if (kind == GlyphItemKind::CheckList) return fontColor;
    // Tested first, so code 200 wins over code 199, and either wins over a colour written after
    // code 1.
    if (text.find(static_cast<char>(200)) != std::string_view::npos) return platform::RGBColor(183, 0, 0);
    if (text.find(static_cast<char>(199)) != std::string_view::npos) return platform::RGBColor(0, 0, 142);
    const auto one = text.find('\1');
    if (one != std::string_view::npos) {
        std::int32_t value = 0;
        // For the item "A", code 1, "255" this gives colour value 255, while GlyphItemText draws
        // only "A".
        if (TextToIntOk(text.substr(one + 1), value)) return static_cast<TColor>(value);
        return fontColor;
    }
    return fontColor;
}

std::string GlyphItemText(GlyphItemKind kind, std::string_view text)
{
    if (kind != GlyphItemKind::ListBox) return std::string(text);
    const auto one = text.find('\1');
    if (one == std::string_view::npos) return std::string(text);
    // With code 1 in front there is no text before it, so what follows is drawn: code 1 and "255"
    // shows "255".
    if (one == 0) return std::string(text.substr(1));
    return std::string(text.substr(0, one));
}

void ListBox1DrawItem(platform::Canvas& canvas, GlyphItemKind kind, std::string_view itemText,
                      const TRect& rect, GlyphItemState state, TColor fontColor)
{
    // The colour needs the whole item text, because GlyphItemText cuts off the part that holds the
    // number.
    canvas.font.Color = GlyphItemColor(kind, itemText, fontColor);
    if (state.selected || state.focused) canvas.brush.Color = platform::RGBColor(40, 161, 255);
    canvas.brush.Style = platform::BrushStyle::Solid;
    canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    const int itemHeight = rect.Bottom - rect.Top;
    canvas.font.SetHeight(itemHeight - 1);
    if (kind == GlyphItemKind::CheckList) canvas.font.Name = platform::kSymbolFontName;
    GlyphTextOut(canvas, rect.Left + 5, rect.Top, GlyphItemText(kind, itemText));
    // Comes last so that the triangle lies on top of the text, and because it leaves the canvas
    // pen and brush red.
    if (state.focused) DrawFocusTriangle(canvas, rect);
}

int GlyphItemWidth(GlyphItemKind kind, std::string_view text, int itemHeight)
{
    // One pixel is enough, as the canvas only measures here. The indent of 5 and the font height
    // must match ListBox1DrawItem, or the width no longer fits what is painted.
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::Canvas canvas(&scratch);
    canvas.font.Name = platform::kSymbolFontName;
    canvas.font.SetHeight(itemHeight - 1);
    return 5 + canvas.TextWidth(GlyphItemText(kind, text));
}

void DrawFocusTriangle(platform::Canvas& canvas, const TRect& rect)
{
    canvas.pen.Color = platform::clRed;
    canvas.pen.Style = platform::PenStyle::Solid;
    canvas.brush.Color = platform::clRed;
    canvas.brush.Style = platform::BrushStyle::Solid;
    // Bottom is exclusive, hence the - 1: a rectangle at (0, 0) with height 16 gives (0, 0), (4,
    // 8) and (0, 15).
    canvas.Polygon({QPoint(rect.Left, rect.Top), QPoint(rect.Left + 4, (rect.Top + rect.Bottom) / 2),
                    QPoint(rect.Left, rect.Bottom - 1)});
}

} // namespace qv
