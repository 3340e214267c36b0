#include "text_sink.h"

#include <cerrno>

namespace tavlora::cli {
namespace {

constexpr std::size_t kWriteSize = std::size_t{64} * 1024;

}  // namespace

bool FileSink::writeOut() {
    errno = 0;
    if (std::fwrite(pending_.data(), 1, pending_.size(), stream_) != pending_.size()) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    pending_.clear();
    return true;
}

bool FileSink::write(std::string_view utf8) {
    if (error_ != 0) return false;
    Encode(utf8, encoding_, pending_);
    return pending_.size() < kWriteSize || writeOut();
}

bool FileSink::flush() {
    if (error_ != 0 || !writeOut()) return false;
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

}  // namespace tavlora::cli
