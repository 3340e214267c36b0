/*
 * Gives the program UTF-8 arguments, console output, binary streams and files opened by a UTF-8
 * name, with one set of definitions for Windows and one for other systems. On Windows, text
 * crosses between UTF-8 and wide characters at each system call that needs it. The console's code
 * page is saved before it is changed and put back at exit. Elsewhere the arguments and paths pass
 * through unchanged.
 */
#include "platform.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cerrno>
#include <cstdlib>
#endif

namespace tavlora::cli::platform {

#ifdef _WIN32

namespace {

std::string ToUtf8(const wchar_t* text) {
    // The length -1 makes the size count the terminating NUL: "ü" gives 3, two bytes and the NUL.
    // So 1 means empty text and 0 a failed conversion, and both return an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.pop_back();  // the terminating NUL
    return result;
}

std::wstring ToWide(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1) return {};
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, result.data(), size);
    result.pop_back();
    return result;
}

// Kept at namespace scope because an atexit handler takes no arguments.
UINT originalOutputCodePage = 0;

void RestoreConsoleOutput() { SetConsoleOutputCP(originalOutputCodePage); }

// GetConsoleMode fails on a file or pipe, which is how a redirected stream is told apart.
bool IsConsole(DWORD stdHandle) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stdHandle), &mode) != 0;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int /*argc*/, char** /*argv*/) {
    std::vector<std::string> words;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return words;
    for (int i = 1; i < count; ++i) words.push_back(ToUtf8(wide[i]));
    LocalFree(wide);
    return words;
}

void PrepareConsoleOutput() {
    if (!IsConsole(STD_OUTPUT_HANDLE) && !IsConsole(STD_ERROR_HANDLE)) return;
    // The code page belongs to the console, which outlives this process: put
    // the user's back when the program ends.
    originalOutputCodePage = GetConsoleOutputCP();
    // The handler is registered only once the change has succeeded, so there is always something
    // to restore.
    if (SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsoleOutput);
}

void SetBinaryMode(std::FILE* stream) { _setmode(_fileno(stream), _O_BINARY); }

std::FILE* OpenForReading(const std::string& utf8Path) {
    const std::wstring wide = ToWide(utf8Path);
    // Stops both an empty path and one that could not be converted, with errno set for the caller.
    if (wide.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    return _wfopen(wide.c_str(), L"rb");
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    return words;
}

void PrepareConsoleOutput() {}

void SetBinaryMode(std::FILE* /*stream*/) {}

std::FILE* OpenForReading(const std::string& utf8Path) { return std::fopen(utf8Path.c_str(), "rb"); }

#endif

}  // namespace tavlora::cli::platform
