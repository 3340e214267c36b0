// How the Wine test driver reports: one fact a line, UTF-8, flushed at once
// so that a test script reading the driver's output sees each line as it is
// said, even when the driver ends abruptly after it.
#pragma once

#include <cstdio>
#include <string>

namespace winedriver {

inline void Say(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace winedriver
