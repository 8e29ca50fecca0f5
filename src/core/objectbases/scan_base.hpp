#pragma once
// The chart kind of the event evaluator, as the low layers see it: four operations that the event
// evaluation's TScan fulfils. An object of a class that leaves one of them undefined cannot be made.
#include <cstdint>
#include <string>

namespace qv {

class TScanAbstract
{
public:
    virtual ~TScanAbstract() = default;

    // The chart kind's name, as the chart-kind file lists it.
    virtual void ScanName(std::string& Name) = 0;
    // A second text of the chart kind.
    virtual void ScanText(std::string& Text) = 0;
    // The position of the chart kind in the chart-kind list, counted from 1.
    virtual std::int32_t ScanNumber() = 0;
    // A yes/no property of the chart kind.
    virtual bool ScanTest() = 0;
};

} // namespace qv
