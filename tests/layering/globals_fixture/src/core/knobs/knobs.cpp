#include "core/knobs/knobs.hpp"

namespace qv {

int Declared = 0;
int TKnob::Shared = 0;
using Alias = int;
struct TForward;

namespace {
bool gOnce = false;
}

int Thrice(int x)
{
    static int calls = 0;
    static const int k = 3;
    static thread_local int perThread = 0;
    int local = 0;
    return x * k + local + calls++ + perThread;
}

} // namespace qv
