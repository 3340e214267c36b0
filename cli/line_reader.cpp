#include "line_reader.h"

#include <cerrno>
#include <cstring>

namespace tavlora::cli {

std::string_view FileChunks::next() {
    if (atEnd_) return {};
    errno = 0;
    const std::size_t size = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
    if (size > 0) return {buffer_.data(), size};
    atEnd_ = true;
    if (std::ferror(stream_)) readError_ = errno != 0 ? errno : EIO;
    return {};
}

LineReader::LineReader(std::FILE* stream)
    : ownSource_(std::make_unique<FileChunks>(stream)), source_(ownSource_.get()) {}

bool LineReader::next(std::string& line) {
    line.clear();
    lastEnding_ = LineEnding::None;
    bool any = false;  // a line exists once a byte (or its LF) has been seen
    for (;;) {
        if (piece_.empty()) {
            piece_ = source_->next();
            // A read error loses the partial line: its text is not known whole.
            if (piece_.empty()) return any && !readFailed();
        }
        any = true;
        const void* lf = std::memchr(piece_.data(), '\n', piece_.size());
        if (lf == nullptr) {
            line.append(piece_);
            piece_ = {};
            continue;
        }
        const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - piece_.data());
        line.append(piece_.substr(0, length));
        piece_.remove_prefix(length + 1);
        lastEnding_ = LineEnding::Lf;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            lastEnding_ = LineEnding::CrLf;
        }
        return true;
    }
}

}  // namespace tavlora::cli
