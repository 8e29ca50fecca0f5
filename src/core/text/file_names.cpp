#include "core/text/file_names.hpp"

namespace qv {

namespace {

// Where the last part of the name begins.
std::size_t LastPartBegin(std::string_view FileName)
{
    const std::size_t slash = FileName.find_last_of("\\/");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

} // namespace

std::string ExtractFileName(std::string_view FileName)
{
    return std::string(FileName.substr(LastPartBegin(FileName)));
}

std::string FileBaseName(std::string_view FileName)
{
    const std::string_view name = FileName.substr(LastPartBegin(FileName));
    return std::string(name.substr(0, name.find('.')));
}

std::string ChangeFileExt(std::string_view FileName, std::string_view Extension)
{
    const std::size_t begin = LastPartBegin(FileName);
    const std::size_t dot = FileName.rfind('.');
    const std::size_t end = (dot != std::string_view::npos && dot >= begin) ? dot : FileName.size();
    std::string result(FileName.substr(0, end));
    result += Extension;
    return result;
}

} // namespace qv
