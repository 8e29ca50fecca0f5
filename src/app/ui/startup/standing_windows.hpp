#pragma once
// Two standing windows of the start-up that nothing shows: "Tools" (TWMTExpertTools: no controls,
// always on top, no border icons) and the "Magnifying Window" (TSS_S2). Both are made hidden and stay
// hidden.
#include "platform/ui/form.hpp"

namespace qv {

class TWMTExpertTools : public platform::Form
{
public:
    TWMTExpertTools();
};

class TSS_S2 : public platform::Form
{
public:
    TSS_S2();
};

} // namespace qv
