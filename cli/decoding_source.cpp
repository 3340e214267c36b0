/*
 * Decodes byte pieces into one reused buffer, so a returned view lasts until the next call.
 */
#include "decoding_source.h"

namespace tavlora::cli {

std::string_view DecodedChunks::Next() {
    decoded_.clear();
    // Reads on past pieces that decode to nothing: an empty result would signal the end.
    while (decoded_.empty() && !finished_) {
        const std::string_view piece = bytes_.Next();
        if (piece.empty()) {
            finished_ = true;
            if (bytes_.ReadError() == 0) decoder_.Finish(decoded_);
        } else {
            decoder_.Decode(piece, decoded_);
        }
    }
    return decoded_;
}

}  // namespace tavlora::cli
