#pragma once
// TStreamTextReader: reads a text file line by line, byte by byte through the file stream. CR bytes
// are dropped wherever they stand, a line ends after LF, a final line without LF is returned whole,
// and a line longer than MaxLength is cut (the rest of it is skipped).
#include "core/base/short_string.hpp"

#include <cstdint>
#include <cstdio>
#include <string>

namespace qv {

struct TStreamTextReader
{
    std::FILE* Stream = nullptr;
    std::int64_t Size = 0;     // file size in bytes
    std::int64_t Position = 0; // bytes consumed

    TStreamTextReader() = default;
    TStreamTextReader(const TStreamTextReader&) = delete;
    TStreamTextReader& operator=(const TStreamTextReader&) = delete;
    ~TStreamTextReader(); // closes a reader left open
};

// Opens read-only. A file that cannot be opened leaves the reader closed with Size and Position 0,
// so that StreamTextEof is true at once; no error is passed on.
void StreamTextOpen(TStreamTextReader& Reader, const std::string& FileName);
// Reads the next line into Line, at most MaxLength characters (and at most a short string's 255).
// At the end of the file it gives an empty line and leaves Position unchanged.
void StreamTextReadLine(TStreamTextReader& Reader, std::string& Line, int MaxLength = ShortStringCapacity);
bool StreamTextEof(const TStreamTextReader& Reader);
void StreamTextClose(TStreamTextReader& Reader);

} // namespace qv
