// The batch mode of tavlora-cli on arbitrary bytes: LineReader and RunBatch
// over an in-memory stream. The first two bytes put the rest of the input
// near the end of the reader's 64 KiB buffer (behind one long line of
// filler), so that lines, CR-LF pairs and the end of the stream fall across a
// refill. Properties, beyond not crashing:
//   - the lines are the input split at LF, with one CR before each LF
//     dropped, a last line without LF kept and no line for an empty input;
//   - each input line gives one output line of exactly four TAB-separated
//     fields; a line without three fields gets the field-count message,
//     others (where long double is the x87 format) the model's texts and
//     message;
//   - the status is SomeFailed exactly when some line carried a message;
//   - the roster form on the same bytes (as UTF-8, the separator, the field
//     count and the header found from the input, the field limit small or
//     large as byte 1 says) writes one record for each record of the input:
//     a blank one as it was, any other with the input's fields first, read
//     back the same, then four more (the labels, or the scores and the
//     message).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "delimited.h"
#include "roster.h"
#include "text_sink.h"
#include "fuzz_support.h"
#include "line_reader.h"
#include "x87_reference.h"

namespace {

constexpr std::size_t kReaderBuffer = std::size_t{64} * 1024;

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string line(bytes.substr(0, lf));
        if (lf == std::string_view::npos) {
            lines.push_back(line);
            break;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        bytes.remove_prefix(lf + 1);
    }
    return lines;
}

std::vector<std::string_view> SplitAt(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = s.find(separator);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

struct Records {
    std::vector<tavlora::cli::Record> records;
    std::optional<tavlora::cli::Separator> separator;
};

Records ReadRecords(std::string bytes, std::optional<tavlora::cli::Separator> separator, std::size_t limit) {
    std::FILE* in = fuzz::OpenBytes(bytes);
    FUZZ_CHECK(in != nullptr, "cannot open the input stream");
    Records read;
    {
        tavlora::cli::FileChunks chunks(in);
        tavlora::cli::LineReader lines(chunks, true);
        tavlora::cli::RecordReader reader(lines, separator, limit);
        tavlora::cli::Record record;
        while (reader.Next(record)) read.records.push_back(record);
        read.separator = reader.KnownSeparator();
    }
    std::fclose(in);
    return read;
}

bool AllBlank(const tavlora::cli::Record& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return tavlora::cli::IsBlank(field); });
}

void CheckRoster(std::string bytes, std::size_t limit) {
    std::FILE* in = fuzz::OpenBytes(bytes);
    FUZZ_CHECK(in != nullptr, "cannot open the input stream");
    fuzz::MemoryOutput out;
    {
        tavlora::cli::FileChunks chunks(in);
        tavlora::cli::FileSink sink(out.Stream(), tavlora::cli::Encoding::Utf8);
        tavlora::cli::RosterOptions options;
        options.fieldLimit = limit;
        const tavlora::cli::RosterResult result =
            tavlora::cli::RunRoster(chunks, tavlora::cli::Encoding::Utf8, options, ",", sink);
        FUZZ_CHECK(result.batch.status != tavlora::cli::BatchStatus::ReadFailed &&
                       result.batch.status != tavlora::cli::BatchStatus::WriteFailed,
                   "status %d", static_cast<int>(result.batch.status));
    }
    std::fclose(in);
    const std::string output = out.Take();

    const Records input = ReadRecords(bytes, std::nullopt, limit);
    if (input.records.empty()) {
        FUZZ_CHECK(output.empty(), "output for an empty input");
        return;
    }
    // The output's fields may be longer than the limit: the overlong ones come back whole.
    const Records answer = ReadRecords(output, input.separator, tavlora::cli::kFieldLimit);
    FUZZ_CHECK(answer.records.size() == input.records.size(), "%zu records answer %zu", answer.records.size(),
               input.records.size());
    for (std::size_t i = 0; i < input.records.size(); ++i) {
        const std::vector<std::string>& given = input.records[i].fields;
        const std::vector<std::string>& got = answer.records[i].fields;
        if (AllBlank(input.records[i]) && input.records[i].fault == tavlora::cli::Record::Fault::None) {
            FUZZ_CHECK(got == given, "blank record %zu not written back as it was", i);
            continue;
        }
        FUZZ_CHECK(got.size() == given.size() + 4, "record %zu: %zu fields answer %zu", i, got.size(), given.size());
        FUZZ_CHECK(std::equal(given.begin(), given.end(), got.begin()), "record %zu: its fields came back otherwise",
                   i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::string bytes;
    if (data[0] % 2 == 1) {
        // Filler ends 0..255 bytes before the buffer's end (or past it).
        const std::size_t filler = kReaderBuffer - 128 + data[1];
        bytes.assign(filler, 'x');
    }
    bytes.append(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::vector<std::string> expectedLines = SplitLines(bytes);

    std::FILE* in = fuzz::OpenBytes(bytes);
    FUZZ_CHECK(in != nullptr, "cannot open the input stream");
    {
        tavlora::cli::FileChunks chunks(in);
        tavlora::cli::LineReader reader(chunks);
        std::string line;
        std::size_t count = 0;
        while (reader.Next(line)) {
            FUZZ_CHECK(count < expectedLines.size(), "more lines than the input has");
            FUZZ_CHECK(line == expectedLines[count], "line %zu differs", count);
            ++count;
        }
        FUZZ_CHECK(!reader.ReadFailed(), "read error %d", reader.ReadError());
        FUZZ_CHECK(count == expectedLines.size(), "%zu lines read, %zu expected", count, expectedLines.size());
    }
    std::rewind(in);

    fuzz::MemoryOutput out;
    tavlora::cli::BatchResult result(tavlora::cli::BatchStatus::AllComputed);
    {
        tavlora::cli::FileChunks chunks(in);
        tavlora::cli::LineReader reader(chunks);
        tavlora::cli::FileSink sink(out.Stream(), tavlora::cli::Encoding::Utf8);
        result = tavlora::cli::RunBatch(reader, sink, ",");
    }
    std::fclose(in);
    const std::string output = out.Take();

    const std::vector<std::string> outputLines = output.empty() ? std::vector<std::string>{} : SplitLines(output);
    FUZZ_CHECK(output.empty() || output.back() == '\n', "output does not end with LF");
    FUZZ_CHECK(outputLines.size() == expectedLines.size(), "%zu output lines for %zu input lines", outputLines.size(),
               expectedLines.size());

    bool anyFailed = false;
    for (std::size_t i = 0; i < expectedLines.size(); ++i) {
        const std::vector<std::string_view> out4 = SplitAt(outputLines[i], '\t');
        FUZZ_CHECK(out4.size() == 4, "output line %zu has %zu fields", i, out4.size());
        anyFailed = anyFailed || !out4[3].empty();
        const std::vector<std::string_view> nets = SplitAt(expectedLines[i], '\t');
        if (nets.size() != 3) {
            FUZZ_CHECK(out4[0].empty() && out4[1].empty() && out4[2].empty(), "scores for a bad line");
            FUZZ_CHECK(out4[3] == tavlora::cli::FieldCountMessage(nets.size()), "field-count message");
            FUZZ_CHECK(!out4[3].empty(), "empty field-count message");
            continue;
        }
        if constexpr (x87ref::kX87Available) {
            const x87ref::Outcome model = x87ref::Calculate({nets[0], nets[1], nets[2]}, ",");
            for (std::size_t k = 0; k < 3; ++k) {
                FUZZ_CHECK(out4[k] == model.outputs[k].value_or(""), "line %zu field %zu", i, k);
            }
            FUZZ_CHECK(out4[3] == model.error.value_or(""), "line %zu message", i);
        }
    }
    using tavlora::cli::BatchStatus;
    FUZZ_CHECK(result.status == (anyFailed ? BatchStatus::SomeFailed : BatchStatus::AllComputed), "status %d",
               static_cast<int>(result.status));

    CheckRoster(bytes, (data[1] & 1) != 0 ? 1 + data[1] : tavlora::cli::kFieldLimit);
    return 0;
}
