// platform.h on Windows: the wide command line, the console's
// wide-character API and code pages, binary standard streams, _wfopen.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "console_code_page.h"
#include "platform.h"
#include "utf16.h"
#include "write_bytes.h"

namespace tavlora::cli::platform {

namespace {

using tavlora::platform::Narrow;
using tavlora::platform::Widen;

HANDLE ConsoleOf(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0 ? handle : nullptr;
}

bool WriteConsoleText(HANDLE console, std::string_view utf8) {
    std::wstring wide = Widen(utf8);
    if (!wide.empty() && wide.front() == L'\xFEFF') wide.erase(0, 1);  // a byte order mark is no character to show
    for (std::size_t at = 0; at < wide.size();) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 8192));
        if (!WriteConsoleW(console, wide.data() + at, chunk, &written, nullptr) || written == 0) {
            errno = EIO;
            return false;
        }
        at += written;
    }
    return true;
}

class ConsoleSink : public TextSink {
public:
    explicit ConsoleSink(HANDLE console) : console_(console) {}
    bool Write(std::string_view utf8) override {
        if (error_ != 0) return false;
        if (WriteConsoleText(console_, utf8)) return true;
        error_ = errno;
        return false;
    }
    bool Flush() override { return error_ == 0; }
    int Error() const override { return error_; }

private:
    HANDLE console_;
    int error_ = 0;
};

// The console's input in cooked mode: each read gives what was typed up to
// Enter (CR-LF included), echoed by the console as it is typed.
class ConsoleChunks : public ChunkSource {
public:
    explicit ConsoleChunks(HANDLE console) : console_(console) {}

    std::string_view Next() override {
        while (!ended_) {
            DWORD read = 0;
            if (!ReadConsoleW(console_, wide_.data(), static_cast<DWORD>(wide_.size()), &read, nullptr)) {
                readError_ = EIO;
                ended_ = true;
                break;
            }
            if (read == 0) {
                ended_ = true;
                break;
            }
            std::wstring text = pendingHighSurrogate_ + std::wstring(wide_.data(), read);
            pendingHighSurrogate_.clear();
            // Ctrl+Z first on a line ends the input, as it does for every
            // console program.
            if (atLineStart_ && text.front() == L'\x1A') {
                ended_ = true;
                break;
            }
            // A character outside the BMP may come in two reads.
            if (text.back() >= 0xD800 && text.back() <= 0xDBFF) {
                pendingHighSurrogate_ = text.back();
                text.pop_back();
            }
            if (text.empty()) continue;
            atLineStart_ = text.back() == L'\n';
            utf8_ = Narrow(text);
            return utf8_;
        }
        return {};
    }
    int ReadError() const override { return readError_; }

private:
    HANDLE console_;
    std::array<wchar_t, 4096> wide_{};
    std::wstring pendingHighSurrogate_;
    std::string utf8_;
    bool atLineStart_ = true;
    bool ended_ = false;
    int readError_ = 0;
};

}  // namespace

std::vector<std::string> Utf8Arguments(int /*argc*/, char** /*argv*/) {
    std::vector<std::string> words;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return words;
    for (int i = 1; i < count; ++i) words.push_back(Narrow(wide[i]));
    LocalFree(wide);
    return words;
}

void PrepareStandardStreams() {
    for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

bool WriteText(std::FILE* stream, std::string_view utf8) {
    std::string text;
    for (const char c : utf8) {
        if (c == '\n') text += '\r';
        text += c;
    }
    if (HANDLE console = ConsoleOf(stream)) return WriteConsoleText(console, text);
    if (const std::optional<unsigned> page = RedirectedConsoleCodePage()) {
        return WriteBytes(stream, InCodePage(text, *page));
    }
    return WriteBytes(stream, text);
}

std::unique_ptr<TextSink> BatchSink(std::FILE* stream, Encoding encoding, bool followConsole) {
    if (HANDLE console = ConsoleOf(stream)) return std::make_unique<ConsoleSink>(console);
    if (const std::optional<unsigned> page = RedirectedConsoleCodePage(); page && followConsole && IsPipe(stream)) {
        return CodePageSink(stream, *page);
    }
    return std::make_unique<FileSink>(stream, encoding);
}

std::unique_ptr<ChunkSource> ConsoleInput(std::FILE* stream) {
    if (HANDLE console = ConsoleOf(stream)) return std::make_unique<ConsoleChunks>(console);
    return nullptr;
}

UniqueFile OpenForReading(const std::string& utf8Path) {
    const std::wstring wide = Widen(utf8Path);
    if (wide.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    return UniqueFile(_wfopen(wide.c_str(), L"rb"));
}

bool IsDiskFile(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK;
}

UniqueFile OpenTemporaryFile() {
    // The C library's tmpfile() makes its file in the root of the drive,
    // where a user may not write; the user's temporary folder is the place.
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t path[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"tav", 0, path) == 0) {
        errno = EACCES;
        return nullptr;
    }
    // "D": removed when closed.
    return UniqueFile(_wfopen(path, L"w+bD"));
}

Language UserLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_TURKISH ? Language::Turkish : Language::English;
}

}  // namespace tavlora::cli::platform
