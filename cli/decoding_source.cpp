#include "decoding_source.h"

#include <cerrno>

namespace tavlora::cli {

std::optional<Encoding> DetectEncoding(std::FILE* stream, int& error) {
    errno = 0;
    std::fpos_t start{};
    if (std::fgetpos(stream, &start) != 0) {
        error = errno != 0 ? errno : EIO;
        return std::nullopt;
    }
    FileChunks chunks(stream);
    Utf8Validator validator;
    std::optional<Encoding> marked;
    bool first = true;
    // A mark is at most three bytes; a first read of a regular file gives
    // more than that whenever the file has more.
    for (std::string_view piece = chunks.next(); !piece.empty() && !validator.broken(); piece = chunks.next()) {
        if (first) marked = EncodingOfByteOrderMark(piece);
        first = false;
        if (marked) break;
        validator.feed(piece);
    }
    if (chunks.readError() != 0) {
        error = chunks.readError();
        return std::nullopt;
    }
    std::clearerr(stream);
    errno = 0;
    if (std::fsetpos(stream, &start) != 0) {
        error = errno != 0 ? errno : EIO;
        return std::nullopt;
    }
    if (marked) return marked;
    return validator.valid() ? Encoding::Utf8 : Encoding::Windows1254;
}

std::string_view DecodedChunks::next() {
    decoded_.clear();
    while (decoded_.empty() && !finished_) {
        const std::string_view piece = bytes_.next();
        if (piece.empty()) {
            finished_ = true;
            if (bytes_.readError() == 0) decoder_.finish(decoded_);
        } else {
            decoder_.decode(piece, decoded_);
        }
    }
    return decoded_;
}

}  // namespace tavlora::cli
