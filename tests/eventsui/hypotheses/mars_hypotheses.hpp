// The hypotheses of the hypothesis window tests: Mars in a sign as a state on a marked table of
// twenty daily bars where Mars enters Taurus after bar 10.
#pragma once

#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "eventsui/hypotheses/hypothesis_test_window.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace hyptest {

// Taurus (sign 2) holds at bars 11..20 of the table, Aries (1) at 1..10, Gemini (3) never.
inline qv::THypothesisItem MarsIn(int Sign)
{
    qv::THypothesisItem item;
    item.Event = gridtest::Ingress(qv::SlotMars);
    item.Event._CM = 0;
    item.Event.ZodiacPosition.P3 = qv::MakeByteSet({static_cast<std::uint8_t>(Sign)});
    return item;
}

// Prices up to bar 20 and intervals over bars 11..20 on the table; the current hypothesis file
// "Orvundel.hyp" of the program folder holds Count hypotheses cycling through Taurus, Aries and
// Gemini.
inline void PrepareMarsHypotheses(gridtest::MarkedTable& Table, const testsupport::OwnProgramFolder& Home,
                                  int Count)
{
    Table.Mark(qv::SlotMars, 10);
    Table->Intervals = {{11, 20}};
    Table->TimeSet.LastTime = Table->TMax;
    qv::HypothesisFileName = "Orvundel.hyp";
    qv::THypothesisList list;
    const int signs[] = {2, 1, 3};
    for (int i = 0; i < Count; ++i)
        list.Add(MarsIn(signs[i % 3]));
    std::filesystem::create_directories(Home.Folder() / "DYN");
    EXPECT_TRUE(list.SaveToFile((Home.Folder() / "DYN" / "Orvundel.hyp").string(), "Mars"));
}

} // namespace hyptest
