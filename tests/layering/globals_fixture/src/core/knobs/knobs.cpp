/*
 * Defines the two variables that the header declares and a function that mixes static,
 * thread-local and automatic locals.
 */
#include "core/knobs/knobs.hpp"

#include <vector>

namespace qv {

int Declared = 0;
int TKnob::Shared = 0;
using Alias = int;
struct TForward;
struct TLocal
{
    static std::vector<int> Made(int Kind);
};

namespace {
bool gOnce = false;
}

int Thrice(int x)
{
    // Grows with each call: Thrice(2) gives 6 first, then 7.
    static int calls = 0;
    static std::function<int(int)> hook;
    static std::vector<int> sized(x * 2);
    static int first, second;
    static const int k = 3;
    static thread_local int perThread = 0;
    int local = 0;
    return x * k + local + calls++ + perThread;
}

} // namespace qv
