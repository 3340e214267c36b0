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

std::string_view LineReader::Take(std::size_t length, bool carrying) {
    if (!carrying) return piece_.substr(0, length);
    carried_.append(piece_.substr(0, length));
    return carried_;
}

void LineReader::EndAtCr(std::size_t at, std::string_view& line, bool carrying) {
    piece_.remove_prefix(at + 1);
    // The LF of a CR-LF may be the first byte of the next piece, which takes
    // the place of this one.
    if (piece_.empty()) {
        if (!carrying) carried_.assign(line);
        line = carried_;
        Fetch();
    }
    if (!piece_.empty() && piece_.front() == '\n') {
        piece_.remove_prefix(1);
        lastEnding_ = LineEnding::CrLf;
    } else {
        lastEnding_ = LineEnding::Cr;
    }
}

bool LineReader::Next(std::string_view& line) {
    carried_.clear();
    bool carrying = false;  // the line's start is in carried_, its piece gone
    line = {};
    lastEnding_ = LineEnding::None;
    bool any = false;  // a line exists once a byte (or its ending) has been seen
    for (;;) {
        if (piece_.empty()) {
            Fetch();
            // A read error loses the partial line: its text is not known whole.
            if (piece_.empty()) {
                if (!any || ReadFailed()) return false;
                line = carried_;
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
                line = Take(at, carrying);
                EndAtCr(at, line, carrying);
                ++lineNumber_;
                return true;
            }
        }
        if (lf == nullptr) {
            // The piece is about to be replaced: the line's start is kept.
            carried_.append(piece_);
            carrying = true;
            piece_ = {};
            continue;
        }
        line = Take(length, carrying);
        piece_.remove_prefix(length + 1);
        lastEnding_ = LineEnding::Lf;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            lastEnding_ = LineEnding::CrLf;
        }
        ++lineNumber_;
        return true;
    }
}

bool LineReader::Next(std::string& line) {
    std::string_view view;
    const bool read = Next(view);
    line.assign(view);
    return read;
}

}  // namespace tavlora::cli
