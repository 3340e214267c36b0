// A C stream that closes itself: every file the CLI opens is held by one, so
// that no return or exception path can leak it. The standard streams are
// never held by one; code that may read either uses the plain pointer.
#pragma once

#include <cstdio>
#include <memory>

namespace tavlora::cli {

struct CloseFile {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using UniqueFile = std::unique_ptr<std::FILE, CloseFile>;

}  // namespace tavlora::cli
