// The owner-drawn items of the sample-kind combo boxes (pixel probes).
#include "core/geometry/pixel_mapping.hpp"
#include "eventcalc/ui/sample_kind_combo.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::TColor;

constexpr TColor Training = 0xFFFFF7; // RGB(247, 255, 255)

struct Item
{
    QImage image{200, 17, QImage::Format_RGB32};
    explicit Item(QWidget* control, int index, qv::TOwnerDrawState state = 0)
    {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        qv::DrawOwnerComboItem(control, canvas, index, qv::TRect{0, 0, 200, 17}, state);
    }
    TColor At(int x, int y) const { return platform::FromQColor(image.pixelColor(x, y)); }
    // Ink in the columns From .. To - 1.
    bool HasInk(int From, int To) const
    {
        for (int x = From; x < To; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    }
    // The leftmost column with ink (-1 when none).
    int LeftmostInk() const
    {
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return x;
        return -1;
    }
};

TEST(SampleKindComboTest, IconsFrameTheKindsSegments)
{
    testsupport::Application();
    QComboBox combo;
    const TColor verifying = qv::InterpolateColor(Training, 0xFFF3FF, 0, 1, 0.7);
    // The icon spans y 1..13: segment A x 1..9, B 9..17, C 17..24; the frame's top edge at y 1 and its
    // doubled bottom edge at y 12.
    struct Case
    {
        int Kind;
        bool A, B, C; // framed segments
    };
    for (const Case c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, true, true, false},
                         Case{3, false, false, true}, Case{4, false, true, true}}) {
        const Item item(&combo, c.Kind);
        const int middle[] = {5, 13, 20};
        const bool framed[] = {c.A, c.B, c.C};
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(item.At(middle[s], 1) == platform::clRed, framed[s]) << c.Kind << " " << s;
            EXPECT_EQ(item.At(middle[s], 12) == platform::clRed, framed[s]) << c.Kind << " " << s;
            EXPECT_EQ(item.At(middle[s], 6), s == 0 ? Training : verifying) << c.Kind << " " << s;
        }
        EXPECT_EQ(item.At(5, 13), c.A ? platform::clRed : platform::clBlack); // the base line
        // The line between A and B: black, or red where a frame runs along it.
        EXPECT_EQ(item.At(9, 6), c.A != c.B ? platform::clRed : platform::clBlack) << c.Kind;
        EXPECT_TRUE(item.HasInk(26, 40)) << c.Kind;  // the label
        EXPECT_FALSE(item.HasInk(25, 26)) << c.Kind; // past the frame's right edge at x 24
    }
}

TEST(SampleKindComboTest, SelectedAndStrategyKindsShowOnlyTheirLabel)
{
    testsupport::Application();
    QComboBox combo;
    for (int kind : {5, 6}) {
        const Item item(&combo, kind);
        EXPECT_GE(item.LeftmostInk(), 26) << kind; // the label, from Left + 26
        EXPECT_LE(item.LeftmostInk(), 30) << kind;
    }
    const Item selected(&combo, 5, qv::odSelected);
    EXPECT_EQ(selected.At(199, 16), platform::RGBColor(40, 161, 255)); // $FFA128
    EXPECT_EQ(selected.At(5, 6), platform::RGBColor(40, 161, 255));
}

TEST(SampleKindComboTest, OnlyComboBoxesAreDrawn)
{
    testsupport::Application();
    QLabel label;
    EXPECT_EQ(Item(&label, 0, qv::odSelected).LeftmostInk(), -1);
}

} // namespace
