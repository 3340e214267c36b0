/*
 * Settles a text's encoding from bytes fed piece by piece. A bounded head is kept for the byte
 * order mark and the zero-byte count, while the UTF-8 check runs on over later pieces; a verdict
 * from the head outranks it. One entry point reads a stream that can be repositioned and may stop
 * early, the other copies a stream and must go to its end.
 */
#include "encoding_detection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "line_reader.h"

namespace tavlora::cli {
namespace {

// Enough characters of a text to show its zero bytes beyond doubt.
constexpr std::size_t kHeadSize = 4096;

std::optional<Encoding> Utf16ByItsZeroBytes(std::string_view head) {
    std::size_t zerosAtEven = 0;
    std::size_t zerosAtOdd = 0;
    const std::size_t pairs = head.size() / 2;
    for (std::size_t i = 0; i < pairs * 2; ++i) {
        if (head[i] == '\0') ++((i % 2 == 0) ? zerosAtEven : zerosAtOdd);
    }
    // A roster is mostly digits, separators and Latin letters: far more than
    // a quarter of its characters are ASCII, each with one zero byte.
    if (pairs == 0) return std::nullopt;
    // The bytes 41 00 31 00 make 2 pairs with 2 zeros at odd places, and 2 * 4 >= 2 gives
    // UTF-16LE. Zeros at both even and odd places rule out either order.
    if (zerosAtEven == 0 && zerosAtOdd * 4 >= pairs) return Encoding::Utf16Le;
    if (zerosAtOdd == 0 && zerosAtEven * 4 >= pairs) return Encoding::Utf16Be;
    return std::nullopt;
}

bool HasByteBeyondAscii(std::string_view bytes) { return AsciiRunEnd(bytes, 0) != bytes.size(); }

}  // namespace

void EncodingDetector::Feed(std::string_view bytes) {
    if (head_.size() < kHeadSize) head_.append(bytes.substr(0, kHeadSize - head_.size()));
    // The head is filled before this return because it can still name UTF-16 after the UTF-8 check
    // has failed.
    if (utf8_.Broken()) return;
    utf8_.Feed(bytes);
    if (!beyondAscii_) beyondAscii_ = HasByteBeyondAscii(bytes);
}

std::optional<Encoding> EncodingDetector::HeadEncoding() const {
    if (const std::optional<Encoding> marked = EncodingOfByteOrderMark(head_)) return marked;
    // A UTF-8 mark may still be coming: the head's first bytes are a part of one.
    if (std::memchr(head_.data(), '\0', head_.size()) == nullptr) return std::nullopt;
    return Utf16ByItsZeroBytes(head_);
}

bool EncodingDetector::Decided() const {
    // Until the head is full, later bytes can still change its verdict.
    if (head_.size() < kHeadSize) return false;
    return HeadEncoding().has_value() || utf8_.Broken();
}

Encoding EncodingDetector::Result(Encoding asciiEncoding) const {
    if (const std::optional<Encoding> head = HeadEncoding()) return *head;
    if (!utf8_.Valid()) return Encoding::Windows1254;
    return beyondAscii_ ? Encoding::Utf8 : asciiEncoding;
}

std::optional<Encoding> DetectFileEncoding(std::FILE* stream, Encoding asciiEncoding, int& error) {
    errno = 0;
    std::fpos_t start{};
    // Asked before the first read, so a stream without a position, such as a pipe, fails here with
    // no byte consumed.
    if (std::fgetpos(stream, &start) != 0) {
        error = errno != 0 ? errno : EIO;
        return std::nullopt;
    }
    FileChunks chunks(stream);
    EncodingDetector detector;
    for (std::string_view piece = chunks.Next(); !piece.empty() && !detector.Decided(); piece = chunks.Next()) {
        detector.Feed(piece);
    }
    if (chunks.ReadError() != 0) {
        error = chunks.ReadError();
        return std::nullopt;
    }
    std::clearerr(stream);
    errno = 0;
    if (std::fsetpos(stream, &start) != 0) {
        error = errno != 0 ? errno : EIO;
        return std::nullopt;
    }
    return detector.Result(asciiEncoding);
}

std::optional<Encoding> CopyAndDetectEncoding(std::FILE* from, std::FILE* to, Encoding asciiEncoding, int& error) {
    FileChunks chunks(from);
    EncodingDetector detector;
    // Decided() is not asked here: every byte has to reach the copy.
    for (std::string_view piece = chunks.Next(); !piece.empty(); piece = chunks.Next()) {
        detector.Feed(piece);
        errno = 0;
        if (std::fwrite(piece.data(), 1, piece.size(), to) != piece.size()) {
            error = errno != 0 ? errno : EIO;
            return std::nullopt;
        }
    }
    // Buffered bytes may fail to be written only at the flush.
    errno = 0;
    if (chunks.ReadError() != 0 || std::fflush(to) != 0) {
        error = chunks.ReadError() != 0 ? chunks.ReadError() : (errno != 0 ? errno : EIO);
        return std::nullopt;
    }
    std::rewind(to);
    return detector.Result(asciiEncoding);
}

}  // namespace tavlora::cli
