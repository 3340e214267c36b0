// The standard streams as the program found them, and which file a stream
// is. A program started with descriptor 0, 1 or 2 closed would otherwise
// hand that number to the first file it opens (a temporary copy of the
// input, say) and then write its results into that file; so before anything
// else each closed one is occupied by the null device, and the program
// remembers that it was closed, so that reading or writing it can be
// reported instead of silently reading nothing or writing nowhere.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

namespace tavlora::cli {

struct StandardStreamState {
    bool inputClosed = false;
    bool outputClosed = false;
    bool errorClosed = false;
};

// Occupies each closed standard descriptor with the null device. Call it
// first, before any file is opened.
StandardStreamState OpenClosedStandardStreams();

// Which file on disk a stream is: its device and inode (on Windows its
// volume and file index). Two streams with the same identity are one file,
// whatever the names they were opened by.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the regular file behind `stream`; nullopt for anything
// else (a pipe, a terminal, the null device), which no write can clobber.
std::optional<FileIdentity> RegularFileIdentity(std::FILE* stream);

}  // namespace tavlora::cli
