// The Wine test driver's console commands: runs a console program, or two
// joined by a pipe, in a new console of its own with a chosen code page and
// some typed input waiting, then reports the exit codes, the console's code
// page afterwards and the lines the console shows, read back as characters
// from its screen buffer (Say, one fact a line). It looks at no window.
#pragma once

#include <windows.h>

#include <string>

namespace winedriver {

// The UTF-8 file `path` as wide characters; empty when it cannot be read.
std::wstring ReadUtf8File(const wchar_t* path);

// Runs `commandLine` in a new console whose code pages are `codePage`, with
// `typed` waiting in its input (LF is Enter, U+001A Ctrl+Z), then reports
// the exit code, the console's code page afterwards and the lines the
// console shows. Returns the driver's exit code.
int RunInConsole(UINT codePage, const std::wstring& commandLine, const std::wstring& typed = {});

// Runs `producer | consumer` in a new console of `codePage` joined by an
// anonymous pipe, as Windows' cmd joins them (Wine's cmd passes a temporary
// file instead), with `typed` waiting in the console's input, and reports as
// RunInConsole does, with both exit codes.
int RunPipeInConsole(UINT codePage, const std::wstring& producer, const std::wstring& consumer,
                     const std::wstring& typed = {});

}  // namespace winedriver
