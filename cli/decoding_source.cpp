#include "decoding_source.h"

namespace tavlora::cli {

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
