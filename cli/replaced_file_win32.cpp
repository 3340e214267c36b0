/*
 * Creates the new file with GetTempFileNameW() in the target's folder and puts it in place with
 * MoveFileExW(). gPendingPath repeats Temporary's path for the console control handler, which
 * Create() registers and MoveOverTarget() or RemoveTemporary() takes off again. Win32 error codes
 * are turned into errno values, the kind of error that Create() and Commit() report.
 */
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "replaced_file.h"
#include "utf16.h"

namespace tavlora::cli {
namespace {

// The slash is kept because "C:" alone means the drive's current folder: "C:\out.csv" gives "C:\",
// while "C:out.csv" gives "C:" and a bare name gives ".".
std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : L".";
    return path.substr(0, slash + 1);
}

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED: return EACCES;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return ENOENT;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_SHARING_VIOLATION: return EBUSY;
        default: return EIO;
    }
}

// An interrupted run (Ctrl+C, Ctrl+Break, the console closed) removes the
// new file before it ends.
wchar_t gPendingPath[MAX_PATH + 1];

BOOL WINAPI RemovePending(DWORD /*event*/) {
    if (gPendingPath[0] != L'\0') DeleteFileW(gPendingPath);
    return FALSE;  // the default handler ends the program
}

}  // namespace

struct ReplacedFile::Temporary {
    std::wstring path;
};

ReplacedFile::ReplacedFile(std::string utf8Path) : path_(std::move(utf8Path)) {}

// Here, where Temporary is complete.
ReplacedFile::~ReplacedFile() { Discard(); }

bool ReplacedFile::Create(int& error) {
    const std::wstring target = tavlora::platform::Widen(path_);
    wchar_t name[MAX_PATH + 1] = {};
    // Creates the file, with a name no other file in the folder has.
    if (target.empty() || GetTempFileNameW(FolderOf(target).c_str(), L"tav", 0, name) == 0) {
        error = target.empty() ? ENOENT : ErrnoOf(GetLastError());
        return false;
    }
    temporary_ = std::make_unique<Temporary>(Temporary{name});
    wcscpy(gPendingPath, name);
    SetConsoleCtrlHandler(RemovePending, TRUE);
    // The file already exists, empty and closed, so it is opened by its name.
    stream_ = _wfopen(name, L"wb");
    if (stream_ == nullptr) {
        error = errno;
        Discard();
        return false;
    }
    return true;
}

bool ReplacedFile::SyncToDisk(std::FILE* stream) { return _commit(_fileno(stream)) == 0; }

bool ReplacedFile::MoveOverTarget(int& error) {
    // Without MOVEFILE_REPLACE_EXISTING the move would fail whenever the named file exists;
    // MOVEFILE_WRITE_THROUGH makes the call wait until the move has reached the disk.
    if (MoveFileExW(temporary_->path.c_str(), tavlora::platform::Widen(path_).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        error = ErrnoOf(GetLastError());
        return false;
    }
    // With temporary_ null, the destructor's Discard() has nothing left to delete.
    temporary_.reset();
    gPendingPath[0] = L'\0';
    SetConsoleCtrlHandler(RemovePending, FALSE);
    return true;
}

void ReplacedFile::RemoveTemporary() {
    DeleteFileW(temporary_->path.c_str());
    temporary_.reset();
    gPendingPath[0] = L'\0';
    SetConsoleCtrlHandler(RemovePending, FALSE);
}

}  // namespace tavlora::cli
