// The roster batch's reading and writing on arbitrary bytes. Properties,
// beyond not crashing:
//   - records of arbitrary fields (separators, quotes, CR and LF inside
//     included), written with AppendField and a line ending (LF, CR-LF or
//     CR), read back with RecordReader and that separator to exactly the same
//     fields, each with its ending; a field limit at least as long as every
//     field cuts nothing;
//   - the same file read with the separator left to detection gives, for
//     whichever separator is detected, the records that reading with that
//     separator given gives (the lines read ahead to decide are read again
//     whole and in order), on the written file and on the raw bytes alike,
//     with the field limit small or large;
//   - Windows-1254 bytes decoded to UTF-8 and encoded again are the bytes
//     they were; UTF-16 and UTF-8 decoding fed in pieces of any size gives
//     what decoding all at once gives, and UTF-16 text encoded again decodes
//     to the same text (unless it starts with U+FEFF, which reads as a mark);
//   - the encoding detector fed in pieces decides as it does fed whole; a
//     byte order mark names the encoding; text of printable ASCII encoded as
//     UTF-16 in either order, without a mark, is found to be that.
// Input: byte 0 picks the separator, the ending and the piece size; byte 1
// the field limit of the detection runs; the rest is fields split at 0x1F
// and records at 0x1E.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "delimited.h"
#include "encoding_detection.h"
#include "fuzz_support.h"
#include "line_reader.h"
#include "text_encoding.h"

namespace {

using namespace tavlora::cli;

std::string DecodeInPieces(Encoding encoding, std::string_view bytes, std::size_t piece) {
    Decoder decoder(encoding);
    std::string utf8;
    for (std::size_t at = 0; at < bytes.size(); at += piece) decoder.Decode(bytes.substr(at, piece), utf8);
    decoder.Finish(utf8);
    return utf8;
}

struct ReadRecord {
    std::vector<std::string> fields;
    LineEnding ending;
    Record::Fault fault;
    bool operator==(const ReadRecord&) const = default;
};

std::vector<ReadRecord> ReadAll(std::string bytes, std::optional<Separator> separator, std::size_t limit,
                                std::optional<Separator>* detected = nullptr) {
    std::FILE* in = fuzz::OpenBytes(bytes);
    FUZZ_CHECK(in != nullptr, "cannot open the input stream");
    std::vector<ReadRecord> records;
    {
        FileChunks chunks(in);
        LineReader lines(chunks, true);
        RecordReader reader(lines, separator, limit);
        Record record;
        while (reader.Next(record)) records.push_back({record.fields, record.ending, record.fault});
        if (detected != nullptr) *detected = reader.KnownSeparator();
    }
    std::fclose(in);
    return records;
}

// Detection replays the lines it read ahead: its records are those of the
// separator it chose. Records before the choice (blank lines) are one field,
// the line, as they are with any separator.
void CheckDetection(const std::string& bytes, std::size_t limit) {
    std::optional<Separator> detected;
    const std::vector<ReadRecord> found = ReadAll(bytes, std::nullopt, limit, &detected);
    if (!detected) {
        for (const ReadRecord& record : found) FUZZ_CHECK(IsBlank(record.fields.at(0)), "a record before detection");
        return;
    }
    const std::vector<ReadRecord> given = ReadAll(bytes, detected, limit);
    FUZZ_CHECK(found.size() == given.size(), "detection read %zu records, the separator given %zu", found.size(),
               given.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        FUZZ_CHECK(found[i] == given[i], "record %zu differs after detection", i);
    }
}

void CheckDetector(std::string_view bytes, std::size_t piece) {
    EncodingDetector whole;
    whole.Feed(bytes);
    EncodingDetector pieces;
    for (std::size_t at = 0; at < bytes.size(); at += piece) pieces.Feed(bytes.substr(at, piece));
    FUZZ_CHECK(whole.Result(Encoding::Windows1254) == pieces.Result(Encoding::Windows1254),
               "the detector decides otherwise in pieces of %zu", piece);
    if (const std::optional<Encoding> marked = EncodingOfByteOrderMark(bytes)) {
        FUZZ_CHECK(whole.Result(Encoding::Utf8) == *marked, "a byte order mark not taken");
    }
    // Printable ASCII as UTF-16 without a mark.
    std::string ascii;
    for (const char c : bytes) {
        if (c >= 0x20 && c < 0x7F) ascii += c;
    }
    if (ascii.empty()) return;
    for (const Encoding encoding : {Encoding::Utf16Le, Encoding::Utf16Be}) {
        std::string encoded;
        Encode(ascii, encoding, encoded);
        EncodingDetector utf16;
        utf16.Feed(encoded);
        FUZZ_CHECK(utf16.Result(Encoding::Utf8) == encoding, "%s without a mark not found",
                   std::string(EncodingName(encoding)).c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const Separator separator = static_cast<Separator>((data[0] & 3) % 3);
    const LineEnding ending = (data[0] & 12) == 0   ? LineEnding::Lf
                              : (data[0] & 12) == 4 ? LineEnding::CrLf
                                                    : LineEnding::Cr;
    const std::size_t piece = 1 + (data[0] >> 4);
    const std::size_t smallLimit = 1 + data[1];
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);

    // Records of fields, written and read back.
    std::vector<std::vector<std::string>> records;
    std::size_t longest = 0;
    if (!rest.empty()) {
        records.emplace_back(1);
        for (const char c : rest) {
            if (c == '\x1E') {
                records.emplace_back(1);
            } else if (c == '\x1F') {
                records.back().emplace_back();
            } else {
                records.back().back() += c;
                longest = std::max(longest, records.back().back().size());
            }
        }
    }
    std::string file;
    for (const std::vector<std::string>& fields : records) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) file += SeparatorChar(separator);
            AppendField(file, fields[i], separator);
        }
        file += EndingText(ending);
    }
    for (const std::size_t limit : {kFieldLimit, longest}) {
        const std::vector<ReadRecord> read = ReadAll(file, separator, limit);
        FUZZ_CHECK(read.size() == records.size(), "%zu records read, %zu written (limit %zu)", read.size(),
                   records.size(), limit);
        for (std::size_t i = 0; i < read.size(); ++i) {
            FUZZ_CHECK(read[i].fields == records[i], "record %zu reads back otherwise (limit %zu)", i, limit);
            FUZZ_CHECK(read[i].ending == ending, "record %zu lost its ending", i);
            FUZZ_CHECK(read[i].fault == Record::Fault::None, "record %zu has a fault", i);
        }
    }
    for (const std::size_t limit : {kFieldLimit, smallLimit}) {
        CheckDetection(file, limit);
        CheckDetection(std::string(rest), limit);
    }

    // The encodings.
    const std::string windows1254 = DecodeInPieces(Encoding::Windows1254, rest, piece);
    std::string again;
    Encode(windows1254, Encoding::Windows1254, again);
    FUZZ_CHECK(again == rest, "Windows-1254 does not come back byte for byte");
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Utf16Le, Encoding::Utf16Be}) {
        const std::string whole = DecodeInPieces(encoding, rest, rest.size() + 1);
        FUZZ_CHECK(DecodeInPieces(encoding, rest, piece) == whole, "%s: pieces of %zu decode otherwise",
                   std::string(EncodingName(encoding)).c_str(), piece);
        // A U+FEFF that starts the text would read as a byte order mark.
        if (encoding == Encoding::Utf8 || whole.starts_with("\xEF\xBB\xBF")) continue;
        std::string encoded;
        Encode(whole, encoding, encoded);
        FUZZ_CHECK(DecodeInPieces(encoding, encoded, piece) == whole, "%s: encoded text decodes otherwise",
                   std::string(EncodingName(encoding)).c_str());
    }
    CheckDetector(rest, piece);
    return 0;
}
