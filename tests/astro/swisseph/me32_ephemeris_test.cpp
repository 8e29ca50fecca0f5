// The stand-in for the closed ephemeris library of the five minor bodies.
#include "astro/swisseph/me32_ephemeris.hpp"

#include <gtest/gtest.h>

namespace {

// Exercises the replaceable library behind qv::Me32Library(): SetMe32Library picks what answers,
// null selecting a default that computes nothing. That choice is shared state outliving a test, so
// both tests set it before calling Calc.
TEST(Me32Ephemeris, TheDefaultAnswersNotAvailable)
{
    qv::SetMe32Library(nullptr);
    qv::Me32Ephemeris& lib = qv::Me32Library();
    EXPECT_FALSE(lib.Available());
    qv::Me32Buffer buffer;
    // A nonzero filler, so that a refused call clearing the buffer would show up as well.
    buffer.words.fill(7.0);
    std::int32_t status = 0;
    EXPECT_FALSE(lib.Calc(16, 2451545.0, qv::Me32Geocentric, qv::Me32Observer{0, 0.7, -1.3}, status, buffer));
    for (double w : buffer.words)
        EXPECT_EQ(w, 7.0); // untouched
    EXPECT_EQ(status, 0);
}

TEST(Me32Ephemeris, TheScriptedFakeAnswersWhatItWasGivenAndRecordsTheCalls)
{
    qv::Me32ScriptedFake fake;
    // Answers are keyed by body and mode; the first four values come back as right ascension,
    // declination, longitude and latitude.
    fake.Script(16, qv::Me32Geocentric, {0.1, 0.2, 0.3, 0.4, 0});
    fake.Script(16, qv::Me32Heliocentric, {0, 0, 1.5, -0.05, 0});
    qv::SetMe32Library(&fake);
    qv::Me32Ephemeris& lib = qv::Me32Library();
    EXPECT_TRUE(lib.Available());

    qv::Me32Buffer buffer;
    std::int32_t status = 0;
    const qv::Me32Observer place{0, 0.71, -1.29};
    ASSERT_TRUE(lib.Calc(16, 2451545.0, qv::Me32Geocentric, place, status, buffer));
    EXPECT_EQ(buffer.RightAscension(), 0.1);
    EXPECT_EQ(buffer.Declination(), 0.2);
    EXPECT_EQ(buffer.Longitude(), 0.3);
    EXPECT_EQ(buffer.Latitude(), 0.4);
    // The buffer is reused: longitude going from 0.3 to 1.5 shows the mode picked the other
    // script.
    ASSERT_TRUE(lib.Calc(16, 2451545.0, qv::Me32Heliocentric, place, status, buffer));
    EXPECT_EQ(buffer.Longitude(), 1.5);
    EXPECT_EQ(buffer.Latitude(), -0.05);
    // A body it has no answer for computes nothing.
    EXPECT_FALSE(lib.Calc(11, 2451545.0, qv::Me32Geocentric, place, status, buffer));

    // The refused call for body 11 is recorded too, hence three.
    ASSERT_EQ(fake.Calls().size(), 3u);
    EXPECT_EQ(fake.Calls()[0].body, 16);
    EXPECT_EQ(fake.Calls()[1].mode, qv::Me32Heliocentric);
    EXPECT_EQ(fake.Calls()[2].body, 11);
    EXPECT_EQ(fake.Calls()[0].observer.latitude, 0.71);
    EXPECT_EQ(fake.Calls()[0].julianDay, 2451545.0);
    // The fake is a local object, so it must be unregistered before it is destroyed.
    qv::SetMe32Library(nullptr);
    EXPECT_FALSE(qv::Me32Library().Available());
}

} // namespace
