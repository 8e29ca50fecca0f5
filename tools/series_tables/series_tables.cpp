// Generator of the coefficient tables of the Sun and planet series.
//
// Reads one CSV per body (group,I1,I,IT,DLC,DLS,DRC,DRS,DBC,DBS), checks its shape and writes
// <body>_terms.hpp with one constexpr table per perturbation group, the rows in file order. The
// coefficients are copied as they are written in the file, so the tables hold the published numbers
// digit for digit.
//
// Checks: the header line, ten fields per row, whole-number multiples, the groups in the expected
// order and each group in one block, and every secular row (IT = k > 0) directly after the row with
// IT = k - 1 of the same key, so that it can reuse that row's argument.
#include "common/csv_fields.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Body
{
    const char* file; // CSV file name without extension, also the stem of the output
    const char* name; // name used in the table identifiers
    const char* radiusUnit;
    std::vector<std::string> groups; // expected groups, in file order
};

const std::vector<Body>& Bodies()
{
    static const std::vector<Body> bodies = {
        {"sun", "Sun", "1e-6 AU", {"Venus", "Mars", "Jupiter", "Saturn"}},
        {"mercury", "Mercury", "1e-6 AU", {"Venus", "Earth", "Jupiter", "Saturn"}},
        {"venus", "Venus", "1e-6 AU", {"Mercury", "Earth", "Mars", "Jupiter", "Saturn"}},
        {"mars", "Mars", "1e-6 AU", {"Venus", "Earth", "Jupiter", "Saturn"}},
        {"jupiter", "Jupiter", "1e-5 AU", {"Saturn", "Uranus"}},
        {"saturn", "Saturn", "1e-5 AU", {"Jupiter", "Uranus", "Neptune"}},
        {"uranus", "Uranus", "1e-5 AU", {"Jupiter", "Saturn", "Neptune", "Jupiter-Saturn"}},
        {"neptune", "Neptune", "1e-5 AU", {"Jupiter", "Saturn", "Uranus"}},
        {"pluto", "Pluto", "1e-5 AU", {"Jupiter", "Saturn"}},
    };
    return bodies;
}

struct Row
{
    std::string group;
    int i1 = 0, i = 0, it = 0;
    std::string coef[6];
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what)
{
    std::cerr << "series tables: " << file << ", line " << line << ": " << what << "\n";
    std::exit(1);
}

using tools::SplitComma;

int ParseInt(const std::string& s, const std::string& file, int line)
{
    long v = 0;
    if (!tools::ReadInteger(s, v) || v < -100 || v > 100) Fail(file, line, "not a small integer: " + s);
    return static_cast<int>(v);
}

// The number as written, with ".0" added to whole numbers so that it reads as a double literal.
std::string ParseReal(const std::string& s, const std::string& file, int line)
{
    if (!tools::IsNumber(s)) Fail(file, line, "not a number: " + s);
    if (s.find_first_of(".eE") == std::string::npos) return s + ".0";
    return s;
}

std::string Identifier(const std::string& group)
{
    std::string id;
    for (char c : group)
        if (c != '-') id += c;
    return id;
}

std::vector<Row> ReadRows(const std::string& path)
{
    std::ifstream in(path);
    if (!in) Fail(path, 0, "cannot open");
    std::string line;
    if (!std::getline(in, line)) Fail(path, 1, "empty file");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != "group,I1,I,IT,DLC,DLS,DRC,DRS,DBC,DBS") Fail(path, 1, "unexpected header: " + line);
    std::vector<Row> rows;
    int n = 1;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line == "\r") continue;
        auto f = SplitComma(line);
        if (f.size() != 10) Fail(path, n, "expected 10 fields");
        Row r;
        r.group = f[0];
        r.i1 = ParseInt(f[1], path, n);
        r.i = ParseInt(f[2], path, n);
        r.it = ParseInt(f[3], path, n);
        for (int k = 0; k < 6; ++k)
            r.coef[k] = ParseReal(f[4 + k], path, n);
        if (r.it < 0) Fail(path, n, "negative secular flag");
        if (r.it > 0) {
            if (rows.empty() || rows.back().group != r.group || rows.back().it != r.it - 1 ||
                rows.back().i1 != r.i1 || rows.back().i != r.i)
                Fail(path, n, "secular row does not follow its periodic row");
        }
        rows.push_back(r);
    }
    return rows;
}

void WriteBody(const Body& body, const std::string& inDir, const std::string& outDir)
{
    const std::string inPath = inDir + "/" + body.file + ".csv";
    const std::vector<Row> rows = ReadRows(inPath);

    // Split into groups: each expected group in turn, each in one block, none left out.
    std::vector<std::vector<Row>> groups(body.groups.size());
    size_t next = 0; // index of the group that may start next
    for (size_t k = 0; k < rows.size(); ++k) {
        if (next > 0 && rows[k].group == body.groups[next - 1]) {
            groups[next - 1].push_back(rows[k]);
            continue;
        }
        if (next == body.groups.size() || rows[k].group != body.groups[next])
            Fail(inPath, static_cast<int>(k) + 2, "group out of order: " + rows[k].group);
        if (rows[k].it != 0) Fail(inPath, static_cast<int>(k) + 2, "group opens with a secular row");
        groups[next++].push_back(rows[k]);
    }
    for (size_t g = 0; g < groups.size(); ++g)
        if (groups[g].empty()) Fail(inPath, 0, "group without rows: " + body.groups[g]);

    std::ostringstream out;
    out << "// Coefficient rows of the " << body.name << " series, in published order.\n"
        << "// Generated by tools/series_tables from " << body.file << ".csv; do not edit.\n"
        << "// Row: I1, I, IT; DLC, DLS (arcseconds), DRC, DRS (" << body.radiusUnit
        << "), DBC, DBS (arcseconds).\n"
        << "#pragma once\n\n"
        << "#include <array>\n\n"
        << "#include \"astro/series/series_row.hpp\"\n\n"
        << "namespace qv {\n";
    for (size_t g = 0; g < groups.size(); ++g) {
        out << "\ninline constexpr std::array<SeriesRow, " << groups[g].size() << "> k" << body.name << "Pert"
            << Identifier(body.groups[g]) << "Rows{{\n";
        for (const Row& r : groups[g]) {
            out << "    {" << r.i1 << ", " << r.i << ", " << r.it;
            for (const auto& c : r.coef)
                out << ", " << c;
            out << "},\n";
        }
        out << "}};\n";
    }
    out << "\n} // namespace qv\n";

    const std::string outPath = outDir + "/" + body.file + "_terms.hpp";
    std::ofstream file(outPath, std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file.good()) Fail(outPath, 0, "cannot write");
    std::cout << outPath << ": " << rows.size() << " rows\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: series_tables <folder of sun.csv .. pluto.csv> <output folder>\n";
        return 2;
    }
    for (const Body& body : Bodies())
        WriteBody(body, argv[1], argv[2]);
    return 0;
}
