// The abstract bases of drawing objects, chart kinds and user objects, through small objects of
// each kind defined here.
#include "core/objectbases/drawing_object_base.hpp"
#include "core/objectbases/scan_base.hpp"
#include "core/objectbases/user_object_base.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// The scan and user object bases leave pure operations that a kind must supply. The primitive base
// has none, so a figure overrides just the operations it needs.
static_assert(std::is_abstract_v<qv::TScanAbstract>);
static_assert(std::is_abstract_v<qv::TNewObject>);
static_assert(!std::is_abstract_v<qv::TPrimitiveAbstract>);

// A scan kind with fixed texts whose number and test result come from the constructor, so two
// objects of one class can answer differently through the base.
class TestScan : public qv::TScanAbstract
{
public:
    TestScan(int number, bool ownFlag, double parameter)
        : number_(number), flag_(ownFlag), parameter_(parameter)
    {
    }
    void ScanName(std::string& Name) override { Name = "Natal"; }
    void ScanText(std::string& Text) override { Text = "second"; }
    std::int32_t ScanNumber() override { return number_; }
    // Both conditions are needed: (false, -2) gives true, (true, -2) fails on the flag, and a
    // parameter of 0 would fail even with the flag clear.
    bool ScanTest() override { return !flag_ && parameter_ < 0; }

private:
    int number_;
    bool flag_;
    double parameter_;
};

// A fixed point: writes its longitude (kept after the description) as kinds 0 and 4.
class TestFixPoint : public qv::TNewObject
{
public:
    TestFixPoint(const qv::TNewObjectRecord& d, double longitude) : TNewObject(d), longitude_(longitude) {}
    void ComputePositions(void*, qv::PositionsRecord& Positions, double) override
    {
        // Clearing has to come first; after the two writes it would wipe them out again.
        qv::ClearPositions(Positions);
        // Slot is used as the index just as it stands, so it must be set before this call.
        Positions.Lon[Slot] = longitude_;
        Positions.HelioLon[Slot] = longitude_;
    }
    bool ObjectQuery(std::int32_t, bool) override { return false; }

private:
    double longitude_;
};

// A resultant point: true when F is false, N is 1, its bodies hold the Moon and its choice is 1.
class TestResultant : public qv::TNewObject
{
public:
    using TNewObject::TNewObject;
    void ComputePositions(void*, qv::PositionsRecord& Positions, double) override
    {
        // This point writes no position of its own, so the record is left cleared.
        qv::ClearPositions(Positions);
    }
    bool ObjectQuery(std::int32_t N, bool F) override
    {
        return !F && N == 1 && Description().Bodies.test(1) && Description().Choice == 1;
    }
};

TEST(ScanBase, OperationsThroughTheBase)
{
    // The vector destroys each object through a base pointer, which relies on a virtual destructor
    // in TScanAbstract.
    std::vector<std::unique_ptr<qv::TScanAbstract>> kinds;
    kinds.push_back(std::make_unique<TestScan>(1, false, -2));
    kinds.push_back(std::make_unique<TestScan>(2, true, -2));
    std::string name, text;
    kinds[0]->ScanName(name);
    kinds[0]->ScanText(text);
    EXPECT_EQ(name, "Natal");
    EXPECT_EQ(text, "second");
    EXPECT_EQ(kinds[1]->ScanNumber(), 2);
    EXPECT_TRUE(kinds[0]->ScanTest());
    EXPECT_FALSE(kinds[1]->ScanTest());
}

TEST(PrimitiveBase, AnswersNeutrally)
{
    struct TestPrimitive : qv::TPrimitiveAbstract
    {
    };
    std::unique_ptr<qv::TPrimitiveAbstract> p = std::make_unique<TestPrimitive>();
    EXPECT_TRUE(p->Use);
    EXPECT_FALSE(p->Locked);
    EXPECT_TRUE(p->Edit_On_Complete);
    // The base has no shape to measure, so it answers EmptyValue instead of a distance.
    EXPECT_EQ(p->HitDistance(qv::TRect{0, 0, 100, 100}, 5, 5, 0, 0, 1, 10, 20), qv::EmptyValue);
    EXPECT_EQ(p->GetKindName(), "");
    EXPECT_TRUE(p->IsComplete()) << "no clicks needed";
    // Asking for two clicks is enough to turn the answer, since this object has received none.
    p->ClickCount = 2;
    EXPECT_FALSE(p->IsComplete());
    p->GrabPoint(qv::TRect{}, 0, 0.5, 15, 0, 1, 10, 20); // nothing to move
}

TEST(PrimitiveBase, AFigureClassGivesTheOperationsTheirMeaning)
{
    struct Point : qv::TPrimitiveAbstract
    {
        // With override the compiler rejects a parameter list that differs from the base. Without
        // it, a mismatch would become a separate function and calls through the base pointer would
        // still get the neutral answer.
        double HitDistance(const qv::TRect&, int X, int Y, int, double, double, double, double) override
        {
            return X + Y;
        }
        std::string GetKindName() const override { return "Point"; }
    };
    std::unique_ptr<qv::TPrimitiveAbstract> p = std::make_unique<Point>();
    EXPECT_EQ(p->HitDistance(qv::TRect{}, 3, 4, 0, 0, 1, 0, 1), 7);
    EXPECT_EQ(p->GetKindName(), "Point");
}

TEST(UserObjectBase, ComputePositionsEmptiesTheRecordAndWritesTheSlot)
{
    qv::TNewObjectRecord d;
    std::unique_ptr<qv::TNewObject> object = std::make_unique<TestFixPoint>(d, 123.5);
    object->Slot = 3;
    qv::PositionsRecord positions;
    // Old values in slots other than the object's own show whether the whole record is cleared and
    // not just slot 3.
    positions.Lon[5] = 10;
    positions.Lat[2] = 4;
    object->ComputePositions(nullptr, positions, 0.5);
    EXPECT_EQ(qv::PositionsValue(positions, 0, 3), 123.5);
    EXPECT_EQ(qv::PositionsValue(positions, 4, 3), 123.5);
    // A cleared entry holds 1e10 and not 0, so a longitude or latitude of 0 remains distinct from
    // an empty one.
    EXPECT_EQ(positions.Lon[5], 1e10);
    EXPECT_EQ(positions.Lat[2], 1e10);
    EXPECT_FALSE(object->ObjectQuery(1, false));
}

TEST(UserObjectBase, ResultantPointAnswersItsQuery)
{
    qv::TNewObjectRecord d;
    d.Bodies.set(1);
    d.Choice = 1;
    TestResultant r(d);
    // The description meets its two conditions here, so the next two checks each fail on one
    // argument alone: first the flag, then the number.
    EXPECT_TRUE(r.ObjectQuery(1, false));
    EXPECT_FALSE(r.ObjectQuery(1, true));
    EXPECT_FALSE(r.ObjectQuery(2, false));
    // The existing object keeps its own copy of the description, so a new one is built to see the
    // changed choice.
    d.Choice = 0;
    EXPECT_FALSE(TestResultant(d).ObjectQuery(1, false));
}

TEST(UserObjectBase, DescriptionIsCopiedAndCopiedOutWithoutBodiesAndChoice)
{
    qv::TNewObjectRecord d;
    d.Values3 = {1, 2, 3};
    d.Text1 = std::string(120, 'a'); // cut at 100
    d.Text3 = "third";
    d.Settings[59] = 9;
    d.Small1 = -4;
    d.Values4 = {4, 5, 6, 7};
    d.Values2 = {8, 9};
    d.Bodies.set(1);
    d.Choice = 1;
    TestResultant object(d);
    // Changing the source after construction shows that the object holds a copy and does not refer
    // back to it.
    d.Text3 = "changed later";
    EXPECT_EQ(object.Description().Text3, "third");
    EXPECT_EQ(object.Description().Text1.size(), 100u);

    qv::TNewObjectRecord out;
    // These marks differ from the object's body 1 and choice 1, so the checks at the end would
    // reveal it if the copy overwrote them.
    out.Bodies.set(7);
    out.Choice = 5;
    qv::NewObjectToRecord(object, out);
    EXPECT_EQ(out.Values3, d.Values3);
    EXPECT_EQ(out.Text1, std::string(100, 'a'));
    EXPECT_EQ(out.Text3, "third");
    EXPECT_EQ(out.Settings[59], 9);
    EXPECT_EQ(out.Small1, -4);
    EXPECT_EQ(out.Values4, d.Values4);
    EXPECT_EQ(out.Values2, d.Values2);
    EXPECT_TRUE(out.Bodies.test(7));
    // The object's body is not merged into the set either; the caller's bodies stay exactly as
    // they were.
    EXPECT_FALSE(out.Bodies.test(1));
    EXPECT_EQ(out.Choice, 5);
}

TEST(UserObjectList, NotificationsAndTheRegistryWithoutAList)
{
    // With no objects present, index 0 is already out of range: the selection stays null, and the
    // lookup below gives null as well.
    qv::SelectNewObject(0);
    EXPECT_EQ(qv::SelectedNewObject(), nullptr);
    EXPECT_EQ(qv::CustomObjectsCount(), 0);
    EXPECT_EQ(qv::NewObjectAt(0), nullptr);
    // The calls from here on return nothing to compare. The test passes when each one, including
    // the selection of index -1, comes back without failing.
    qv::DeleteNewObject(0);
    qv::SelectNewObject(-1);
    qv::BeforeNewObjectsListed();
    qv::AfterNewObjectAdded();
    qv::AfterNewObjectsCleared();
    qv::AfterNewObjectsReadFromFile();
    qv::AfterNewObjectsLoaded();
    qv::BeforeNewObjectsReplaced();
}

} // namespace
