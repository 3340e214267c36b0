// Writes all of `bytes` to `stream` and flushes it: false, with errno set
// where the library sets it, when any of that fails.
#pragma once

#include <cerrno>
#include <cstdio>
#include <string_view>

namespace tavlora::cli::platform {

inline bool WriteBytes(std::FILE* stream, std::string_view bytes) {
    errno = 0;
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && std::fflush(stream) == 0 &&
           !std::ferror(stream);
}

}  // namespace tavlora::cli::platform
