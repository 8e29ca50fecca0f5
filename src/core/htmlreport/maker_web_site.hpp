// The address of the program maker's web site: the link in the foot of the HTML reports and the
// page behind the help window's web button. A placeholder until the maker's address is settled.
#pragma once

#include <string_view>

namespace qv {

inline constexpr const char* kMakerWebSite = "https://quorvane.org/";

// The address as a reader sees it in a link's text: without the scheme and the closing "/".
constexpr std::string_view MakerWebSiteText()
{
    std::string_view s = kMakerWebSite;
    if (const auto p = s.find("://"); p != std::string_view::npos) s.remove_prefix(p + 3);
    while (!s.empty() && s.back() == '/')
        s.remove_suffix(1);
    return s;
}

} // namespace qv
