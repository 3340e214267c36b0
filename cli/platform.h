// The few things tavlora-cli needs from the operating system that standard
// C++ does not give the same way everywhere: the arguments as UTF-8, a
// console that shows UTF-8, byte-exact standard streams and opening a file
// by a UTF-8 name. On POSIX systems all of these are the plain defaults; the
// Windows versions are in the same file under _WIN32.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tavlora::cli::platform {

// The program's arguments after its name, in UTF-8. On Windows they are taken
// from the wide command line, since argv is in the ANSI code page.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Makes a console show the UTF-8 that the program writes (the Turkish labels)
// for the rest of the run. Does nothing where output is not a console.
void PrepareConsoleOutput();

// Puts a standard stream into binary mode, so that CR bytes pass unchanged.
void SetBinaryMode(std::FILE* stream);

// Opens a file for reading bytes; nullptr with errno set when it cannot.
std::FILE* OpenForReading(const std::string& utf8Path);

}  // namespace tavlora::cli::platform
