#include "core/aspects/aspects.hpp"
#include "core/settings/aspect_settings.hpp"

#include <gtest/gtest.h>

namespace qv {
namespace {

class AspectTableTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        AspectsInUse = 24;
        ResetAspectTable();
    }
};

TEST_F(AspectTableTest, ProgramRows)
{
    struct Row
    {
        int kind;
        const char* name;
        double angle;
        int cls;
        double weight;
    };
    const Row rows[] = {
        {1, "  0\xB0", 0, 1, 1.0},          {5, "180\xB0", 180, 5, 1.0},    {6, " 30\xB0", 30, 2, 0.3},
        {14, " 51\xB0", 51.428571, 1, 0.1}, {19, "Antis", 1000, 1, 0.2},    {20, "ContrAntis", 2000, 1, 0.2},
        {21, " 18\xB0", 18, 7, 0.3},        {22, "Parallel", 3000, 1, 0.2}, {23, "ContrParal", 4000, 1, 0.2},
        {24, "22.5\xB0", 22.5, 3, 0.3},     {25, "  \xB0", 0, 1, 1.0},      {84, "  \xB0", 0, 1, 1.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        const AspectRow& a = AspectOfKind(r.kind);
        EXPECT_EQ(a.Name, r.name);
        EXPECT_EQ(a.Angle, r.angle);
        EXPECT_EQ(a.Class, r.cls);
        EXPECT_EQ(a.Weight, r.weight);
        EXPECT_LE(a.Name.size(), AspectNameCapacity);
    }
    // The septile keeps its six decimals.
    EXPECT_NE(AspectOfKind(14).Angle, 360.0 / 7);
    // Kinds outside 1..84 read a blank row.
    EXPECT_EQ(AspectOfKind(0).Angle, 0);
    EXPECT_EQ(AspectOfKind(85).Name, "  \xB0");
}

TEST_F(AspectTableTest, ExactPointsOfKinds)
{
    struct Case
    {
        int kind;
        double target, base, point;
    };
    const Case cases[] = {
        {1, 123, 10, 10},                    // conjunction: the base itself
        {5, 0, 200, 20},                     // opposition folded into [0, 360)
        {19, 0, 10, 170},                    // antiscion: mirror in the solstice axis
        {19, 0, 200, 340}, {20, 0, 10, 350}, // contra-antiscion: mirror in the equinox axis
        {3, 95, 0, 90},                      // the nearer of base +- 90
        {3, 275, 0, 270},  {3, 180, 0, 270}, // a tie gives base minus the angle
        {2, 350, 20, 320}, {14, 60, 10, 61.428571},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " target " << c.target << " base " << c.base);
        EXPECT_NEAR(AspectPoint(c.kind, c.target, c.base), c.point, 1e-9);
    }
}

TEST_F(AspectTableTest, SignedOrbs)
{
    struct Case
    {
        int kind;
        double l1, l2, orb;
    };
    const Case cases[] = {
        {3, 95, 0, 5},        {3, 85, 0, -5},  {3, 275, 0, 5}, {3, 265, 0, -5},  {5, 170, 0, -10},
        {5, 190, 0, 10},      {1, 359, 1, -2}, {1, 1, 359, 2}, {19, 172, 10, 2}, // antiscion of 10 is 170
        {22, 12.5, 10, 2.5},  // parallel works on declinations: L1 - L2
        {23, 12.5, -10, 2.5}, // contraparallel: L1 + L2
        {23, -3, -4, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " L1 " << c.l1 << " L2 " << c.l2);
        EXPECT_NEAR(AspectOrbSigned(c.kind, c.l1, c.l2), c.orb, 1e-9);
    }
    // The deviation is folded into (-180, 180]: half a turn counts as passed.
    EXPECT_NEAR(AspectOrbSigned(1, 180, 0), 180, 1e-9);
}

TEST_F(AspectTableTest, FreeAngles)
{
    EXPECT_EQ(AspectPointByAngle(50, 10, 0), 10);
    EXPECT_EQ(AspectPointByAngle(50, 10, 180), 190);
    EXPECT_NEAR(AspectPointByAngle(100, 10, 90), 100, 1e-12);
    EXPECT_NEAR(AspectPointByAngle(290, 10, 90), 280, 1e-12);
    EXPECT_NEAR(AspectPointByAngle(190, 10, 90), 280, 1e-12); // tie: base minus the angle
    EXPECT_NEAR(AspectOrbByAngle(103, 10, 90), 3, 1e-12);
    EXPECT_NEAR(AspectOrbByAngle(276, 10, 90), -4, 1e-12);
    EXPECT_NEAR(AspectOrbByAngle(5, 350, 0), 15, 1e-12);
}

TEST_F(AspectTableTest, KindOfAngleAtTheOrbBoundaries)
{
    struct Case
    {
        double angle, orb;
        int kind;
    };
    const Case cases[] =
        {
            {91, 2, 3},       {92, 2, 3},         {92.0001, 2, 255},
            {88, 2, 3},       {0, 0, 1},          {60, 0, 2},
            {22.5, 0, 24},    {51.428571, 0, 14}, {25, 3, 24}, // 22.5 within 3; 20 (kind 17) lies 5 away
            {20, 3, 17}, // kind 17 (20) comes before kind 24 (22.5) and kind 21 (18)
            {19, 1, 17}, // 18 and 20 both within 1: the first kind wins
            {1000, 0, 255},   {2000, 5, 255},     {3000, 0, 255},
            {4000, 0.5, 255}, {1001, 1, 255}, // the codes are never angles
            {7, 1, 255},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " orb " << c.orb);
        EXPECT_EQ(AspectKindOfAngle(c.angle, c.orb), c.kind);
    }
}

TEST_F(AspectTableTest, KindsInUseFollowTheSetting)
{
    AspectsInUse = 5;
    EXPECT_EQ(AspectKindOfAngle(30, 1), 255); // kind 6 is not in use
    EXPECT_EQ(AspectKindOfAngle(180, 1), 5);
    // A renamed, reweighed row of the settings is read as it stands.
    AspectTable[5].Angle = 33;
    AspectsInUse = 24;
    EXPECT_EQ(AspectKindOfAngle(33, 0), 6);
    // Settings outside 0..84 are kept inside the table.
    AspectsInUse = 1000;
    EXPECT_EQ(AspectKindsInUse(), 84);
    EXPECT_EQ(AspectKindOfAngle(0, 0), 1);
    AspectsInUse = -3;
    EXPECT_EQ(AspectKindsInUse(), 0);
    EXPECT_EQ(AspectKindOfAngle(0, 0), 255);
}

} // namespace
} // namespace qv
