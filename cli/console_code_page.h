// Text for a Windows console that reads it through a pipe or a file: when
// standard output or error is redirected (`| more`, `| findstr`, `> file`
// then `type file`) and the process has a console, whatever reads the bytes
// shows them in the console's output code page, so the program's own text is
// written in that code page rather than in UTF-8. Without a console (started
// by another program) the text stays UTF-8. Only the Windows build has this;
// a console itself gets characters through the wide-character API instead
// (platform.h).
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text_sink.h"

namespace tavlora::cli::platform {

// The console's output code page when the process has a console and it is
// not UTF-8; nullopt when text should stay UTF-8.
std::optional<unsigned> RedirectedConsoleCodePage();

// `utf8` in code page `codePage`: each character the page has becomes its
// bytes, each one it lacks a '?' (never a look-alike), and a byte order mark
// is dropped. UTF-8 as it is when the system has no such code page.
std::string InCodePage(std::string_view utf8, unsigned codePage);

// Whether `stream` is a pipe (not a file on disk, not a console).
bool IsPipe(std::FILE* stream);

// A roster's output through a pipe to a console program: the text in the
// console's code page, line ends as the roster writes them.
std::unique_ptr<TextSink> CodePageSink(std::FILE* stream, unsigned codePage);

}  // namespace tavlora::cli::platform
