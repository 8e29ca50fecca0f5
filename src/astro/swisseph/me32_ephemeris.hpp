#pragma once
// The closed ephemeris library of the bodies Chiron, Ceres, Juno, Pallas and Vesta (ME32.DLL) does
// not exist on this system. This is the exchange the chart computation makes with it, behind an
// interface: the default answers "not available", and tests put a scripted fake in its place.
//
// The exchange: body number (the library's own numbering), Julian day, mode (1 geocentric,
// 3 heliocentric), the observer (0, geographic latitude and longitude in radians, east positive), a
// status word (set to 0 by the caller) and an output buffer of which the caller reads four doubles:
// right ascension and declination (byte offsets 32 and 40, mode 1 only) and longitude and latitude
// (byte offsets 48 and 56), all in radians.
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace qv {

inline constexpr std::int32_t Me32Geocentric = 1;
inline constexpr std::int32_t Me32Heliocentric = 3;

struct Me32Observer
{
    double zero = 0;
    double latitude = 0;  // radians
    double longitude = 0; // radians, east positive
};

// The output buffer: eight doubles (64 bytes).
struct Me32Buffer
{
    std::array<double, 8> words{};
    double RightAscension() const { return words[4]; } // byte offset 32
    double Declination() const { return words[5]; }    // byte offset 40
    double Longitude() const { return words[6]; }      // byte offset 48
    double Latitude() const { return words[7]; }       // byte offset 56
};

class Me32Ephemeris
{
public:
    virtual ~Me32Ephemeris() = default;
    // Whether the library is present.
    virtual bool Available() const = 0;
    // One call of the exchange; false when nothing was computed (the buffer is then untouched).
    virtual bool Calc(std::int32_t body, double julianDay, std::int32_t mode, const Me32Observer& observer,
                      std::int32_t& status, Me32Buffer& buffer) = 0;
};

// The default: not available on this system.
class Me32NotAvailable final : public Me32Ephemeris
{
public:
    bool Available() const override { return false; }
    bool Calc(std::int32_t, double, std::int32_t, const Me32Observer&, std::int32_t&, Me32Buffer&) override
    {
        return false;
    }
};

// A scripted stand-in for tests: answers each (body, mode) it was given values for and records every
// call.
class Me32ScriptedFake final : public Me32Ephemeris
{
public:
    struct Answer
    {
        double rightAscension = 0, declination = 0, longitude = 0, latitude = 0; // radians
        std::int32_t status = 0;
    };
    struct Call
    {
        std::int32_t body;
        double julianDay;
        std::int32_t mode;
        Me32Observer observer;
    };

    void Script(std::int32_t body, std::int32_t mode, const Answer& answer)
    {
        answers_[{body, mode}] = answer;
    }
    const std::vector<Call>& Calls() const { return calls_; }

    bool Available() const override { return true; }
    bool Calc(std::int32_t body, double julianDay, std::int32_t mode, const Me32Observer& observer,
              std::int32_t& status, Me32Buffer& buffer) override;

private:
    std::map<std::pair<std::int32_t, std::int32_t>, Answer> answers_;
    std::vector<Call> calls_;
};

// The program-wide library: the "not available" default unless another one was set. SetMe32Library
// does not take ownership; nullptr puts the default back.
Me32Ephemeris& Me32Library();
void SetMe32Library(Me32Ephemeris* library);

} // namespace qv
