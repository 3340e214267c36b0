#include "console_code_page.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "utf16.h"

namespace tavlora::cli::platform {
namespace {

// The bytes of the code page go through a UTF-8 file sink, which writes
// UTF-8 bytes as they are: its buffering and error reporting serve here too.
class CodePageFileSink : public TextSink {
public:
    CodePageFileSink(std::FILE* stream, unsigned codePage) : bytes_(stream, Encoding::Utf8), codePage_(codePage) {}

    // The roster writes whole records, so a piece never ends inside a character.
    bool Write(std::string_view utf8) override { return bytes_.Write(InCodePage(utf8, codePage_)); }
    bool Flush() override { return bytes_.Flush(); }
    int Error() const override { return bytes_.Error(); }

private:
    FileSink bytes_;
    unsigned codePage_;
};

}  // namespace

std::optional<unsigned> RedirectedConsoleCodePage() {
    // Zero when the process has no console.
    const UINT page = GetConsoleOutputCP();
    if (page == 0 || page == CP_UTF8) return std::nullopt;
    return page;
}

std::string InCodePage(std::string_view utf8, unsigned codePage) {
    std::wstring wide = tavlora::platform::Widen(utf8);
    std::erase(wide, L'\xFEFF');
    if (wide.empty()) return {};
    const int length = static_cast<int>(wide.size());
    // No best fit: a character the page lacks shows as '?', not as another
    // letter that looks like it (ğ as g would change a name).
    const DWORD flags = WC_NO_BEST_FIT_CHARS;
    const int size = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, "?", nullptr);
    if (size <= 0) return std::string(utf8);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), length, bytes.data(), size, "?", nullptr);
    return bytes;
}

bool IsPipe(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_PIPE;
}

std::unique_ptr<TextSink> CodePageSink(std::FILE* stream, unsigned codePage) {
    return std::make_unique<CodePageFileSink>(stream, codePage);
}

}  // namespace tavlora::cli::platform
