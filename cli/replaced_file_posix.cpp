/*
 * Creates the new file with mkstemp() beside the named one and puts it in place with rename(). Its
 * path is kept twice, in Temporary for the object and in gPendingPath for the signal handler.
 * Create() sets both and installs the handlers; MoveOverTarget() or RemoveTemporary() clears both
 * and puts the caller's handlers back.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "replaced_file.h"

namespace tavlora::cli {
namespace {

// The new file's name where a signal handler can reach it: an interrupted
// run (Ctrl+C, a kill) removes it before it ends. One output file per run.
char gPendingPath[4096];

extern "C" void RemovePendingAndDie(int signal) {
    if (gPendingPath[0] != '\0') unlink(gPendingPath);
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its handler runs, so this one takes effect on return and the
    // parent sees a run ended by that signal.
    std::raise(signal);
}

constexpr int kWatchedSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gPrevious[std::size(kWatchedSignals)];
bool gWatching = false;

// A signal that the caller ignores (nohup, a background job) stays ignored.
void WatchSignals(bool watch) {
    // A second install would save this handler itself in gPrevious, and the caller's would be
    // lost.
    if (watch == gWatching) return;
    gWatching = watch;
    for (std::size_t i = 0; i < std::size(kWatchedSignals); ++i) {
        if (!watch) {
            sigaction(kWatchedSignals[i], &gPrevious[i], nullptr);
            continue;
        }
        struct sigaction action {};
        action.sa_handler = RemovePendingAndDie;
        sigemptyset(&action.sa_mask);
        sigaction(kWatchedSignals[i], &action, &gPrevious[i]);
        if (gPrevious[i].sa_handler == SIG_IGN) sigaction(kWatchedSignals[i], &gPrevious[i], nullptr);
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The permissions the named file has, or a new file would get.
mode_t PermissionsFor(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) return status.st_mode & 07777;
    // The mask can only be read by setting it, so the second call puts it back.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

struct ReplacedFile::Temporary {
    std::string path;
};

ReplacedFile::ReplacedFile(std::string utf8Path) : path_(std::move(utf8Path)) {}

// Here, where Temporary is complete.
ReplacedFile::~ReplacedFile() { Discard(); }

bool ReplacedFile::Create(int& error) {
    // For "out.csv" this gives "./.out.csv.XXXXXX", whose last six characters mkstemp() fills in.
    std::string pattern = FolderOf(path_) + "/." + NameOf(path_) + ".XXXXXX";
    // Checked before the file exists, and with >= to leave room for the closing NUL.
    if (pattern.size() >= sizeof gPendingPath) {
        error = ENAMETOOLONG;
        return false;
    }
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        error = errno;
        return false;
    }
    temporary_ = std::make_unique<Temporary>(Temporary{pattern});
    std::memcpy(gPendingPath, pattern.c_str(), pattern.size() + 1);
    WatchSignals(true);
    // mkstemp() gives access to the owner alone, which the named file would otherwise take over
    // with the rename.
    fchmod(descriptor, PermissionsFor(path_));
    stream_ = fdopen(descriptor, "wb");
    if (stream_ == nullptr) {
        error = errno;
        // No stream owns the descriptor yet, so Discard() would not close it.
        close(descriptor);
        Discard();
        return false;
    }
    return true;
}

bool ReplacedFile::SyncToDisk(std::FILE* stream) { return fsync(fileno(stream)) == 0; }

bool ReplacedFile::MoveOverTarget(int& error) {
    if (std::rename(temporary_->path.c_str(), path_.c_str()) != 0) {
        error = errno;
        return false;
    }
    // With temporary_ null, the destructor's Discard() has nothing left to remove.
    temporary_.reset();
    gPendingPath[0] = '\0';
    WatchSignals(false);
    return true;
}

void ReplacedFile::RemoveTemporary() {
    unlink(temporary_->path.c_str());
    temporary_.reset();
    gPendingPath[0] = '\0';
    WatchSignals(false);
}

}  // namespace tavlora::cli
