/*
 * Factories here build the small named controls of the tab pages, and the other helpers turn
 * control state into plain values: a combo row into a coordinate code, ticked rows into a set of
 * bits, a set of harmonics into button text. They keep no state of their own; each new control is
 * attached to the parent the caller passes.
 */
#pragma once
// The controls the pages of 'Choices of Criteria' are built from, and the pages' indices in tab
// order (IteratorPages); shared by the window's source files only.
#include "core/lists/byte_set.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "eventcalc/iterator/criteria_generators.hpp"
#include "platform/ui/controls.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <initializer_list>
#include <string>

namespace qv::iterpages {

// Each value is at once a row of IteratorPages, a slot of Pages and a tab number, so a page
// inserted here must be inserted at the same place in the table.
enum PageIndex {
    AspectsPage = 0,
    MidpointsPage = 1,
    PositionPage = 2,
    PatternsPage = 3,
    CoordinatesPage = 4,
    RetrogradesPage = 5,
    FamPage = 6,
    PicturePage = 7,
    BackFrontPage = 8,
    TowardsPage = 9,
    PhasesPage = 10,
    StelliumPage = 11,
    ZodiacalAspectsPage = 12,
    ValuePage = 13,
    DaysPage = 14,
    HoursPage = 15,
    ArtificialChartPage = 16,
    GravitationPage = 17,
    GradedSpeedPage = 18,
    WaxingPage = 19,
    FundamentalsPage = 20,
    BetweenPage = 21,
    KeyChartPage = 22,
    DoublePositionPage = 23,
    RisesBeforePage = 24,
    OptionsPage = 25
};

inline QComboBox* ChartCombo(QWidget* parent, const char* name)
{
    return platform::MakeCombo(parent, name, {"Natal", "Transit"}, 1);
}

inline THEditMask* Orb(QWidget* parent, const char* name, double value)
{
    auto* e = new THEditMask(parent);
    e->setObjectName(name);
    e->SetEditMaskType(THEditMaskType::L360);
    e->SetValue(value);
    return e;
}

// A list of the captions of the first Count items of a table of captioned items.
template <class Items>
inline QComboBox* CoordCombo(QWidget* parent, const char* name, const Items& items, int count)
{
    auto* box = platform::MakeCombo(parent, name);
    for (int i = 0; i < count; ++i)
        box->addItem(QString::fromLatin1(items[static_cast<std::size_t>(i)].Caption));
    return box;
}

// Row n is looked up as item n of IterCoordItems, so the box must list a leading part of that
// table; no selection (-1) gives code 0.
inline int CoordCode(const QComboBox* box)
{
    const int i = box->currentIndex();
    return i >= 0 && i < static_cast<int>(IterCoordItems.size())
               ? IterCoordItems[static_cast<std::size_t>(i)].Code
               : 0;
}

inline TByteSet CheckedItems(const TCheckListBox& box)
{
    TByteSet s;
    for (int i = 0; i < box.Count() && i < 256; ++i)
        if (box.Checked(i)) s.set(static_cast<std::size_t>(i));
    return s;
}

// {1, 5} reads "H : 1,5"; an empty set leaves "H : ".
inline std::string HarmonicCaption(const TByteSet& set)
{
    std::string text = "H : ";
    bool first = true;
    for (int h = 1; h <= 250; ++h)
        if (set.test(static_cast<std::size_t>(h))) {
            if (!first) text += ",";
            text += std::to_string(h);
            first = false;
        }
    return text;
}

} // namespace qv::iterpages
