// A chart drawing object as the low layers hold it: kept through TPrimitiveAbstract, painted by the
// concrete class with its own fields.
#include "core/objectbases/drawing_object_base.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using painttest::Picture;

// A horizontal marker line at its row.
class TestMarker : public qv::TPrimitiveAbstract
{
public:
    explicit TestMarker(int row) : Row(row) {}
    void Draw(platform::Canvas& Canvas) const
    {
        Canvas.pen.Color = platform::clRed;
        Canvas.MoveTo(2, Row);
        Canvas.LineTo(18, Row);
    }
    int Row;
};

TEST(DrawingObjectBase, ObjectsHeldThroughTheBaseAreDrawnByTheirClass)
{
    std::vector<std::unique_ptr<qv::TPrimitiveAbstract>> objects;
    objects.push_back(std::make_unique<TestMarker>(3));
    objects.push_back(std::make_unique<TestMarker>(7));
    Picture p(20, 10);
    for (const auto& o : objects)
        if (const auto* marker = dynamic_cast<const TestMarker*>(o.get())) marker->Draw(p.c());
    p.Finish();
    for (int row : {3, 7}) {
        EXPECT_EQ(p.At(2, row), platform::clRed) << row;
        EXPECT_EQ(p.At(17, row), platform::clRed) << row;
        EXPECT_TRUE(p.IsWhite(18, row)) << row;
    }
    EXPECT_EQ(p.Ink({0, 0, 20, 10}), 2 * 16);
}

} // namespace
