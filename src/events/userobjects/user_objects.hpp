#pragma once
// The user-defined objects: each fills one body slot of a positions record with its own quantities
// at a moment. Every ComputePositions first empties the whole record (every quantity 1e10) and then
// writes only its slot. Context, when given, is the chart record (TChartRecord*) whose place the
// object uses (the midpoints' topocentric correction); without it the program's chart 0 serves. The
// positions come from the program-wide chart options (ChartOptions).
//
// Quantities written in the slot (kinds of the positions record): asteroids, Uranian planets and
// nodes 0, 1, 2, 3, 4, 10 and the geocentric distance; stars the same without the distance; turning
// points 0; midpoints 0, 4 and 3; fixed points 0 and 4 (both the fixed value); resultant points 0
// (geocentric direction) and 4 (heliocentric direction). Kinds 1, 2, 10 and the distance exist for
// slots 0..14 only.
#include "core/objectbases/user_object_base.hpp"
#include "events/userobjects/user_object_fields.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

// The Swiss Ephemeris bodies of the eight Uranian planets, Cupido to Poseidon.
inline std::array<int, 8> UranianBodyNumbers = {40, 41, 42, 43, 44, 45, 46, 47};

// Empties every quantity of the record, kind 3 in all 40 slots included; the flag words stay.
void EmptyAllPositions(PositionsRecord& Positions);

// The kinds that answer no question (every kind but the resultant point).
class TNewObjectWithoutQuery : public TNewObject
{
public:
    using TNewObject::TNewObject;
    bool ObjectQuery(std::int32_t, bool) override { return false; }
};

class TNewObjectAsteroid : public TNewObjectWithoutQuery
{
public:
    using TNewObjectWithoutQuery::TNewObjectWithoutQuery;
    void ComputePositions(void* Context, PositionsRecord& Positions, double T) override;
};

class TNewUranianPlanet : public TNewObjectWithoutQuery
{
public:
    using TNewObjectWithoutQuery::TNewObjectWithoutQuery;
    void ComputePositions(void* Context, PositionsRecord& Positions, double T) override;
};

inline constexpr std::size_t StarNameCapacity = 49;

// True when a file can keep the star's name: some character besides blanks and no control
// character (which a file holds as a blank).
bool StarNameCanBeKept(std::string_view Name);

class TNewStar : public TNewObjectWithoutQuery
{
public:
    // The star's name in the library's catalogue, cut at 49 characters; an empty name takes the
    // description's star designation, then its star name.
    TNewStar(const TNewObjectRecord& Description, const std::string& StarName);
    void ComputePositions(void* Context, PositionsRecord& Positions, double T) override;
    const std::string& StarName() const { return starName_; }

private:
    std::string starName_;
};

class TNewTurningPoints : public TNewObjectWithoutQuery
{
public:
    using TNewObjectWithoutQuery::TNewObjectWithoutQuery;
    void ComputePositions(void* Context, PositionsRecord& Positions, double T) override;
};

class TNewPlNode : public TNewObjectWithoutQuery
{
public:
    using TNewObjectWithoutQuery::TNewObjectWithoutQuery;
    void ComputePositions(void* Context, PositionsRecord& Positions, double T) override;
};

class TNewMidpoints : public TNewObjectWithoutQuery
{
public:
    using TNewObjectWithoutQuery::TNewObjectWithoutQuery;
    void ComputePositions(void* Context, PositionsRecord& Positions, double T) override;
};

// A fixed point's longitude reduced into [0, 360) (712.25 gives 352.25, -10 gives 350).
double FixedPointValue(double Value);

class TFixPoint : public TNewObjectWithoutQuery
{
public:
    // The value is kept reduced by FixedPointValue.
    TFixPoint(const TNewObjectRecord& Description, double Value);
    void ComputePositions(void* Context, PositionsRecord& Positions, double T) override;
    double Value() const { return value_; }

private:
    double value_;
};

class TRDPoint : public TNewObject
{
public:
    using TNewObject::TNewObject;
    void ComputePositions(void* Context, PositionsRecord& Positions, double T) override;
    // True exactly when F is false, N is 1, the Moon is in the body set and the choice is 1.
    bool ObjectQuery(std::int32_t N, bool F) override;
};

// The mean daily motion (degrees a day) and the period (tropical years) of the object's longitude,
// from its positions over 1950..2050 in steps of AsteroidMotionStepDays (the turns it makes over the
// century, the same on every run); each 1e10 when it cannot be measured (no position in 1950).
inline constexpr double AsteroidMotionStepDays = 2;
struct AsteroidMotion
{
    double DailyMotion = 1e10;
    double Period = 1e10;
};
AsteroidMotion EstimateAsteroidMotion(TNewObject& Object);
// The same for the asteroid of the catalogue number, through a TNewObjectAsteroid in slot 0.
AsteroidMotion AddAsteroidObject(std::int32_t Number);

} // namespace qv
