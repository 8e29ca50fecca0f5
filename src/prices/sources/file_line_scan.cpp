/*
 * Hands a file's lines to a visitor in either direction without holding the whole file. Forwards
 * it is a plain getline loop; backwards the file is read in chunks from its end, and a line cut by
 * a chunk border is put together in a carry-over string before it is visited. Both ways drop the
 * CR and give the same lines, in opposite order.
 */
#include "prices/sources/file_line_scan.hpp"

#include <algorithm>
#include <fstream>
#include <vector>

namespace qv {

namespace {

constexpr std::streamoff ChunkSize = 64 * 1024;

void DropCr(std::string& Line)
{
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
}

bool ScanForwards(std::ifstream& In, const std::function<LineScan(const std::string&)>& Visit)
{
    std::string line;
    while (std::getline(In, line)) {
        DropCr(line);
        if (Visit(line) == LineScan::Stop) return true;
    }
    // The loop also ends at the end of the file, so only a bad stream counts as a failed read.
    return !In.bad();
}

bool ScanBackwards(std::ifstream& In, const std::function<LineScan(const std::string&)>& Visit)
{
    In.seekg(0, std::ios::end);
    const std::streamoff size = In.tellg();
    if (size < 0) return false;
    std::string tail; // the bytes after the last LF seen, up to the line end seen before
    bool last = true; // no LF seen yet: a LF that ends the file starts no line
    std::vector<char> chunk;
    for (std::streamoff end = size; end > 0;) {
        const std::streamoff start = std::max<std::streamoff>(0, end - ChunkSize);
        chunk.resize(static_cast<std::size_t>(end - start));
        In.seekg(start);
        if (!In.read(chunk.data(), static_cast<std::streamsize>(chunk.size()))) return false;
        std::size_t stop = chunk.size();
        // For "a\nb\n" the LF at 3 ends the file and gives no line, the LF at 1 gives "b", and "a"
        // stays in tail for the visit after the loops.
        for (std::size_t i = chunk.size(); i-- > 0;) {
            if (chunk[i] != '\n') continue;
            std::string line(chunk.data() + i + 1, stop - i - 1);
            line += tail;
            tail.clear();
            stop = i;
            const bool finalBreak = last && line.empty();
            last = false;
            if (finalBreak) continue;
            DropCr(line);
            if (Visit(line) == LineScan::Stop) return true;
        }
        // Put in front, because these bytes precede what tail already holds; a line longer than a
        // chunk grows here from chunk to chunk.
        tail.insert(0, chunk.data(), stop);
        end = start;
    }
    if (size > 0) { // the first line
        DropCr(tail);
        Visit(tail);
    }
    return true;
}

} // namespace

bool ScanFileLines(const std::filesystem::path& File, bool Backwards,
                   const std::function<LineScan(const std::string& Line)>& Visit)
{
    // Binary mode keeps byte offsets equal to file positions, which the backward seeks rely on.
    std::ifstream in(File, std::ios::binary);
    if (!in) return false;
    return Backwards ? ScanBackwards(in, Visit) : ScanForwards(in, Visit);
}

} // namespace qv
