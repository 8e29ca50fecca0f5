#pragma once
// Long lists drawn by pixel columns without a call per point: the entries that fall into one column
// one after the other and are joined one to the next (a stretch) add to a column polyline only
// their extreme rows and the row of their last point, which is all its column keeps of them. The
// row mapping is monotone, so the extreme rows are those of the smallest and largest values.
#include "core/listdrawing/pixel_mapper.hpp"
#include "core/parallel/parallel_parts.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::listdrawing_detail {

// A value a stretch may take at once: a number below the empty value 1e10 in size (not a NaN).
inline bool StretchValue(double V)
{
    return std::abs(V) < 1e10;
}

// The smallest and largest of V[From..To - 1] (From < To); false when one of them is no stretch value.
inline bool StretchExtremes(const double* V, int From, int To, double& Lo, double& Hi)
{
    // Running ranges side by side without a branch (a chain of comparisons per value otherwise): a
    // value outside the stretch values only clears a flag. Equal values of either sign of zero may
    // be taken in another order, which gives the same rows.
    int i = From;
    bool ok = true;
    double lo = V[From], hi = V[From];
#if defined(__SSE2__)
    if (To - From >= 8) {
        const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
        const __m128d limit = _mm_set1_pd(1e10);
        __m128d lo0 = _mm_set1_pd(lo), lo1 = lo0, hi0 = lo0, hi1 = lo0;
        __m128d ok0 = _mm_castsi128_pd(_mm_set1_epi32(-1)), ok1 = ok0;
        for (; i + 4 <= To; i += 4) {
            const __m128d a = _mm_loadu_pd(V + i), b = _mm_loadu_pd(V + i + 2);
            ok0 = _mm_and_pd(ok0, _mm_cmplt_pd(_mm_and_pd(a, magnitude), limit));
            ok1 = _mm_and_pd(ok1, _mm_cmplt_pd(_mm_and_pd(b, magnitude), limit));
            lo0 = _mm_min_pd(lo0, a);
            lo1 = _mm_min_pd(lo1, b);
            hi0 = _mm_max_pd(hi0, a);
            hi1 = _mm_max_pd(hi1, b);
        }
        ok = _mm_movemask_pd(_mm_and_pd(ok0, ok1)) == 3;
        double l[2], h[2];
        _mm_storeu_pd(l, _mm_min_pd(lo0, lo1));
        _mm_storeu_pd(h, _mm_max_pd(hi0, hi1));
        lo = std::min(l[0], l[1]);
        hi = std::max(h[0], h[1]);
    }
#endif
    unsigned rest = 1;
    for (; i < To; ++i) {
        const double v = V[i];
        rest &= static_cast<unsigned>(StretchValue(v));
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    Lo = lo;
    Hi = hi;
    return ok && rest != 0 && StretchValue(V[From]);
}

// Entries 0 .. Count - 1 in Parts parts of at least a few thousand (EntryParts), Part(From, To)
// for each, at once.
inline int EntryParts(int Count)
{
    // More parts than threads, so that a thread held up elsewhere leaves little to wait for.
    constexpr int entriesAPart = 4096;
    return ParallelPartsAvailable() == 1 ? 1 : std::max(Count / entriesAPart, 1);
}
inline int EntryPartStart(int Count, int Parts, int P)
{
    return static_cast<int>(static_cast<long long>(Count) * P / Parts);
}
template <class PartFn> void InEntryParts(int Count, int Parts, const PartFn& Part)
{
    if (Parts <= 1) {
        Part(0, Count);
        return;
    }
    RunParts(Parts,
             [&](int p) { Part(EntryPartStart(Count, Parts, p), EntryPartStart(Count, Parts, p + 1)); });
}

// The stretch ends below, worked out in the parts of EntryParts: StretchEndsInPart for each part
// [From, To) (once X holds the part's columns), then JoinStretchParts once all are done.
template <class JoinedFn>
void StretchEndsInPart(const std::vector<int>& X, const JoinedFn& Joined, int From, int To,
                       std::vector<int>& Ends)
{
    const int n = static_cast<int>(X.size());
    // From the part's end back; the stretch of its last entry goes on into the next part when they
    // join (JoinStretchParts).
    for (int i = To - 1; i >= From; --i)
        Ends[static_cast<std::size_t>(i)] =
            i + 1 < To && i + 1 < n && X[static_cast<std::size_t>(i) + 1] == X[static_cast<std::size_t>(i)] &&
                    Joined(i)
                ? Ends[static_cast<std::size_t>(i) + 1]
                : i;
}
template <class JoinedFn>
void JoinStretchParts(const std::vector<int>& X, const JoinedFn& Joined, int Parts, std::vector<int>& Ends)
{
    const int n = static_cast<int>(X.size());
    const auto joins = [&](int i) {
        return i + 1 < n && X[static_cast<std::size_t>(i) + 1] == X[static_cast<std::size_t>(i)] && Joined(i);
    };
    // A part whose last entry joins the next part's first takes the stretch on, from the right.
    for (int p = Parts - 1; p >= 1; --p) {
        const int from = EntryPartStart(n, Parts, p - 1), last = EntryPartStart(n, Parts, p) - 1;
        if (last < from || !joins(last)) continue;
        const int end = Ends[static_cast<std::size_t>(last) + 1];
        for (int i = last; i >= from && Ends[static_cast<std::size_t>(i)] == last; --i)
            Ends[static_cast<std::size_t>(i)] = end;
    }
}

// For each entry i of X (the columns of consecutive entries), with Joined(i) telling whether entry
// i is joined to entry i + 1 whatever the values: the last entry of the stretch from i (i itself
// when entry i + 1 lies in another column or is not joined). Worked out in parts for many entries.
template <class JoinedFn> std::vector<int> StretchEnds(const std::vector<int>& X, const JoinedFn& Joined)
{
    const int n = static_cast<int>(X.size());
    std::vector<int> ends(X.size());
    const int parts = EntryParts(n);
    InEntryParts(n, parts, [&](int From, int To) { StretchEndsInPart(X, Joined, From, To, ends); });
    JoinStretchParts(X, Joined, parts, ends);
    return ends;
}

// Points I + 1 .. Q of values V, all in the column of point I (the last point Line has), handed to
// Line (a ColumnPolyline or GatheredPoints) at once; LastY gets the row of point Q. False, and
// nothing done, when a value is no stretch value.
template <class LineT>
bool TakeStretch(LineT& Line, const double* V, int I, int Q, const PixelMapper& Row, int& LastY)
{
    if (Q <= I || !StretchValue(V[Q])) return false;
    int top = INT_MAX, bottom = INT_MIN;
    if (Q - I >= 2) {
        double lo = 0, hi = 0;
        if (!StretchExtremes(V, I + 1, Q, lo, hi)) return false;
        const int a = Row(lo), b = Row(hi);
        top = std::min(a, b);
        bottom = std::max(a, b);
    }
    LastY = Row(V[Q]);
    Line.MoreRows(Q - I, top, bottom, LastY);
    return true;
}

// The pairs of entries From..End - 1 of a line walked in order: where Stretch(i) takes the column
// stretch from entry i at once (and gives the entry it ends at, beyond i) the walk goes on from
// there, else Pair(i) draws the pair i, i + 1.
template <class StretchFn, class PairFn>
void WalkPairsByStretches(int From, int End, const StretchFn& Stretch, const PairFn& Pair)
{
    for (int i = From; i < End;) {
        if (const int q = Stretch(i); q > i) {
            i = q;
            continue;
        }
        Pair(i);
        ++i;
    }
}

} // namespace qv::listdrawing_detail
