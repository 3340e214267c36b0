/*
 * Commit() flushes, syncs and closes the new file before it is renamed, and a failure at any of
 * these steps ends in Discard().
 */
#include "replaced_file.h"

#include <cerrno>
#include <utility>

namespace tavlora::cli {

bool ReplacedFile::Commit(int& error) {
    // Zeroed so that a failure that sets no errno, such as ferror() finding an earlier write's
    // error, gives EIO.
    errno = 0;
    bool written = std::fflush(stream_) == 0 && !std::ferror(stream_) && SyncToDisk(stream_);
    if (!written) error = errno != 0 ? errno : EIO;
    // fclose can report the last write's failure too (on a network folder).
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (written && !closed) {
        written = false;
        error = errno != 0 ? errno : EIO;
    }
    if (!written || !MoveOverTarget(error)) {
        Discard();
        return false;
    }
    return true;
}

void ReplacedFile::Discard() {
    if (stream_ != nullptr) std::fclose(stream_);
    stream_ = nullptr;
    if (temporary_) RemoveTemporary();
}

}  // namespace tavlora::cli
