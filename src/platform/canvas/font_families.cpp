/*
 * Maps font names to the families they are drawn with and builds widget fonts from the result.
 * ResolveFontFamily searches the alias table through SameName, and the two WidgetFont overloads
 * put its answer behind the requested name as a fallback.
 */
#include "platform/canvas/font_families.hpp"

#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"

#include <QFont>
#include <QStringList>
#include <array>
#include <cctype>

namespace platform {

namespace {

constexpr const char* kSans = "DejaVu Sans";
constexpr const char* kSerif = "DejaVu Serif";
constexpr const char* kMono = "DejaVu Sans Mono";

// The size must equal the number of rows: a spare element would hold a null name, which SameName
// cannot take as a string_view.
constexpr std::array<FontFamilyAlias, 22> kAliases{{
    {"Arial", kSans},
    {"Arial Narrow", kSans},
    {"Helvetica", kSans},
    {"MS Sans Serif", kSans},
    {"Microsoft Sans Serif", kSans},
    {"MS Shell Dlg", kSans},
    {"MS Shell Dlg 2", kSans},
    {"Tahoma", kSans},
    {"Verdana", kSans},
    {"Segoe UI", kSans},
    {"System", kSans},
    {"Small Fonts", kSans},
    {"Times New Roman", kSerif},
    {"Times", kSerif},
    {"MS Serif", kSerif},
    {"Georgia", kSerif},
    {"Courier New", kMono},
    {"Courier", kMono},
    {"Lucida Console", kMono},
    {"Fixedsys", kMono},
    {kSymbolFontName, kSymbolDrawingFamily},
    {"Symbol", kSymbolDrawingFamily},
}};

// Whole names must match, so "Arial Narrow" needs its own row beside "Arial". The casts keep bytes
// above 127 from reaching tolower as negative values, which is undefined.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::span<const FontFamilyAlias> FontFamilyAliases()
{
    return kAliases;
}

QString ResolveFontFamily(std::string_view name)
{
    if (name.empty()) return QString::fromLatin1(kSans);
    for (const FontFamilyAlias& alias : kAliases)
        if (SameName(name, alias.name)) return QString::fromLatin1(alias.family);
    return ToUnicode(name);
}

QFont WidgetFont(const QFont& base, std::string_view name)
{
    QFont font = base;
    const QString own = ToUnicode(name);
    const QString drawn = ResolveFontFamily(name);
    // Qt tries the families in order: "Arial" gives Arial, then DejaVu Sans. A name outside the
    // table resolves to itself and is listed once.
    font.setFamilies(own.isEmpty() || own == drawn ? QStringList{drawn} : QStringList{own, drawn});
    return font;
}

QFont WidgetFont(std::string_view name, int pointSize)
{
    QFont font = WidgetFont(QFont(), name);
    // setPointSize requires a positive size.
    if (pointSize > 0) font.setPointSize(pointSize);
    return font;
}

} // namespace platform
