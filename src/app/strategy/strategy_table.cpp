#include "app/strategy/strategy_table.hpp"

namespace qv {

TStrategyElement* TStrategyTable::Element(int Slot) const
{
    if (Slot < 1 || Slot > static_cast<int>(slots_.size())) return nullptr;
    return slots_[static_cast<std::size_t>(Slot - 1)].get();
}

bool TStrategyTable::SetElement(int Slot, std::unique_ptr<TStrategyElement> Element)
{
    if (Slot < 1 || Slot > StrategySlotCount) return false;
    if (Slot > static_cast<int>(slots_.size())) slots_.resize(static_cast<std::size_t>(Slot));
    slots_[static_cast<std::size_t>(Slot - 1)] = std::move(Element);
    return true;
}

int TStrategyTable::FindFreeSlot() const
{
    for (std::size_t k = 0; k < slots_.size(); ++k)
        if (!slots_[k]) return static_cast<int>(k) + 1;
    return static_cast<int>(slots_.size()) < StrategySlotCount ? static_cast<int>(slots_.size()) + 1 : -1;
}

void TStrategyTable::FreeAll()
{
    slots_.clear();
    Count = 0;
}

TStrategyTable& ProgramStrategyTable()
{
    static TStrategyTable table;
    return table;
}

int FindFreeStrategySlot()
{
    return ProgramStrategyTable().FindFreeSlot();
}

void FreeAllStrategyElements()
{
    ProgramStrategyTable().FreeAll();
}

} // namespace qv
