// The batch mode's line reader: where lines end, which CR goes, that no other
// byte is touched, and that lines crossing its read buffer come out whole.
#include "line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using tavlora::cli::LineEnding;

// Every line that a reader gives, how each ended and the number it had.
struct ReadLines {
    std::vector<std::string> lines;
    std::vector<LineEnding> endings;
    std::vector<std::size_t> numbers;
};

ReadLines ReadEvery(tavlora::cli::LineReader& reader) {
    ReadLines read;
    std::string line;
    while (reader.Next(line)) {
        read.lines.push_back(line);
        read.endings.push_back(reader.LastEnding());
        read.numbers.push_back(reader.LineNumber());
    }
    return read;
}

std::vector<std::string> ReadAll(const std::string& bytes) {
    // fmemopen of zero bytes is not portable; an empty stream is a temp file.
    std::FILE* stream = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::rewind(stream);
    tavlora::cli::FileChunks chunks(stream);
    tavlora::cli::LineReader reader(chunks);
    std::vector<std::string> lines = ReadEvery(reader).lines;
    EXPECT_FALSE(reader.ReadFailed());
    std::fclose(stream);
    return lines;
}

struct Row {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(CliLineReader, SplitsAtLfAndDropsOneCrBeforeIt) {
    using namespace std::string_literals;
    const std::string big(200000, 'x');          // longer than the read buffer
    const std::string edge(64 * 1024 - 1, 'y');  // its CR is the buffer's last byte
    const Row rows[] = {
        {"empty stream", "", {}},
        {"one empty line", "\n", {""}},
        {"two empty lines", "\n\n", {"", ""}},
        {"last line without LF", "a\nb", {"a", "b"}},
        {"CR-LF", "a\r\nb\r\n", {"a", "b"}},
        {"only one CR goes", "a\r\r\n", {"a\r"}},
        {"a lone CR stays", "a\rb\n", {"a\rb"}},
        {"a CR at the end of the stream stays", "a\r", {"a\r"}},
        {"a bare CR line", "\r\n", {""}},
        {"NUL and high bytes stay", "a\0b\xA0\xFF\t\n"s, {"a\0b\xA0\xFF\t"s}},
        {"blanks stay", "  1 \t 2 \n", {"  1 \t 2 "}},
        {"a line longer than the buffer", big + "\n" + big, {big, big}},
        {"CR-LF across the buffer's end", edge + "\r\nz", {edge, "z"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ReadAll(row.bytes), row.lines);
    }
}

// A source that hands out its bytes a few at a time, so that a CR and its LF
// fall into different pieces. Like a file's, each piece is in the one buffer
// that the next overwrites: a line still pointing into the last piece shows.
class SmallPieces : public tavlora::cli::ChunkSource {
public:
    SmallPieces(std::string bytes, std::size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}
    std::string_view Next() override {
        buffer_.assign(std::string_view(bytes_).substr(std::min(at_, bytes_.size()), piece_));
        buffer_.resize(piece_, '#');
        const std::size_t size = std::min(piece_, bytes_.size() - std::min(at_, bytes_.size()));
        at_ += piece_;
        return std::string_view(buffer_).substr(0, size);
    }
    int ReadError() const override { return 0; }

private:
    std::string bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
    std::string buffer_;
};

// Every line of `bytes` read in pieces of `piece` bytes.
ReadLines ReadInPieces(const std::string& bytes, std::size_t piece, bool crEndsLines) {
    SmallPieces source(bytes, piece);
    tavlora::cli::LineReader reader(source, crEndsLines);
    return ReadEvery(reader);
}

TEST(CliLineReader, TellsEachLinesEndingWhateverThePieces) {
    const std::string bytes = "a\r\nb\n\r\nc\r\r\nd\re";
    const std::vector<std::string> lines = {"a", "b", "", "c\r", "d\re"};
    const std::vector<LineEnding> endings = {LineEnding::CrLf, LineEnding::Lf, LineEnding::CrLf, LineEnding::CrLf,
                                             LineEnding::None};
    for (std::size_t piece = 1; piece <= 4; ++piece) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        const ReadLines read = ReadInPieces(bytes, piece, false);
        EXPECT_EQ(read.lines, lines);
        EXPECT_EQ(read.endings, endings);
    }
}

TEST(CliLineReader, InTheRosterFormALoneCrEndsALineToo) {
    // A CR-LF split between two pieces stays one ending; so does a CR at the
    // very end. The line numbers count every ending.
    const std::string bytes = "a\r\nb\rc\n\rd\r\r\ne\r";
    const std::vector<std::string> lines = {"a", "b", "c", "", "d", "", "e"};
    const std::vector<LineEnding> endings = {LineEnding::CrLf, LineEnding::Cr,   LineEnding::Lf, LineEnding::Cr,
                                             LineEnding::Cr,   LineEnding::CrLf, LineEnding::Cr};
    const std::vector<std::size_t> numbers = {1, 2, 3, 4, 5, 6, 7};
    for (std::size_t piece = 1; piece <= 4; ++piece) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        const ReadLines read = ReadInPieces(bytes, piece, true);
        EXPECT_EQ(read.lines, lines);
        EXPECT_EQ(read.endings, endings);
        EXPECT_EQ(read.numbers, numbers);
    }
}

TEST(CliLineReader, ReportsAReadError) {
    // Opening a directory succeeds on Linux; reading it fails.
    std::FILE* stream = std::fopen(std::filesystem::temp_directory_path().c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    tavlora::cli::FileChunks chunks(stream);
    tavlora::cli::LineReader reader(chunks);
    std::string line;
    EXPECT_FALSE(reader.Next(line));
    EXPECT_TRUE(reader.ReadFailed());
    EXPECT_NE(reader.ReadError(), 0);
    std::fclose(stream);
}

}  // namespace
