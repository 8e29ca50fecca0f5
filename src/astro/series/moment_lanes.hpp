#pragma once
// Two moments side by side: the same operations lane by lane (each lane rounds as the one-moment
// computation does), for the pairs of moments of the searches. A series written over V runs on one
// moment with V = double and on two with V = Pair.

namespace qv::moment_lanes {

using Pair = double __attribute__((vector_size(16)));

template <class V> inline constexpr int kLanes = 1;
template <> inline constexpr int kLanes<Pair> = 2;

inline double Lane(double v, int)
{
    return v;
}
inline double Lane(const Pair& v, int i)
{
    return v[i];
}
inline void SetLane(double& v, int, double x)
{
    v = x;
}
inline void SetLane(Pair& v, int i, double x)
{
    v[i] = x;
}

} // namespace qv::moment_lanes
