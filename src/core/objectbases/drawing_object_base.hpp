#pragma once
// The root of the chart drawing objects. The low layers hold and pass drawing objects through this
// base; the chart subsystem's TPrimitive gives them their operations and the meaning of the one byte
// of state kept here.
#include <cstdint>

namespace qv {

class TPrimitiveAbstract
{
public:
    TPrimitiveAbstract() = default;
    virtual ~TPrimitiveAbstract() = default;

    std::uint8_t State = 0; // defined by TPrimitive
};

} // namespace qv
