#include "line_reader.h"

#include <cerrno>
#include <cstring>
#include <functional>

namespace tavlora::cli {

std::string_view FileChunks::Next() {
    if (atEnd_) return {};
    errno = 0;
    const std::size_t size = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
    if (size > 0) return {buffer_.data(), size};
    atEnd_ = true;
    if (std::ferror(stream_)) readError_ = errno != 0 ? errno : EIO;
    return {};
}

std::string_view EndingText(LineEnding ending) {
    switch (ending) {
        case LineEnding::None: return "";
        case LineEnding::Lf: return "\n";
        case LineEnding::CrLf: return "\r\n";
        case LineEnding::Cr: return "\r";
    }
    return "";
}

void LineReader::Fetch() {
    piece_ = source_.Next();
    lfKnown_ = false;
}

void LineReader::EndAtCr(std::size_t at) {
    piece_.remove_prefix(at + 1);
    // The LF of a CR-LF may be the first byte of the next piece.
    if (piece_.empty()) Fetch();
    if (!piece_.empty() && piece_.front() == '\n') {
        piece_.remove_prefix(1);
        lastEnding_ = LineEnding::CrLf;
    } else {
        lastEnding_ = LineEnding::Cr;
    }
}

bool LineReader::Next(std::string& line) {
    line.clear();
    lastEnding_ = LineEnding::None;
    bool any = false;  // a line exists once a byte (or its ending) has been seen
    for (;;) {
        if (piece_.empty()) {
            Fetch();
            // A read error loses the partial line: its text is not known whole.
            if (piece_.empty()) {
                if (!any || ReadFailed()) return false;
                ++lineNumber_;
                return true;
            }
        }
        any = true;
        // The next LF is looked for once per piece and line, not once per
        // line ended by a CR: lines that end with CR alone would otherwise
        // scan the rest of the piece each.
        if (!lfKnown_ || std::less<>()(nextLf_, piece_.data())) {
            const void* found = std::memchr(piece_.data(), '\n', piece_.size());
            nextLf_ = found != nullptr ? static_cast<const char*>(found) : piece_.data() + piece_.size();
            lfKnown_ = true;
        }
        const char* lf = nextLf_ < piece_.data() + piece_.size() ? nextLf_ : nullptr;
        const std::size_t length = lf == nullptr ? piece_.size() : static_cast<std::size_t>(lf - piece_.data());
        if (crEndsLines_) {
            if (const void* cr = std::memchr(piece_.data(), '\r', length)) {
                const auto at = static_cast<std::size_t>(static_cast<const char*>(cr) - piece_.data());
                line.append(piece_.substr(0, at));
                EndAtCr(at);
                ++lineNumber_;
                return true;
            }
        }
        if (lf == nullptr) {
            line.append(piece_);
            piece_ = {};
            continue;
        }
        line.append(piece_.substr(0, length));
        piece_.remove_prefix(length + 1);
        lastEnding_ = LineEnding::Lf;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            lastEnding_ = LineEnding::CrLf;
        }
        ++lineNumber_;
        return true;
    }
}

}  // namespace tavlora::cli
