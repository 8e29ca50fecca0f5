#pragma once
// The styles of the chart wheel: the radii of its rings, the lengths of its ticks, where each kind of
// glyph and pointer sits, glyph sizes and a few switches, in wheel units (the wheel's pixel radius is
// RMax). The program keeps "ZOD_1" (one wheel) and "ZOD_2" (a chart and a second chart around it);
// each starts from its built-in values and may be overridden key by key from "ORVUNDEL.ZDI", which
// the program only reads.
#include <cstdint>
#include <string>

namespace qv {

// The fields in their order; each is its INI key.
#define QUORVANE_WHEEL_STYLE_FIELDS(X)                                                                                   \
    X(Style, 1, 1)                                                                                                       \
    X(R1, 305, 220)                                                                                                      \
    X(R2, 496, 300)                                                                                                      \
    X(R1_2_Width, 5, 4)                                                                                                  \
    X(R3, 750, 630)                                                                                                      \
    X(R3_Width, 4, 4)                                                                                                    \
    X(R4, 855, 700)                                                                                                      \
    X(R4_Width, 4, 4)                                                                                                    \
    X(R5, 0, 430)                                                                                                        \
    X(R5_Width, 5, 6)                                                                                                    \
    X(R_Aspect, 275, 210)                                                                                                \
    X(R_2_USE, 0, 0)                                                                                                     \
    X(R_2, 20, 20)                                                                                                       \
    X(R_5_USE, 0, 0)                                                                                                     \
    X(R_5, 30, 30)                                                                                                       \
    X(R_10_USE, 0, 0)                                                                                                    \
    X(R_10, 20, 20)                                                                                                      \
    X(R_30_MIN, 485, 300)                                                                                                \
    X(R_30_MAX, 855, 700)                                                                                                \
    X(R_30_Width, 5, 4)                                                                                                  \
    X(RMax, 1050, 850)                                                                                                   \
    X(R_ZOD, 800, 661)                                                                                                   \
    X(ZOD_SIZE, 100, 100)                                                                                                \
    X(Radix_R_PLanets, 645, 395)                                                                                         \
    X(Radix_RM1_Planets, 276, 200)                                                                                       \
    X(Radix_RM2_Planets, 330, 240)                                                                                       \
    X(Radix_R_Coord_Cuspids, 920, 765)                                                                                   \
    X(Radix_RM1_Coord_Cuspids, 650, 570)                                                                                 \
    X(Radix_RM2_Coord_Cuspids, 900, 770)                                                                                 \
    X(Radix_R_Other_Cuspids, 910, 750)                                                                                   \
    X(Radix_RM1_Other_Cuspids, 780, 730)                                                                                 \
    X(Radix_RM2_Other_Cuspids, 900, 620)                                                                                 \
    X(Radix_R_Points, 575, 395)                                                                                          \
    X(Radix_RM1_Points, 276, 200)                                                                                        \
    X(Radix_RM2_Points, 330, 240)                                                                                        \
    X(Trans_R_PLanets, 550, 593)                                                                                         \
    X(Trans_RM1_Planets, 290, 402)                                                                                       \
    X(Trans_RM2_Planets, 310, 452)                                                                                       \
    X(Trans_R_Coord_Cuspids, 750, 800)                                                                                   \
    X(Trans_RM1_Coord_Cuspids, 290, 800)                                                                                 \
    X(Trans_RM2_Coord_Cuspids, 310, 600)                                                                                 \
    X(Trans_R_Other_Cuspids, 750, 780)                                                                                   \
    X(Trans_RM1_Other_Cuspids, 290, 780)                                                                                 \
    X(Trans_RM2_Other_Cuspids, 310, 650)                                                                                 \
    X(Trans_R_Points, 550, 593)                                                                                          \
    X(Trans_RM1_Points, 390, 402)                                                                                        \
    X(Trans_RM2_Points, 310, 452)                                                                                        \
    X(Draw_House_Coil, 1, 0)                                                                                             \
    X(House_Coil_R1, 370, 270)                                                                                           \
    X(Radial_Font_Presentation, 1, 1)                                                                                    \
    X(Position_Pointer_Format, 6, 4)                                                                                     \
    X(Scale_For_Planets_Size, 78, 72)                                                                                    \
    X(Equal_House, 1, 1)                                                                                                 \
    X(Point_Asp, 1, 1)                                                                                                   \
    X(Fill_Second_Wheel, 0, 1)                                                                                           \
    X(Fill_House, 1, 1)

struct TWheelStyle
{
#define QUORVANE_WHEEL_STYLE_FIELD(Name, Zod1, Zod2) std::int32_t Name = Zod1;
    QUORVANE_WHEEL_STYLE_FIELDS(QUORVANE_WHEEL_STYLE_FIELD)
#undef QUORVANE_WHEEL_STYLE_FIELD
    friend bool operator==(const TWheelStyle&, const TWheelStyle&) = default;
};

// The built-in columns.
TWheelStyle BuiltInZodiacStyle1();
TWheelStyle BuiltInZodiacStyle2();

// Fills Style key by key from Section of FileName (each default the field's current value, but
// Fill_House's 0); a missing file leaves Style as it is. A RMax of 0 or less keeps the RMax it had (every
// scale divides by it).
void LoadZodiacStyle(TWheelStyle& Style, const std::string& FileName, const std::string& Section);

// The program's two styles, for the whole run.
TWheelStyle& ZodiacStyle1();
TWheelStyle& ZodiacStyle2();

// The start-up's steps: both styles from "ORVUNDEL.ZDI" of the program folder; the first back to its
// built-in values.
void LoadZodiacStyles();
void ResetFirstZodiacStyle();

} // namespace qv
