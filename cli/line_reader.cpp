#include "line_reader.h"

#include <cerrno>
#include <cstring>

namespace tavlora::cli {

bool LineReader::refill() {
    if (atEnd_) return false;
    errno = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
    begin_ = 0;
    if (end_ > 0) return true;
    atEnd_ = true;
    if (std::ferror(stream_)) readError_ = errno != 0 ? errno : EIO;
    return false;
}

bool LineReader::next(std::string& line) {
    line.clear();
    bool any = false;  // a line exists once a byte (or its LF) has been seen
    for (;;) {
        if (begin_ == end_ && !refill()) {
            // A read error loses the partial line: its text is not known whole.
            return any && !readFailed();
        }
        any = true;
        const char* start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        const void* lf = std::memchr(start, '\n', available);
        if (lf == nullptr) {
            line.append(start, available);
            begin_ = end_;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
        line.append(start, length);
        begin_ += length + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
}

}  // namespace tavlora::cli
