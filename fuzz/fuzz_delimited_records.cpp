// The roster batch's reading and writing on arbitrary bytes. Properties,
// beyond not crashing:
//   - records of arbitrary fields (separators, quotes, CR and LF inside
//     included), written with AppendField and a line ending, read back with
//     RecordReader to exactly the same fields, each with its ending;
//   - Windows-1254 bytes decoded to UTF-8 and encoded again are the bytes
//     they were; UTF-16 and UTF-8 decoding fed in pieces of any size gives
//     what decoding all at once gives, and UTF-16 text encoded again decodes
//     to the same text (unless it starts with U+FEFF, which reads as a mark).
// Input: byte 0 picks the separator (';' or ','), the ending (LF or CR-LF)
// and the piece size; the rest is fields split at 0x1F and records at 0x1E.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "delimited.h"
#include "fuzz_support.h"
#include "line_reader.h"
#include "text_encoding.h"

namespace {

using namespace tavlora::cli;

std::string DecodeInPieces(Encoding encoding, std::string_view bytes, std::size_t piece) {
    Decoder decoder(encoding);
    std::string utf8;
    for (std::size_t at = 0; at < bytes.size(); at += piece) decoder.decode(bytes.substr(at, piece), utf8);
    decoder.finish(utf8);
    return utf8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const Separator separator = (data[0] & 1) != 0 ? Separator::Comma : Separator::Semicolon;
    const LineEnding ending = (data[0] & 2) != 0 ? LineEnding::CrLf : LineEnding::Lf;
    const std::size_t piece = 1 + (data[0] >> 2);
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    // Records of fields, written and read back.
    std::vector<std::vector<std::string>> records;
    if (!rest.empty()) {
        records.emplace_back(1);
        for (const char c : rest) {
            if (c == '\x1E') {
                records.emplace_back(1);
            } else if (c == '\x1F') {
                records.back().emplace_back();
            } else {
                records.back().back() += c;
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
    std::FILE* in = fuzz::OpenBytes(file);
    FUZZ_CHECK(in != nullptr, "cannot open the input stream");
    {
        FileChunks chunks(in);
        LineReader lines(chunks, true);
        RecordReader reader(lines, separator);
        Record record;
        std::size_t count = 0;
        while (reader.next(record)) {
            FUZZ_CHECK(count < records.size(), "more records than were written");
            FUZZ_CHECK(record.fields == records[count], "record %zu reads back otherwise", count);
            FUZZ_CHECK(record.ending == ending, "record %zu lost its ending", count);
            FUZZ_CHECK(!record.unclosedQuote, "record %zu has an unclosed quote", count);
            ++count;
        }
        FUZZ_CHECK(count == records.size(), "%zu records read, %zu written", count, records.size());
    }
    std::fclose(in);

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
    return 0;
}
