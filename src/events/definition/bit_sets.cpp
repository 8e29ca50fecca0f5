/*
 * Implements fixed-size number sets as byte arrays, the text form of the largest one, and a store
 * of memory copies. The sets of all three sizes share the same bit helpers and differ only in the
 * highest member they pass along. Both text writers use one walk over runs of members, and the
 * reader accepts what they write. TSaver is separate from the sets: areas are saved first, then
 * copied back as often as wanted until it is cleared.
 */
#include "events/definition/bit_sets.hpp"

#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

// Members 0..Last of a little-endian bit string.
template <std::size_t Bytes>
void Include(std::array<std::uint8_t, Bytes>& b, std::int64_t n, std::int64_t last)
{
    // The range check comes first because a negative n would become a huge index. For n = 10 this
    // sets bit 2 of byte 1, mask 4.
    if (n >= 0 && n <= last) b[static_cast<std::size_t>(n / 8)] |= static_cast<std::uint8_t>(1u << (n % 8));
}

template <std::size_t Bytes>
void Exclude(std::array<std::uint8_t, Bytes>& b, std::int64_t n, std::int64_t last)
{
    // The inverted mask keeps the other seven bits: for n = 10, byte 1 is ANDed with 0xFB.
    if (n >= 0 && n <= last)
        b[static_cast<std::size_t>(n / 8)] &= static_cast<std::uint8_t>(~(1u << (n % 8)));
}

template <std::size_t Bytes>
bool Contains(const std::array<std::uint8_t, Bytes>& b, std::int64_t n, std::int64_t last)
{
    return n >= 0 && n <= last && ((b[static_cast<std::size_t>(n / 8)] >> (n % 8)) & 1u) != 0;
}

// Calls Run(a, b) for every run of consecutive members a..b, ascending.
template <class F> void ForEachRun(const BitSet310001& Set, F Run)
{
    // For the members 1, 2, 3 and 9, Run is called with (1, 3) and then (9, 9).
    std::int64_t n = 0;
    while (n <= BitSet310001Last) {
        if (Set.Bytes[static_cast<std::size_t>(n / 8)] == 0) { // skip empty bytes whole
            // Moves to the first number of the next byte, so 8 leads to 16. This keeps the walk
            // short when a large set has few members.
            n = (n / 8 + 1) * 8;
            continue;
        }
        if (!BitSet310001Contains(Set, n)) {
            ++n;
            continue;
        }
        const std::int64_t first = n;
        // A run may cross byte borders; the limit check ends one that reaches the last member.
        while (n + 1 <= BitSet310001Last && BitSet310001Contains(Set, n + 1))
            ++n;
        Run(first, n);
        ++n;
    }
}

std::string RunText(std::int64_t a, std::int64_t b)
{
    return b > a ? std::to_string(a) + ".." + std::to_string(b) : std::to_string(a);
}

} // namespace

void BitSet2048Clear(BitSet2048& Set)
{
    Set.Bytes.fill(0);
}

void BitSet2048Include(BitSet2048& Set, std::int64_t N)
{
    Include(Set.Bytes, N, 2047);
}

bool BitSet2048Contains(const BitSet2048& Set, std::int64_t N)
{
    return Contains(Set.Bytes, N, 2047);
}

void BitSet4096Clear(BitSet4096& Set)
{
    Set.Bytes.fill(0);
}

void BitSet4096Include(BitSet4096& Set, std::int64_t N)
{
    Include(Set.Bytes, N, 4095);
}

void BitSet4096Exclude(BitSet4096& Set, std::int64_t N)
{
    Exclude(Set.Bytes, N, 4095);
}

bool BitSet4096Contains(const BitSet4096& Set, std::int64_t N)
{
    return Contains(Set.Bytes, N, 4095);
}

void BitSet310001Clear(BitSet310001& Set)
{
    Set.Bytes.fill(0);
}

void BitSet310001Include(BitSet310001& Set, std::int64_t N)
{
    Include(Set.Bytes, N, BitSet310001Last);
}

bool BitSet310001Contains(const BitSet310001& Set, std::int64_t N)
{
    return Contains(Set.Bytes, N, BitSet310001Last);
}

// A bad word clears ok without stopping the loop: "9..5,x,12" adds 5 to 9 and 12, and returns
// false. The former members are lost even then.
bool BitSet310001FromStrings(BitSet310001& Set, const std::vector<std::string>& Lines)
{
    BitSet310001Clear(Set);
    const CharSet wordDelims = MakeCharSet(" ,");
    const CharSet rangeDelims = MakeCharSet(" .");
    bool ok = true;
    for (const std::string& line : Lines) {
        const int words = WordCountLong(line, wordDelims);
        for (int w = 1; w <= words; ++w) {
            const std::string word = ExtractWordLong(w, line, wordDelims);
            if (word.find("..") != std::string::npos) {
                std::int32_t a = 0, b = 0;
                // Splitting at dots yields the two ends as words 1 and 2, counted from 1.
                if (!TextToIntOk(ExtractWordLong(1, word, rangeDelims), a) ||
                    !TextToIntOk(ExtractWordLong(2, word, rangeDelims), b)) {
                    ok = false;
                    continue;
                }
                // Only the numbers of the range that lie in 0..310000 count.
                const std::int64_t lo = std::max<std::int64_t>(std::min(a, b), 0);
                // Clipping before the loop also bounds its length. A range wholly above the limit,
                // such as 400000..400001, gives lo 400000 and hi 310000, so the loop does not run
                // and ok stays as it was.
                const std::int64_t hi = std::min<std::int64_t>(std::max(a, b), BitSet310001Last);
                for (std::int64_t n = lo; n <= hi; ++n)
                    BitSet310001Include(Set, n);
            } else {
                std::int32_t n = 0;
                // A number outside the set is dropped by the include and does not count as an
                // error.
                if (TextToIntOk(word, n))
                    BitSet310001Include(Set, n);
                else
                    ok = false;
            }
        }
    }
    return ok;
}

void BitSet310001ToStrings(const BitSet310001& Set, std::vector<std::string>& Lines)
{
    Lines.clear();
    ForEachRun(Set, [&](std::int64_t a, std::int64_t b) { Lines.push_back(RunText(a, b)); });
}

void BitSet310001ToText(const BitSet310001& Set, std::string& Text)
{
    Text.clear();
    ForEachRun(Set, [&](std::int64_t a, std::int64_t b) {
        // The comma goes before each run except the first, so none trails: "1..3,9".
        if (!Text.empty()) Text += ",";
        Text += RunText(a, b);
    });
}

// Copies raw bytes, so it suits only plain data without owned pointers. Size is 16 bits wide,
// which limits one area to 65535 bytes.
void TSaver::Save(void* Area, std::uint16_t Size)
{
    if (Count_ >= MaxAreas) return;
    Entry& e = Entries_[Count_++];
    e.Area = Area;
    e.Copy.assign(static_cast<const std::uint8_t*>(Area), static_cast<const std::uint8_t*>(Area) + Size);
}

void TSaver::Restore() const
{
    // If an area was saved twice, its later copy is written last and wins.
    for (int i = 0; i < Count_; ++i) {
        const Entry& e = Entries_[static_cast<std::size_t>(i)];
        // An area of size 0 has an empty copy, whose data pointer may be null, so memcpy is
        // skipped.
        if (!e.Copy.empty()) std::memcpy(e.Area, e.Copy.data(), e.Copy.size());
    }
}

// Replacing the entries releases their copies; the saved areas themselves are not touched. The
// destructor also ends here, so destroying a saver restores nothing.
void TSaver::Clear()
{
    for (Entry& e : Entries_)
        e = Entry{};
    Count_ = 0;
}

} // namespace qv
