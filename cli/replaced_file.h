// The file that --output names, written so that it is either complete or
// untouched: the output goes into a new file beside it (in the same folder,
// so that the last step is a rename within one file system), and only when
// everything has been written and flushed does that file replace the named
// one in one step (rename; on Windows MoveFileExW). A run that fails, throws
// or is interrupted removes its new file and leaves the named one as it was,
// so the named file may well be the input that is being read (an in-place
// update).
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace tavlora::cli {

class ReplacedFile {
public:
    explicit ReplacedFile(std::string utf8Path);
    ~ReplacedFile();  // removes the new file unless Commit() succeeded
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // Creates the new file. False with `error` (an errno) when the folder
    // cannot take it; then nothing has been created.
    bool Create(int& error);

    // Where the output is written, between Create() and Commit().
    std::FILE* Stream() const { return stream_; }

    // Flushes, closes and puts the new file in the named one's place. False
    // with `error` set when any of that fails; the named file is then as it
    // was and the new one is gone.
    bool Commit(int& error);

    const std::string& Path() const { return path_; }

private:
    struct Temporary;  // the platform's name of the new file
    void Discard();

    // The platform's parts (replaced_file_posix.cpp, replaced_file_win32.cpp).
    static bool SyncToDisk(std::FILE* stream);  // errno set when false
    bool MoveOverTarget(int& error);            // the new file in the named one's place
    void RemoveTemporary();                     // the new file gone, and no longer watched for

    std::string path_;
    std::unique_ptr<Temporary> temporary_;
    std::FILE* stream_ = nullptr;
};

}  // namespace tavlora::cli
