#include "models/neural/panel/least_used_draw.hpp"

#include <array>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QV_WIDE_DRAWS 1
#endif

namespace qv {

namespace {

constexpr std::uint32_t kMul = 134775813u, kAdd = 1u;

// The generator's map after a number of steps: state -> Mul x state + Add.
struct TStepMap
{
    std::uint32_t Mul = 1, Add = 0;
    std::uint32_t operator()(std::uint32_t State) const { return Mul * State + Add; }
};

constexpr TStepMap StepsMap(int Steps)
{
    TStepMap m;
    for (int i = 0; i < Steps; ++i)
        m = {m.Mul * kMul, m.Add * kMul + kAdd};
    return m;
}

// Lane i of a block of draws holds the state after i + 1 draws.
struct TLaneMaps
{
    alignas(32) std::array<std::uint32_t, 8> Mul{}, Add{};
    constexpr TLaneMaps()
    {
        for (int i = 0; i < 8; ++i) {
            const TStepMap m = StepsMap(i + 1);
            Mul[static_cast<std::size_t>(i)] = m.Mul;
            Add[static_cast<std::size_t>(i)] = m.Add;
        }
    }
    std::uint32_t After(unsigned Lane, std::uint32_t State) const { return Mul[Lane] * State + Add[Lane]; }
};

constexpr TLaneMaps kLanes{};

} // namespace

int MarkCounts(const std::int32_t* Counts, int N, std::int32_t Count, std::uint8_t* Marks)
{
    const std::int32_t* __restrict counts = Counts;
    std::uint8_t* __restrict marks = Marks;
    int marked = 0;
    for (int i = 0; i < N; ++i) {
        const int m = counts[i] == Count ? 1 : 0;
        marks[i] = static_cast<std::uint8_t>(m);
        marked += m;
    }
    return marked;
}

int DrawUntilMarkedInDoubles(const std::uint8_t* Marks, int N, std::uint32_t& State)
{
    const double scale = N * (1.0 / 4294967296.0); // s x (N / 2^32) is (s / 2^32) x N to the bit
    std::uint32_t s = State;
    for (;;) {
        s = StepsMap(1)(s);
        const int j = RoundedDraw(static_cast<double>(s) * scale);
        if (Marks[j] != 0) {
            State = s;
            return j;
        }
    }
}

namespace {

// After the first draws, four lanes from one state (the maps of one to four steps), so that a draw
// need not wait for the one before, with one test for the four.
TDrawHit PortableBlocks(const std::uint8_t* Marks, int N, std::uint32_t State)
{
    for (std::uint32_t s = State;;) {
        const std::uint32_t s1 = kLanes.After(0, s), s2 = kLanes.After(1, s), s3 = kLanes.After(2, s),
                            s4 = kLanes.After(3, s);
        const int j1 = DrawPosition(s1, N), j2 = DrawPosition(s2, N), j3 = DrawPosition(s3, N),
                  j4 = DrawPosition(s4, N);
        const unsigned hit = (Marks[j1] | Marks[j2] << 1) | (Marks[j3] << 2 | Marks[j4] << 3);
        if (hit != 0) {
            const std::uint32_t at = kLanes.After(static_cast<unsigned>(__builtin_ctz(hit)), s);
            return {DrawPosition(at, N), at};
        }
        s = s4;
    }
}

} // namespace

int DrawUntilMarkedPortable(const std::uint8_t* Marks, int N, std::uint32_t& State)
{
    if (N >= kWholeDrawRange) return DrawUntilMarkedInDoubles(Marks, N, State);
    for (int i = 0; i < 2; ++i) {
        State = StepsMap(1)(State);
        const int j = DrawPosition(State, N);
        if (Marks[j] != 0) return j;
    }
    const TDrawHit hit = PortableBlocks(Marks, N, State);
    State = hit.State;
    return hit.Position;
}

std::uint64_t LowestStateAt(int J, int N)
{
    if (J <= 0) return 0;
    if (J > N) return std::uint64_t{1} << 32;
    // (J - 1/2) x 2^32 / N rounded down is within a state or two of it; positions only grow with the
    // state.
    auto s = static_cast<std::uint32_t>(((2 * static_cast<std::uint64_t>(J) - 1) << 31) /
                                        static_cast<std::uint64_t>(N));
    while (s > 0 && DrawPosition(s - 1, N) >= J)
        --s;
    while (DrawPosition(s, N) < J)
        ++s;
    return s;
}

namespace {

// Few's intervals for the runs of marked positions that Next gives in order (each call the next
// marked position, or -1 after the last): false when they are more than kFewMarkRuns.
template <typename TNext> bool SetFewRuns(int N, TFewMarks& Few, TNext Next)
{
    int runs = 0, first = Next(), last = first;
    while (first >= 0) {
        const int j = Next();
        if (j == last + 1) {
            last = j;
            continue;
        }
        if (runs == kFewMarkRuns) {
            Few.Runs = 0;
            return false;
        }
        const std::uint64_t low = LowestStateAt(first, N);
        Few.Low[static_cast<std::size_t>(runs)] = static_cast<std::uint32_t>(low);
        Few.Width[static_cast<std::size_t>(runs)] =
            static_cast<std::uint32_t>(LowestStateAt(last + 1, N) - 1 - low);
        ++runs;
        first = last = j;
    }
    for (int k = runs; k < kFewMarkRuns; ++k) {
        Few.Low[static_cast<std::size_t>(k)] = Few.Low[0];
        Few.Width[static_cast<std::size_t>(k)] = Few.Width[0];
    }
    Few.Runs = runs;
    return runs > 0;
}

} // namespace

bool FindFewMarks(const std::uint8_t* Marks, int N, TFewMarks& Few)
{
    Few.Runs = 0;
    if (N >= kWholeDrawRange) return false;
    const int size = N + 1;
    int j = 0;
    return SetFewRuns(N, Few, [&] {
        for (std::uint64_t word = 0; j + 8 <= size; j += 8) {
            std::memcpy(&word, Marks + j, sizeof word);
            if (word != 0) break;
        }
        while (j < size && Marks[j] == 0)
            ++j;
        return j < size ? j++ : -1;
    });
}

bool NarrowFewMarks(const std::uint8_t* Marks, int N, TFewMarks& Few)
{
    // The first and last positions of the runs as they were, and of them those still marked.
    const auto runs = static_cast<std::size_t>(Few.Runs);
    std::array<int, kFewMarkRuns> first{}, last{};
    for (std::size_t k = 0; k < runs; ++k) {
        first[k] = DrawPosition(Few.Low[k], N);
        last[k] = DrawPosition(Few.Low[k] + Few.Width[k], N);
    }
    std::size_t k = 0;
    int j = runs > 0 ? first[0] : 0;
    return SetFewRuns(N, Few, [&]() -> int {
        for (; k < runs; ++k, j = k < runs ? first[k] : 0)
            for (; j <= last[k]; ++j)
                if (Marks[j] != 0) return j++;
        return -1;
    });
}

TDrawHit DrawUntilInFewMarksPortable(const TFewMarks& Few, int N, std::uint32_t State)
{
    for (std::uint32_t s = State;;) {
        s = StepsMap(1)(s);
        for (int k = 0; k < Few.Runs; ++k)
            if (s - Few.Low[static_cast<std::size_t>(k)] <= Few.Width[static_cast<std::size_t>(k)])
                return {DrawPosition(s, N), s};
    }
}

#ifdef QV_WIDE_DRAWS

namespace {

// The positions of eight states, lane by lane DrawPosition: the 64-bit products of the even and odd
// lanes, rounded, their upper halves put back in lane order.
__attribute__((target("avx2"))) inline __m256i Positions(__m256i S, __m256i N)
{
    const __m256i below = _mm256_set1_epi64x(0x7FFFFFFF), one = _mm256_set1_epi64x(1);
    __m256i even = _mm256_mul_epu32(S, N);
    __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(S, 32), N);
    even =
        _mm256_add_epi64(_mm256_add_epi64(even, below), _mm256_and_si256(_mm256_srli_epi64(even, 32), one));
    odd = _mm256_add_epi64(_mm256_add_epi64(odd, below), _mm256_and_si256(_mm256_srli_epi64(odd, 32), one));
    return _mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0xAA);
}

// After the first draws, eight lanes of successive draws, each stepped by eight a block; a block's
// marks are read by plain loads and only whether any is set is tested, and the first marked lane
// gives the position and the state once a block has one.
__attribute__((target("avx2"))) TDrawHit WideBlocks(const std::uint8_t* Marks, int N, std::uint32_t State)
{
    constexpr TStepMap m8 = StepsMap(8);
    const __m256i mul8 = _mm256_set1_epi32(static_cast<int>(m8.Mul));
    const __m256i add8 = _mm256_set1_epi32(static_cast<int>(m8.Add));
    const __m256i n = _mm256_set1_epi64x(N);
    __m256i lanes = _mm256_add_epi32(
        _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(State)),
                           _mm256_load_si256(reinterpret_cast<const __m256i*>(kLanes.Mul.data()))),
        _mm256_load_si256(reinterpret_cast<const __m256i*>(kLanes.Add.data())));
    alignas(32) std::array<std::uint32_t, 8> at{};
    for (;;) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(at.data()), Positions(lanes, n));
        const unsigned any = ((Marks[at[0]] | Marks[at[1]]) | (Marks[at[2]] | Marks[at[3]])) |
                             ((Marks[at[4]] | Marks[at[5]]) | (Marks[at[6]] | Marks[at[7]]));
        if (any != 0) break;
        lanes = _mm256_add_epi32(_mm256_mullo_epi32(lanes, mul8), add8);
    }
    alignas(32) std::array<std::uint32_t, 8> states{};
    _mm256_store_si256(reinterpret_cast<__m256i*>(states.data()), lanes);
    auto mark = [&](std::size_t i) { return static_cast<unsigned>(Marks[at[i]]) << i; };
    const unsigned hit =
        ((mark(0) | mark(1)) | (mark(2) | mark(3))) | ((mark(4) | mark(5)) | (mark(6) | mark(7)));
    const auto lane = static_cast<std::size_t>(__builtin_ctz(hit));
    return {static_cast<int>(at[lane]), states[lane]};
}

// One bit a lane of Lanes whose state lies in one of the K intervals: its state less the interval's
// low end is at most the width, unsigned.
template <int K>
__attribute__((target("avx2"))) inline unsigned InIntervals(__m256i Lanes, const __m256i* Low,
                                                            const __m256i* Width)
{
    __m256i hit = _mm256_setzero_si256();
    for (int k = 0; k < K; ++k) {
        const __m256i d = _mm256_sub_epi32(Lanes, Low[k]);
        hit = _mm256_or_si256(hit, _mm256_cmpeq_epi32(_mm256_min_epu32(d, Width[k]), d));
    }
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(hit)));
}

// The draws against K intervals (K of 1, 2, 4, 8; the entries past the runs repeat the first),
// sixteen lanes a block in two chains of eight.
template <int K>
__attribute__((target("avx2"))) TDrawHit WideFewDraws(const TFewMarks& Few, int N, std::uint32_t State)
{
    constexpr TStepMap m8 = StepsMap(8), m16 = StepsMap(16);
    const __m256i mul16 = _mm256_set1_epi32(static_cast<int>(m16.Mul));
    const __m256i add16 = _mm256_set1_epi32(static_cast<int>(m16.Add));
    __m256i low[K], width[K];
    for (int k = 0; k < K; ++k) {
        low[k] = _mm256_set1_epi32(static_cast<int>(Few.Low[static_cast<std::size_t>(k)]));
        width[k] = _mm256_set1_epi32(static_cast<int>(Few.Width[static_cast<std::size_t>(k)]));
    }
    __m256i a = _mm256_add_epi32(
        _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(State)),
                           _mm256_load_si256(reinterpret_cast<const __m256i*>(kLanes.Mul.data()))),
        _mm256_load_si256(reinterpret_cast<const __m256i*>(kLanes.Add.data())));
    __m256i b = _mm256_add_epi32(_mm256_mullo_epi32(a, _mm256_set1_epi32(static_cast<int>(m8.Mul))),
                                 _mm256_set1_epi32(static_cast<int>(m8.Add)));
    for (;;) {
        const unsigned hit = InIntervals<K>(a, low, width) | InIntervals<K>(b, low, width) << 8;
        if (hit != 0) {
            alignas(32) std::array<std::uint32_t, 16> states{};
            _mm256_store_si256(reinterpret_cast<__m256i*>(states.data()), a);
            _mm256_store_si256(reinterpret_cast<__m256i*>(states.data() + 8), b);
            const std::uint32_t s = states[static_cast<std::size_t>(__builtin_ctz(hit))];
            return {DrawPosition(s, N), s};
        }
        a = _mm256_add_epi32(_mm256_mullo_epi32(a, mul16), add16);
        b = _mm256_add_epi32(_mm256_mullo_epi32(b, mul16), add16);
    }
}

// Taken once, before any pick: the processor does not change while the program runs.
const bool kWideDraws = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

} // namespace

bool WideMarkedDraws()
{
    return kWideDraws;
}

TDrawHit DrawBlocksUntilMarked(const std::uint8_t* Marks, int N, std::uint32_t State)
{
    return kWideDraws ? WideBlocks(Marks, N, State) : PortableBlocks(Marks, N, State);
}

TDrawHit DrawUntilInFewMarks(const TFewMarks& Few, int N, std::uint32_t State)
{
    if (!kWideDraws) return DrawUntilInFewMarksPortable(Few, N, State);
    if (Few.Runs <= 1) return WideFewDraws<1>(Few, N, State);
    if (Few.Runs <= 2) return WideFewDraws<2>(Few, N, State);
    if (Few.Runs <= 4) return WideFewDraws<4>(Few, N, State);
    return WideFewDraws<8>(Few, N, State);
}

#else

bool WideMarkedDraws()
{
    return false;
}

TDrawHit DrawBlocksUntilMarked(const std::uint8_t* Marks, int N, std::uint32_t State)
{
    return PortableBlocks(Marks, N, State);
}

TDrawHit DrawUntilInFewMarks(const TFewMarks& Few, int N, std::uint32_t State)
{
    return DrawUntilInFewMarksPortable(Few, N, State);
}

#endif

} // namespace qv
