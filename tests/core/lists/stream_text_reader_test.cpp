/*
 * Checks reading a text file line by line through a record that holds the stream, its size and the
 * position reached. ReadAll runs the whole sequence of open, read until the end, and close, and
 * the table of cases compares its lines with the bytes written. The other tests call the steps one
 * at a time to look at the record between them, also for paths that cannot be read as a file.
 */
#include "core/lists/stream_text_reader.hpp"
#include "support/program_folders.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string WriteFile(const std::string& name, const std::string& bytes)
{
    const auto path = testsupport::TestHome() / name;
    testsupport::WriteBytes(path, bytes);
    return path.string();
}

std::vector<std::string> ReadAll(const std::string& path, int maxLength)
{
    qv::TStreamTextReader r;
    qv::StreamTextOpen(r, path);
    std::vector<std::string> lines;
    std::string line;
    // The guard ends the loop after 1000 lines, so a reader that never reports its end gives a
    // failed comparison and not a hang.
    for (int guard = 0; !qv::StreamTextEof(r) && guard < 1000; ++guard) {
        qv::StreamTextReadLine(r, line, maxLength);
        lines.push_back(line);
    }
    qv::StreamTextClose(r);
    return lines;
}

TEST(StreamTextReader, LinesOfFiles)
{
    using L = std::vector<std::string>;
    struct Case
    {
        std::string bytes;
        int maxLength;
        L lines;
    };
    // A final newline ends the last line and starts no further one. With a maximum of 0 the line
    // \"abc\" is still consumed, but comes back empty.
    const Case cases[] = {
        {"ab\r\ncd", 255, {"ab", "cd"}}, // CR LF, no final newline
        {"ab\ncd\n", 255, {"ab", "cd"}},
        {"a\rb\n\ncd", 255, {"ab", "", "cd"}},  // CR dropped wherever it stands
        {"abcdef\r\nxy\r\n", 3, {"abc", "xy"}}, // a long line is cut; the next begins after it
        {"\n", 255, {""}},
        {"", 255, {}},
        {std::string(300, 'x') + "\n", 1000, {std::string(255, 'x')}}, // a short string holds 255
        {"abc", 0, {""}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const auto path = WriteFile("reader" + std::to_string(n++) + ".txt", c.bytes);
        EXPECT_EQ(ReadAll(path, c.maxLength), c.lines) << n;
    }
}

TEST(StreamTextReader, PositionAndEndOfFile)
{
    const auto path = WriteFile("reader_pos.txt", "ab\r\ncd");
    qv::TStreamTextReader r;
    qv::StreamTextOpen(r, path);
    EXPECT_EQ(r.Size, 6);
    std::string line;
    qv::StreamTextReadLine(r, line);
    // Position counts the bytes consumed, line end included: two letters, CR and LF make 4.
    EXPECT_EQ(r.Position, 4);
    qv::StreamTextReadLine(r, line);
    EXPECT_EQ(line, "cd");
    EXPECT_TRUE(qv::StreamTextEof(r));
    qv::StreamTextReadLine(r, line); // at the end: an empty line, Position unchanged
    EXPECT_EQ(line, "");
    EXPECT_EQ(r.Position, 6);
}

TEST(StreamTextReader, AMissingFileIsAtItsEndAtOnce)
{
    qv::TStreamTextReader r;
    qv::StreamTextOpen(r, "/nonexistent/folder/prices.txt");
    EXPECT_EQ(r.Stream, nullptr);
    EXPECT_EQ(r.Size, 0);
    EXPECT_EQ(r.Position, 0);
    EXPECT_TRUE(qv::StreamTextEof(r));
    // The old text shows that a read at the end clears the line and does not leave it as it was.
    std::string line = "old";
    qv::StreamTextReadLine(r, line);
    EXPECT_EQ(line, "");
    qv::StreamTextOpen(r, std::filesystem::temp_directory_path().string()); // a folder
    EXPECT_TRUE(qv::StreamTextEof(r));
}

} // namespace
