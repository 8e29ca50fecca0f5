#pragma once
// The pick buttons of the Events Model Editor's pages: which field of which page each button edits,
// in which form, against which reference set, with which limit and glyph mode, and whether the pages
// are read before the objects dialog opens. One table drives every button; the window asks it for the
// set to start from and the set to offer, opens the dialog and hands the choice back to ApplyPickResult.
#include "core/lists/byte_set.hpp"
#include "core/settings/aspect_settings.hpp"
#include "events/definition/event_def.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// How a button keeps its field: a set of bodies, aspects, signs or houses, or one body number.
enum class PickForm { Set, SingleBody };

// Where the offered members come from.
enum class PickReference {
    ByChartByte,   // TransitBodySet when the row's chart byte is not 0, else the computed bodies of chart 0
    ByChartByte10, // the same, cut to {0..9}
    Orbit,         // {1..9}, cut to the computed bodies of chart 0 when the chart byte is 0
    PictureKind,   // TransitBodySet when the row of the second picture chart list is not 0, else computed
    Transit,       // TransitBodySet always
    All,           // BodySetAll (slots 0..39)
    AspectRange,   // aspects 1..AspectsInUse with 22 and 23
    Fixed,         // the members First..Last
};

// BodySetToText's modes.
inline constexpr int PickModeBodies = 0;
inline constexpr int PickModeAspects = 1;
inline constexpr int PickModeSigns = 2;
inline constexpr int PickModeHouses = 3;

struct TPickRow
{
    const char* Button;
    int Page; // the kind of the page
    PickForm Form;
    PickReference Reference;
    int First = 0, Last = 0; // the fixed members
    int Limit = 100;
    int Mode = PickModeBodies;
    bool ReadPagesFirst = false;
    const char* Caption = "";
    TByteSet* (*Set)(TEventDef&) = nullptr;                // the field of a Set row
    std::uint8_t* (*Body)(TEventDef&) = nullptr;           // the field of a SingleBody row
    std::uint8_t (*ChartByte)(const TEventDef&) = nullptr; // for ByChartByte, ByChartByte10, Orbit
};

// Every pick button of the pages, in page order.
const std::vector<TPickRow>& EditorPickRows();
// The row of a button by its name; nullptr for none.
const TPickRow* FindPickRow(const std::string& Button);

// What the reference rules need of the running program.
struct TPickContext
{
    TByteSet ComputedBodies; // the slots of chart 0 with a computed longitude
    int AspectsInUse = 24;   // the number of aspects in use
    int PictureKindRow = 0;  // the row of the 'Pl. Picture Asp.' second chart list
};

// The set the dialog starts from: the field, or the one-member set of a single body.
TByteSet PickStartSet(const TPickRow& Row, TEventDef& Def);
// The members the dialog offers.
TByteSet PickReferenceSet(const TPickRow& Row, const TEventDef& Def, const TPickContext& Context);
// The dialog's set stored in the field: a single body becomes the lowest member below 40, the Sun (0)
// when there is none. On 'Middle Points' an aspect pick leaves {1} when the harmonic is not 1.
void ApplyPickResult(const TPickRow& Row, TEventDef& Def, const TByteSet& Choice, int MidpointHarmonic = 1);
// The caption of the button for the field as it stands.
std::string PickCaption(const TPickRow& Row, TEventDef& Def);

} // namespace qv
