#pragma once
// Sets of numbers larger than the 256-member sets: 2048 members (hypothesis windows), 4096 members
// (ephemeris and planetary-line windows) and 0..310000 (asteroids by catalogue number, with a text
// form of numbers and ranges such as "1..10,433"). Each is a plain value of fixed size: member n is
// bit n mod 8 of byte n div 8 (blocks of 256 bits; 1271 blocks for the asteroid set, of which
// members 0..310000 are used). A new set is empty.
//
// TSaver keeps copies of memory areas so that a dialog can put program-wide tables back when the user
// cancels.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct BitSet2048
{
    std::array<std::uint8_t, 8 * 32> Bytes{};
};

struct BitSet4096
{
    std::array<std::uint8_t, 16 * 32> Bytes{};
};

inline constexpr std::int32_t BitSet310001Last = 310000;

struct BitSet310001
{
    std::array<std::uint8_t, 1271 * 32> Bytes{};
};

// Clear removes every member; Include adds n and Exclude removes it (n outside the set's range is
// ignored); Contains is false for n outside the range.
void BitSet2048Clear(BitSet2048& Set);
void BitSet2048Include(BitSet2048& Set, std::int64_t N);
bool BitSet2048Contains(const BitSet2048& Set, std::int64_t N);

void BitSet4096Clear(BitSet4096& Set);
void BitSet4096Include(BitSet4096& Set, std::int64_t N);
void BitSet4096Exclude(BitSet4096& Set, std::int64_t N);
bool BitSet4096Contains(const BitSet4096& Set, std::int64_t N);

void BitSet310001Clear(BitSet310001& Set);
void BitSet310001Include(BitSet310001& Set, std::int64_t N);
bool BitSet310001Contains(const BitSet310001& Set, std::int64_t N);

// Clears the set and adds the numbers the lines name: words separated by blanks and commas, each a
// number or a range "a..b" (either order; numbers outside 0..310000 are skipped). False when a word
// or a range end is no number; every readable word is still added.
bool BitSet310001FromStrings(BitSet310001& Set, const std::vector<std::string>& Lines);
// One line per run of consecutive members, ascending: "a..b", or "a" for a run of one.
void BitSet310001ToStrings(const BitSet310001& Set, std::vector<std::string>& Lines);
// The same runs joined by "," (no blanks); empty for an empty set.
void BitSet310001ToText(const BitSet310001& Set, std::string& Text);

class TSaver
{
public:
    static constexpr int MaxAreas = 50;

    TSaver() = default;
    ~TSaver() { Clear(); }
    TSaver(const TSaver&) = delete;
    TSaver& operator=(const TSaver&) = delete;

    // Adds the area (which must stay valid for Size bytes while the saver may restore it) and keeps a
    // copy of its present contents; does nothing when 50 areas are saved.
    void Save(void* Area, std::uint16_t Size);
    // Copies every saved copy back over its area, first to last; the copies stay, so Restore can be
    // repeated.
    void Restore() const;
    // Frees the copies; no area is saved afterwards.
    void Clear();

    int Count() const { return Count_; }

private:
    struct Entry
    {
        void* Area = nullptr;
        std::vector<std::uint8_t> Copy;
    };
    std::uint8_t Count_ = 0;
    std::array<Entry, MaxAreas> Entries_{};
};

} // namespace qv
