// The scores-only batch loop as a unit: its output does not depend on how the
// input arrives in pieces, each piece's lines are answered before the next
// piece is read (a console's typed line before the next is typed), and a
// failed write stops the run with its error.
#include "batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using tavlora::cli::BatchStatus;

// Hands out its bytes in pieces of a given size, each in the one buffer that
// the next overwrites, as a file's reads do, and notes how much output the
// sink had received when each piece was asked for.
class Pieces : public tavlora::cli::ChunkSource {
public:
    Pieces(std::string bytes, std::size_t piece, const std::string& written)
        : bytes_(std::move(bytes)), piece_(piece), written_(written) {}
    std::string_view Next() override {
        writtenAtRead_.push_back(written_.size());
        const std::size_t at = std::min(at_, bytes_.size());
        const std::size_t size = std::min(piece_, bytes_.size() - at);
        buffer_.assign(bytes_, at, size);
        buffer_.resize(piece_, '#');
        at_ += piece_;
        return std::string_view(buffer_).substr(0, size);
    }
    int ReadError() const override { return 0; }
    const std::vector<std::size_t>& WrittenAtRead() const { return writtenAtRead_; }

private:
    std::string bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
    std::string buffer_;
    const std::string& written_;
    std::vector<std::size_t> writtenAtRead_;
};

class StringSink : public tavlora::cli::TextSink {
public:
    explicit StringSink(std::size_t failAfter = std::string::npos) : failAfter_(failAfter) {}
    bool Write(std::string_view utf8) override {
        if (text.size() + utf8.size() > failAfter_) {
            error_ = ENOSPC;
            return false;
        }
        text.append(utf8);
        return true;
    }
    bool Flush() override { return error_ == 0; }
    int Error() const override { return error_; }

    std::string text;

private:
    std::size_t failAfter_;
    int error_ = 0;
};

struct BatchRun {
    BatchStatus status;
    int error;
    std::string output;
    std::vector<std::size_t> writtenAtRead;
};

BatchRun RunOver(const std::string& input, std::size_t piece, std::size_t failAfter = std::string::npos) {
    StringSink sink(failAfter);
    Pieces source(input, piece, sink.text);
    tavlora::cli::LineReader reader(source);
    const tavlora::cli::BatchResult result = tavlora::cli::RunBatch(reader, sink, ",");
    return {result.status, result.error, sink.text, source.WrittenAtRead()};
}

// Lines of every kind: computed, failed, with CR-LF, a CR kept, too few
// fields, a long one, and a last one without LF.
std::string MixedLines() {
    std::string lines = "10\t20\t30\r\n12,5\t-3\t80\nx\t1\t2\n1\t2\n\r\n1\r\t2\t3\n";
    lines += std::string(300, '7') + "\t1\t2\n";
    for (int i = 0; i < 2000; ++i) lines += std::to_string(i % 41) + "\t" + std::to_string(i % 37) + ",25\t40\n";
    return lines + "5\t5\t5";
}

TEST(CliBatchLoop, TheOutputDoesNotDependOnThePieces) {
    const std::string input = MixedLines();
    const BatchRun whole = RunOver(input, input.size());
    EXPECT_EQ(whole.status, BatchStatus::SomeFailed);
    EXPECT_EQ(std::count(whole.output.begin(), whole.output.end(), '\n'), 2008);
    EXPECT_NE(whole.output.find("'x' is not a valid floating point value\n"), std::string::npos);
    EXPECT_NE(whole.output.find("\t\t\texpected 3 TAB-separated net texts, found 2\n"), std::string::npos);
    for (const std::size_t piece : {1, 2, 3, 7, 64, 4096}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        const BatchRun run = RunOver(input, piece);
        EXPECT_EQ(run.status, whole.status);
        EXPECT_EQ(run.output, whole.output);
    }
}

TEST(CliBatchLoop, EachPiecesLinesAreAnsweredBeforeTheNextIsRead) {
    // One typed line per piece, as a console gives them.
    const BatchRun run = RunOver("1\t2\t3\n", 6);
    ASSERT_EQ(run.writtenAtRead.size(), 2U);
    EXPECT_EQ(run.writtenAtRead[0], 0U);
    EXPECT_EQ(run.writtenAtRead[1], run.output.size());

    std::string typed;
    for (int i = 0; i < 50; ++i) typed += "1\t2\t3\n";
    const BatchRun lines = RunOver(typed, 6);
    const std::size_t lineSize = lines.output.size() / 50;
    ASSERT_EQ(lines.writtenAtRead.size(), 51U);
    for (std::size_t k = 0; k < lines.writtenAtRead.size(); ++k) EXPECT_EQ(lines.writtenAtRead[k], k * lineSize);
}

TEST(CliBatchLoop, AFailedWriteStopsTheRunWithItsError) {
    std::string input;
    for (int i = 0; i < 20; ++i) input += MixedLines() + "\n";
    const BatchRun run = RunOver(input, 4096, 1000);
    EXPECT_EQ(run.status, BatchStatus::WriteFailed);
    EXPECT_EQ(run.error, ENOSPC);
    EXPECT_TRUE(run.output.empty());
    // Stopped at the first block that could not be written, far from the
    // input's end.
    EXPECT_LT(run.writtenAtRead.size(), input.size() / 4096 / 2);
}

}  // namespace
