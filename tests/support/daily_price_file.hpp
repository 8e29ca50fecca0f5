#pragma once
// A daily price file of the program's text format for the tests: Count bars, one a day from First,
// each with the close Close(i), a high one point above and a low one point below, volume 1000.
#include <QDate>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace testsupport {

template <class CloseOf>
void WriteDailyPriceFile(const std::filesystem::path& File, QDate First, int Count, CloseOf Close)
{
    std::ofstream out(File);
    out << "//NONINTRADAY\n";
    for (int i = 0; i < Count; ++i) {
        const QDate d = First.addDays(i);
        const double close = Close(i);
        char line[128];
        std::snprintf(line, sizeof line, "%02d/%02d/%04d,%.2f,%.2f,%.2f,%.2f,1000\n", d.month(), d.day(),
                      d.year(), close, close + 1, close - 1, close);
        out << line;
    }
}

} // namespace testsupport
