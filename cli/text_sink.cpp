#include "text_sink.h"

#include <algorithm>
#include <cerrno>

namespace tavlora::cli {
namespace {

constexpr std::size_t kWriteSize = std::size_t{64} * 1024;

}  // namespace

bool FileSink::WriteOut() {
    errno = 0;
    if (std::fwrite(pending_.data(), 1, pending_.size(), stream_) != pending_.size()) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    pending_.clear();
    return true;
}

bool FileSink::Write(std::string_view utf8) {
    if (error_ != 0) return false;
    // Encoded a piece at a time, so that a long line is never held twice.
    while (!utf8.empty()) {
        std::size_t length = std::min(utf8.size(), kWriteSize);
        while (length < utf8.size() && length > kWriteSize - 4 &&
               (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) {
            --length;  // a piece ends between two characters
        }
        Encode(utf8.substr(0, length), encoding_, pending_);
        utf8.remove_prefix(length);
        if (pending_.size() >= kWriteSize && !WriteOut()) return false;
    }
    return true;
}

bool FileSink::Flush() {
    if (error_ != 0 || !WriteOut()) return false;
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

}  // namespace tavlora::cli
