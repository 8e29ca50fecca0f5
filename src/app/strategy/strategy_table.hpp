#pragma once
// The trader's strategy: a program-wide table of 1000 slots (1-based) of strategy elements (curves and
// marks that the strategy window draws on the main chart and a worksheet stores). The element kinds
// and their windows come with the strategy subsystem; this is the table they live in and the
// operations the main window calls on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

inline constexpr int StrategySlotCount = 1000;

// One element of the strategy: its name (at most 120 characters), line colour and width, and its
// binary form (what a worksheet stores of it).
class TStrategyElement
{
public:
    virtual ~TStrategyElement() = default;
    virtual void SaveToStream(std::vector<std::uint8_t>& Stream) const = 0;
    // True for a curve element (the only kind a worksheet stores).
    virtual bool IsCurveElement() const { return false; }

    std::string Name;
    std::uint32_t Colour = 0;
    int Width = 2;
};

class TStrategyTable
{
public:
    // The element in slot 1..1000, or nullptr (also outside the slots).
    TStrategyElement* Element(int Slot) const;
    // Puts the element into slot 1..1000 (freeing the one there); false outside the slots.
    bool SetElement(int Slot, std::unique_ptr<TStrategyElement> Element);
    // The first free slot 1..1000, -1 when every slot holds an element.
    int FindFreeSlot() const;
    // Frees every element; the element count becomes 0.
    void FreeAll();
    // The number of filled slots as the callers count them (raised after filling a slot).
    int Count = 0;

private:
    std::vector<std::unique_ptr<TStrategyElement>> slots_; // slot s at s - 1, grown by use
};

TStrategyTable& ProgramStrategyTable();

// The program-wide table's first free slot (1..1000), -1 when all are used.
int FindFreeStrategySlot();
// Frees every element of the program-wide table.
void FreeAllStrategyElements();

} // namespace qv
