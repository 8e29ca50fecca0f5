// Generator of the atlas of the program folder ("atlas_1.dat" regions, "atlas_2.dat" countries or
// states and their towns, "atlas_3.dat" zone tables) and of its two index marker files ("TOWNS.NDX",
// "TOWNS.ND"):
//   atlas_generator <node_modules folder> <resources folder>
//
// The towns, their coordinates and IANA zones come from the npm package city-timezones (MIT), the
// continents of the countries from countries-list (MIT); each zone's history comes from the system's
// IANA time-zone data. Install the two packages into a scratch folder that is never committed:
//   mkdir -p tools/atlas/scratch && cd tools/atlas/scratch
//   npm install city-timezones@1.3.4 countries-list@3.4.1
//   cmake --build build --target atlas_generator
//   build/tools/atlas/atlas_generator tools/atlas/scratch/node_modules resources
//
// Countries are the counties of the atlas, except that the United States are split into their states
// ("USA - New York") and a country's overseas parts keep their own names (French Guiana); the regions
// are the continents. Town names are the data's ASCII names (other letters folded to ASCII); a name
// that a county holds twice gets its province in brackets. A town without a zone takes the zone of
// the nearest town of its country; towns at 0/0 (no coordinates) and towns no zone can be found for
// are left out. Every data line is scrambled with the program's ScrambleText.
#include "atlas_zone_tables.hpp"
#include "core/scrambling/scrambling.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Town
{
    std::string Name;
    std::string Province;
    std::string Iso2;
    std::string Country;
    double Latitude = 0;
    double Longitude = 0;
    std::string Zone;
    std::string County;
    double Population = 0;
};

// "55N45": whole degrees, the hemisphere letter and two-digit minutes, rounded to the minute.
std::string TownCoordinate(double Value, char Positive, char Negative)
{
    const long minutes = std::lround(std::fabs(Value) * 60);
    char text[16];
    std::snprintf(text, sizeof text, "%ld%c%02ld", minutes / 60, Value < 0 ? Negative : Positive,
                  minutes % 60);
    return text;
}

// The town file of the eclipse finder: national capitals "CAP", towns of at least 1,000,000
// inhabitants plain, 300,000 to 1,000,000 "SM"; one word a name (blanks as "_").
std::string TownFile(const std::vector<Town>& Towns, const QJsonObject& Countries)
{
    std::map<std::string, const Town*> capitalOf; // by country code: the largest town of the capital's name
    for (const Town& t : Towns) {
        const std::string capital = Countries.value(QString::fromStdString(t.Iso2))
                                        .toObject()
                                        .value("capital")
                                        .toString()
                                        .toStdString();
        if (capital.empty() || t.Name != capital) continue;
        const Town*& best = capitalOf[t.Iso2];
        if (!best || t.Population > best->Population) best = &t;
    }
    std::set<const Town*> capitals;
    for (const auto& [code, town] : capitalOf)
        capitals.insert(town);
    std::vector<std::pair<std::string, std::string>> lines;
    for (const Town& t : Towns) {
        const bool capital = capitals.count(&t) != 0;
        if (!capital && t.Population < 300000) continue;
        std::string name = t.Name;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::string line = name.substr(0, 32) + " " + TownCoordinate(t.Latitude, 'N', 'S') + " " +
                           TownCoordinate(t.Longitude, 'E', 'W');
        if (capital)
            line += " CAP";
        else if (t.Population < 1000000)
            line += " SM";
        lines.push_back({name, line});
    }
    std::sort(lines.begin(), lines.end());
    std::string out =
        "/* Towns of the eclipse finder: from the npm packages city-timezones and countries-list\r\n";
    for (const auto& [name, line] : lines)
        out += line + "\r\n";
    return out;
}

QJsonDocument ReadJson(const fs::path& file)
{
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly)) throw platform::FileError("cannot read " + file.string());
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (doc.isNull()) throw platform::FileError(file.string() + ": " + error.errorString().toStdString());
    return doc;
}

std::string PackageVersion(const fs::path& package)
{
    return ReadJson(package / "package.json").object().value("version").toString().toStdString();
}

// Letters folded to 7-bit ASCII: accents dropped, a few letters spelt out, anything else left out.
std::string Ascii(const QString& text)
{
    static const std::map<char16_t, const char*> spelt = {
        {u'ß', "ss"}, {u'æ', "ae"}, {u'Æ', "AE"}, {u'œ', "oe"}, {u'Œ', "OE"}, {u'ø', "o"}, {u'Ø', "O"},
        {u'ð', "d"},  {u'Ð', "D"},  {u'đ', "d"},  {u'Đ', "D"},  {u'ł', "l"},  {u'Ł', "L"}, {u'ı', "i"},
        {u'þ', "th"}, {u'Þ', "Th"}, {u'’', "'"},  {u'‘', "'"},  {u'–', "-"},  {u'—', "-"}};
    std::string out;
    for (const QChar ch : text) {
        const auto it = spelt.find(ch.unicode());
        if (it != spelt.end()) {
            out += it->second;
            continue;
        }
        for (const QChar part : QString(ch).normalized(QString::NormalizationForm_KD))
            if (part.unicode() >= 32 && part.unicode() < 127) out += static_cast<char>(part.unicode());
    }
    return out;
}

// Characters that would break a line's layout.
bool SafeName(const std::string& name)
{
    return !name.empty() && name.find_first_of("@:[]") == std::string::npos;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool NameLess(const std::string& a, const std::string& b)
{
    const std::string ua = Upper(a), ub = Upper(b);
    return ua != ub ? ua < ub : a < b;
}

std::string DataFile(const std::string& header, const std::vector<std::string>& lines)
{
    std::string text = header + "\r\n";
    for (const std::string& line : lines)
        text += qv::ScrambleText(line) + "\r\n";
    return text;
}

std::string TzdataVersion()
{
    std::ifstream in("/usr/share/zoneinfo/tzdata.zi");
    std::string line;
    if (std::getline(in, line) && line.rfind("# version ", 0) == 0) return line.substr(10);
    return "unknown";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: atlas_generator <node_modules folder> <resources folder>\n");
        return 2;
    }
    const fs::path modules = argv[1];
    const fs::path out = argv[2];
    try {
        const QJsonArray cities = ReadJson(modules / "city-timezones/data/cityMap.json").array();
        const QJsonObject countries = ReadJson(modules / "countries-list/countries.min.json").object();
        const QJsonObject continents = ReadJson(modules / "countries-list/continents.min.json").object();
        // Countries the data gives no country code.
        const std::map<std::string, std::string> codeOfCountry = {{"Kosovo", "XK"}, {"Somaliland", "SO"}};

        std::vector<Town> towns;
        int noCoordinates = 0;
        for (const QJsonValue& v : cities) {
            const QJsonObject c = v.toObject();
            Town t;
            t.Name = Ascii(c.value("city_ascii").toString());
            t.Province = Ascii(c.value("province").toString());
            t.Country = Ascii(c.value("country").toString());
            t.Iso2 = c.value("iso2").toString().toStdString();
            if (codeOfCountry.count(t.Country)) t.Iso2 = codeOfCountry.at(t.Country);
            t.Latitude = c.value("lat").toDouble();
            t.Longitude = c.value("lng").toDouble();
            t.Zone = c.value("timezone").toString().toStdString();
            t.Population = c.value("pop").toDouble();
            if (t.Latitude == 0 && t.Longitude == 0) {
                ++noCoordinates;
                continue;
            }
            towns.push_back(t);
        }

        // A town without a zone: the zone of the nearest town of its country.
        int zoneFilled = 0, noZone = 0;
        std::vector<Town> kept;
        for (const Town& t : towns) {
            if (!t.Zone.empty()) {
                kept.push_back(t);
                continue;
            }
            const Town* nearest = nullptr;
            double best = 1e300;
            for (const Town& o : towns) {
                if (o.Zone.empty() || o.Iso2 != t.Iso2) continue;
                const double dx = (o.Longitude - t.Longitude) * std::cos(t.Latitude * M_PI / 180);
                const double dy = o.Latitude - t.Latitude;
                if (dx * dx + dy * dy < best) {
                    best = dx * dx + dy * dy;
                    nearest = &o;
                }
            }
            if (nearest == nullptr) {
                ++noZone;
                continue;
            }
            Town filled = t;
            filled.Zone = nearest->Zone;
            kept.push_back(filled);
            ++zoneFilled;
        }
        towns = std::move(kept);
        platform::SaveFileAtomically(out / "AtlasT.twn", TownFile(towns, countries));

        // The counties: the country (its main code's towns), the country's other parts by their own
        // names, the United States by state.
        std::map<std::string, std::map<std::string, int>> codesOfCountry;
        for (const Town& t : towns)
            ++codesOfCountry[t.Country][t.Iso2];
        std::map<std::string, std::string> continentOfCounty;
        for (Town& t : towns) {
            const auto& codes = codesOfCountry[t.Country];
            const std::string mainCode = std::max_element(codes.begin(), codes.end(), [](auto& a, auto& b) {
                                             return a.second < b.second;
                                         })->first;
            const QJsonObject country = countries.value(QString::fromStdString(t.Iso2)).toObject();
            if (country.isEmpty())
                throw platform::FileError("no continent for the country code \"" + t.Iso2 + "\"");
            if (t.Iso2 == "US")
                t.County = "USA - " + t.Province;
            else if (t.Iso2 != mainCode)
                t.County = Ascii(country.value("name").toString());
            else
                t.County = t.Country;
            if (!SafeName(t.County) || !SafeName(t.Name))
                throw platform::FileError("a name the atlas lines cannot hold: \"" + t.County + "\", \"" +
                                          t.Name + "\"");
            continentOfCounty[t.County] =
                continents.value(country.value("continent").toString()).toString().toStdString();
        }

        // A name a county holds twice gets its province.
        std::map<std::pair<std::string, std::string>, int> uses;
        for (const Town& t : towns)
            ++uses[{t.County, t.Name}];
        for (Town& t : towns)
            if (uses[{t.County, t.Name}] > 1 && !t.Province.empty()) t.Name += " (" + t.Province + ")";

        std::sort(towns.begin(), towns.end(), [](const Town& a, const Town& b) {
            if (a.County != b.County) return NameLess(a.County, b.County);
            if (a.Name != b.Name) return NameLess(a.Name, b.Name);
            return a.Latitude < b.Latitude;
        });

        // The zone tables, numbered from 1 in the order of the zones' names.
        std::set<std::string> zoneNames;
        for (const Town& t : towns)
            zoneNames.insert(t.Zone);
        std::map<std::string, int> tableOf;
        std::vector<std::string> zoneLines;
        std::size_t changes = 0;
        for (const std::string& zone : zoneNames) {
            std::vector<atlasdata::AtlasChange> table;
            if (!atlasdata::AtlasZoneChanges(zone, table))
                throw platform::FileError("the time-zone data has no zone " + zone);
            const int number = static_cast<int>(tableOf.size()) + 1;
            tableOf[zone] = number;
            zoneLines.push_back(atlasdata::AtlasZoneLine(number, table));
            changes += table.size();
        }

        std::vector<std::string> townLines;
        std::string county;
        std::string countyCode;
        for (const Town& t : towns) {
            if (t.County != county) {
                county = t.County;
                townLines.push_back("@" + t.Iso2 + ":" + county + ":");
            }
            const long latitude = std::lround(t.Latitude * 3600);
            const long longitude = std::lround(-t.Longitude * 3600);
            townLines.push_back(t.Name + "@" + std::to_string(latitude) + "@" + std::to_string(longitude) +
                                "@" + std::to_string(tableOf.at(t.Zone)));
        }

        std::map<std::string, std::vector<std::string>> countiesOfContinent;
        for (const auto& [name, continent] : continentOfCounty)
            countiesOfContinent[continent].push_back(name);
        std::vector<std::string> regionLines;
        for (auto& [continent, names] : countiesOfContinent) {
            std::sort(names.begin(), names.end(), NameLess);
            std::string region = continent;
            std::replace(region.begin(), region.end(), ' ', '-');
            regionLines.push_back("[" + region + "]");
            for (const std::string& name : names)
                regionLines.push_back(name);
        }

        const std::string source = "towns: city-timezones " + PackageVersion(modules / "city-timezones") +
                                   " (MIT), continents: countries-list " +
                                   PackageVersion(modules / "countries-list") +
                                   " (MIT), zones: IANA tzdata " + TzdataVersion();
        platform::SaveFileAtomically(out / "atlas_1.dat",
                                     DataFile("Quorvane atlas, regions; " + source, regionLines));
        platform::SaveFileAtomically(
            out / "atlas_2.dat",
            DataFile("Quorvane atlas, countries or states and towns; " + source, townLines));
        platform::SaveFileAtomically(out / "atlas_3.dat",
                                     DataFile("Quorvane atlas, zone tables; " + source, zoneLines));
        platform::SaveFileAtomically(out / "TOWNS.NDX",
                                     "// Quorvane town index: the atlas files are installed\r\n");
        platform::SaveFileAtomically(out / "TOWNS.ND",
                                     "// Quorvane town index: the atlas files are installed\r\n");
        std::printf("atlas: %zu towns in %zu countries or states and %zu regions, %zu zone tables with %zu "
                    "changes\n",
                    towns.size(), continentOfCounty.size(), countiesOfContinent.size(), zoneLines.size(),
                    changes);
        std::printf(
            "left out: %d towns without coordinates, %d without a zone; %d zones taken from the nearest "
            "town\n",
            noCoordinates, noZone, zoneFilled);
    } catch (const platform::FileError& e) {
        std::fprintf(stderr, "atlas_generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
