/*
 * Reads a regular file one fgetc at a time, counting consumed bytes in Position against the Size
 * taken at opening. That comparison alone decides the end of the file, so a closed reader, with
 * both at 0, is already at its end.
 */
#include "core/lists/stream_text_reader.hpp"

#include <algorithm>
#include <sys/stat.h>

namespace qv {

TStreamTextReader::~TStreamTextReader()
{
    StreamTextClose(*this);
}

void StreamTextOpen(TStreamTextReader& Reader, const std::string& FileName)
{
    // Closing first releases an earlier stream and leaves the zeroed state that the early returns
    // below rely on.
    StreamTextClose(Reader);
    std::FILE* f = std::fopen(FileName.c_str(), "rb");
    if (!f) return;
    struct stat st
    {
    };
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) { // a folder or a device is no text file
        std::fclose(f);
        return;
    }
    const std::int64_t size = st.st_size;
    Reader.Stream = f;
    Reader.Size = size;
    Reader.Position = 0;
}

void StreamTextReadLine(TStreamTextReader& Reader, std::string& Line, int MaxLength)
{
    Line.clear();
    if (!Reader.Stream) return;
    const std::size_t cap = static_cast<std::size_t>(std::clamp<int>(MaxLength, 0, ShortStringCapacity));
    while (Reader.Position < Reader.Size) {
        const int c = std::fgetc(Reader.Stream);
        if (c == EOF) { // the file became shorter while open: its end is here
            // Otherwise Position would stay below Size and a loop that waits for StreamTextEof
            // would never finish.
            Reader.Size = Reader.Position;
            break;
        }
        ++Reader.Position;
        if (c == 10) break;
        if (c == 13) continue;
        if (Line.size() < cap) Line.push_back(static_cast<char>(c));
    }
}

bool StreamTextEof(const TStreamTextReader& Reader)
{
    return Reader.Position >= Reader.Size;
}

void StreamTextClose(TStreamTextReader& Reader)
{
    if (Reader.Stream) std::fclose(Reader.Stream);
    Reader.Stream = nullptr;
    Reader.Size = 0;
    Reader.Position = 0;
}

} // namespace qv
