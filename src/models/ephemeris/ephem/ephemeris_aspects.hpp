#pragma once
// The contact search of the ephemeris: the moments at which a transit curve meets a natal point
// (natal/transit) or another transit curve (transit/transit) in a harmonic module M, found between
// consecutive rows of the series and named by the aspect table. Transit values may be replaced by
// their midpoints with a chosen body, natal points by natal midpoints.
#include "models/ephemeris/ephem/ephemeris_series.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

// "ITSELF": no midpoint partner.
inline constexpr int EphemerisNoReference = -1;
// The Aspect of a contact that matches no row of the aspect table.
inline constexpr std::uint8_t EphemerisNoAspect = 255;
// X and Y of a contact outside the visible rows.
inline constexpr std::int32_t EphemerisOffDiagram = -10000000;

class TEphemAspInfo
{
public:
    TEphemAspInfo(std::uint8_t Aspect, double Row, double Position, std::uint8_t Kind, std::uint8_t BodyA,
                  std::uint8_t BodyB)
        : Row(Row), Position(Position), Aspect(Aspect), Kind(Kind), BodyA(BodyA), BodyB(BodyB)
    {
    }
    bool operator==(const TEphemAspInfo&) const = default;

    double Row = 0;                          // fractional row 1..N at which the contact is exact
    double Position = 0;                     // on the diagram's value axis
    std::uint8_t Aspect = EphemerisNoAspect; // 1-based aspect row, 255 none
    std::uint8_t Kind = 0;                   // 0 natal/transit, 1 transit/transit
    std::uint8_t BodyA = 0;                  // the natal slot (kind 0), the higher transit slot (kind 1)
    std::uint8_t BodyB = 0;                  // the transit slot (kind 0), the lower transit slot (kind 1)
    std::int32_t X = EphemerisOffDiagram;
    std::int32_t Y = EphemerisOffDiagram;
};

// The "Module" items: 360, 180, 120, 90, 72, 60, 45, 40, 36 and 30 degrees (harmonics 1 .. 12), then
// an empty item.
const std::vector<std::string>& EphemerisModuleNames();
// The module of an item; no selection (-1) and the empty item give 360.
double EphemerisModuleOf(int ItemIndex);

struct TEphemerisSearch
{
    int TransitReference = EphemerisNoReference;
    int NatalReference = EphemerisNoReference;
    double Module = 360;
    bool NatalTransit = true;
    bool TransitTransit = true;
};

// The search: fills Series' midpoint rows 1..N from its value rows (midpoints with the transit
// reference when one is chosen), then lists the contacts in row order, natal/transit ones first. Rows
// are split over core/parallel; the list is the same for any number of parts. Progress hears the
// rows done, on the calling thread.
std::vector<TEphemAspInfo>
SearchEphemerisAspects(TEphemerisSeries& Series, const TEphemerisSearch& Search,
                       const std::function<void(int Done, int Total)>& Progress = {}, int Parts = 0);

// The natal values the search compares with (harmonic 1, with the natal reference's midpoints), 1e10
// where absent or outside the natal set.
std::array<double, EphemerisSlotCount> EphemerisNatalPoints(const TEphemerisSeries& Series,
                                                            int NatalReference);

// A body's glyph text: the glyph alone for the reference -1 or the body itself, else the body's glyph,
// "/" and the reference's glyph.
std::string EphemerisBodyName(int Slot, int Reference);
// The text of a contact; empty for Aspect 255.
std::string EphemerisAspectText(const TEphemAspInfo& Info, int TransitReference, int NatalReference);

} // namespace qv
