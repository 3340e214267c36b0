#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "standard_streams.h"

namespace tavlora::cli {
namespace {

// True when `descriptor` was closed (and is now the null device).
bool OccupyIfClosed(int descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) return false;
    // The lower descriptors are open by now, so open() gives this one.
    const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != descriptor) {
        dup2(opened, descriptor);
        close(opened);
    }
    return true;
}

}  // namespace

StandardStreamState OpenClosedStandardStreams() {
    StandardStreamState state;
    state.inputClosed = OccupyIfClosed(STDIN_FILENO);
    state.outputClosed = OccupyIfClosed(STDOUT_FILENO);
    state.errorClosed = OccupyIfClosed(STDERR_FILENO);
    return state;
}

std::optional<FileIdentity> RegularFileIdentity(std::FILE* stream) {
    struct stat status {};
    if (fstat(fileno(stream), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace tavlora::cli
