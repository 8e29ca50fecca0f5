/*
 * Declares global variables of differing linkage and constness and a struct with static members;
 * the inline variables are one object program-wide, while each including source gets its own
 * NewStatic.
 */
#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <string>

namespace qv {

inline int Listed = 1;
inline int NewSetting = 2;
inline std::array<int, 3> NewTable{1, 2, 3};
static double NewStatic[4];
inline std::function<void(int)> NewHook;
inline constexpr int Limit = 3;
inline const std::string Title = "x";
inline double Twice(double x)
{
    return 2 * x;
}
inline std::atomic<int> Counter{0};
extern int Declared;
inline namespace detail {
}

struct TKnob
{
    int Value = 0;
    static int Shared;
    inline static int InlineShared = 0;
    static int Count() { return 1; }
};

} // namespace qv
