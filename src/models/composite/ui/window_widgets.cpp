/*
 * Builds and configures the controls that the composite windows place on their forms, and handles
 * the release of a level-mark drag on the sum chart. The builders create each widget under a
 * parent and return it ready for use. The release handler instead writes the program-wide
 * LevelMark and then broadcasts to the forms, so the mark is complete before a window reacts.
 */
#include "models/composite/ui/window_widgets.hpp"

#include "core/base/empty_value.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/box/composite_box.hpp"
#include "models/composite/painting/box_painting.hpp"
#include "models/composite/painting/view_window.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <filesystem>

namespace qv::compositeui {

using platform::Named;

QString Latin(const std::string& Text)
{
    return platform::ToUnicode(Text);
}

QString SymbolLine(const QWidget* W, const std::string& Text)
{
    const QFontMetrics metrics(W->font());
    return platform::SymbolText(Text, &metrics);
}

// The area takes the page's old parent and is what the caller must put in a layout, as setWidget
// moves the page inside it.
QWidget* ScrollingPage(QWidget* Page)
{
    auto* area = new QScrollArea(Page->parentWidget());
    area->setObjectName(Page->objectName().isEmpty() ? QString("ScrollBox") : Page->objectName() + "Scroll");
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidget(Page);
    return area;
}

TRect ClientRect(const QWidget* W)
{
    return TRect{0, 0, W->width(), W->height()};
}

void Row(QGridLayout* grid, int row, const char* caption, QWidget* control, QWidget* parent)
{
    grid->addWidget(new QLabel(QString::fromLatin1(caption), parent), row, 0);
    grid->addWidget(control, row, 1);
}

// A negative maximum means no extra limit, while 0 is a real one. The limit is set before the
// value.
THEditMask* Orb(QWidget* parent, const char* name, double degrees, double maximum)
{
    auto* h = Named(new THEditMask(parent), name);
    h->SetEditMaskType(THEditMaskType::L360);
    if (maximum >= 0) h->SetMaxValue(maximum);
    h->SetValue(degrees);
    return h;
}

// Decimals and limits are set before the value, so the value arrives when the range is already in
// force.
TNumInp* Num(QWidget* parent, const char* name, double lo, double hi, double value, int decimals)
{
    auto* n = Named(new TNumInp(parent), name);
    n->SetDecimals(decimals);
    n->SetMin(lo);
    n->SetMax(hi);
    n->SetValue(value);
    // A number that does not read or lies outside the range is refused with the message box.
    n->SetUseMsgBox(true);
    return n;
}

// Only the last extension is exchanged: "a.b.txt" with ".csv" becomes "a.b.csv", and a name
// without one gains it.
std::string WithExtension(const std::string& Name, const char* Ext)
{
    std::filesystem::path p(Name);
    p.replace_extension(Ext);
    return p.string();
}

// Box.FindDynamic must be set, as it is read before anything else.
void SumChartMarkRelease(composite::TCompositeBox& Box, const TRect& Client)
{
    const bool computed = Box.FindDynamic->TableComputed;
    // The distance counts in both directions: 4 pixels is still a click, 5 is a drag. A click
    // without a computed table leaves the mark as it was.
    if (std::abs(Box.DragX - Box.DragAnchorX) < 5) {
        if (computed) {
            SetLevelMark(LevelMark, -1, 0, composite::SumChartMomentAt(Box, Client, Box.DragX));
            LevelMark.Index = Box.FindDynamic->ScaleIndexOfT(LevelMark.Value);
            platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
        }
        return;
    }
    // The single moment and its index are emptied first, so a marked range does not also point at
    // one bar.
    SetLevelMark(LevelMark, -1, 0, EmptyValue);
    LevelMark.Index = -1;
    OrderedBarRange(composite::SumChartBarAt(Box, Client, Box.DragAnchorX),
                    composite::SumChartBarAt(Box, Client, Box.DragX), Box.BarCount(), LevelMark.First,
                    LevelMark.Last);
    // The range is stored in either case; only the messages wait for a computed table.
    if (computed) {
        platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
        platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    }
}

} // namespace qv::compositeui
