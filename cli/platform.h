// The few things tavlora-cli needs from the operating system that standard
// C++ does not give the same way everywhere: the arguments as UTF-8, text
// that shows right in a console, byte-exact standard streams, files opened by
// a UTF-8 name, a file that can be read twice, and the user's language. On
// POSIX systems most of these are the plain defaults (platform_posix.cpp);
// the Windows versions are in platform_win32.cpp.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "line_reader.h"
#include "messages.h"
#include "text_encoding.h"
#include "text_sink.h"
#include "unique_file.h"

namespace tavlora::cli::platform {

// The program's arguments after its name, in UTF-8. On Windows they are taken
// from the wide command line, since argv is in the ANSI code page.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Puts the standard streams into binary mode, so that bytes pass unchanged
// and line ends are the program's choice.
void PrepareStandardStreams();

// Writes the program's own text (help, labelled scores, messages) to stdout
// or stderr and flushes it. A Windows console gets it as characters through
// the console's wide-character API, whatever its code page; a pipe or file of
// a Windows process that has a console gets it in the console's output code
// page (console_code_page.h); on Windows every LF is written as CR-LF. False,
// with errno set, when it cannot be written.
bool WriteText(std::FILE* stream, std::string_view utf8);

// Where a batch's output goes: the bytes of `encoding` into a file or pipe,
// or characters into a Windows console. With `followConsole` (a roster whose
// encoding no option chose), a pipe of a Windows process that has a console
// gets the console's output code page instead, so `| more` reads right; a
// file keeps `encoding`, for the spreadsheet that opens it.
std::unique_ptr<TextSink> BatchSink(std::FILE* stream, Encoding encoding, bool followConsole = false);

// What is typed at a Windows console, when `stream` is one: its characters as
// UTF-8, read through the console's wide-character API whatever its code
// page, up to Ctrl+Z at the start of a line. Nullptr for anything else (a
// file, a pipe, every stream on other systems), whose bytes are read as they
// are.
std::unique_ptr<ChunkSource> ConsoleInput(std::FILE* stream);

// Opens a file for reading bytes, held by a UniqueFile; empty with errno
// set when it cannot.
UniqueFile OpenForReading(const std::string& utf8Path);

// Whether the stream is a file on disk, which can be read a second time.
bool IsDiskFile(std::FILE* stream);

// A new empty file for reading and writing bytes, removed when closed;
// empty with errno set when none can be made.
UniqueFile OpenTemporaryFile();

// The language of the user's messages: Turkish when the locale says tr
// (LC_ALL, LC_MESSAGES, LANG; on Windows the user's display language).
Language UserLanguage();

}  // namespace tavlora::cli::platform
