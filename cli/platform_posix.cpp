// platform.h on POSIX systems: most of it the standard library's defaults.
#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

#include "platform.h"
#include "write_bytes.h"

namespace tavlora::cli::platform {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    std::vector<std::string> words;
    // Starts after the program's name; the bytes are taken as they are, with no check that they
    // are UTF-8.
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    return words;
}

void PrepareStandardStreams() {}

bool WriteText(std::FILE* stream, std::string_view utf8) { return WriteBytes(stream, utf8); }

std::unique_ptr<TextSink> BatchSink(std::FILE* stream, Encoding encoding, bool /*followConsole*/) {
    return std::make_unique<FileSink>(stream, encoding);
}

std::unique_ptr<ChunkSource> ConsoleInput(std::FILE* /*stream*/) { return nullptr; }

UniqueFile OpenForReading(const std::string& utf8Path) { return UniqueFile(std::fopen(utf8Path.c_str(), "rb")); }

// Looks at what the descriptor refers to, so input redirected from a regular file counts, while a
// pipe, a terminal or a failed fstat gives false.
bool IsDiskFile(std::FILE* stream) {
    struct stat status {};
    return fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
}

UniqueFile OpenTemporaryFile() { return UniqueFile(std::tmpfile()); }

Language UserLanguage() {
    // The first of these that is set names the locale of messages, as POSIX
    // orders them.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, so the next one is tried. The first non-empty one
        // decides alone: LC_ALL=C with LANG=tr_TR.UTF-8 gives English.
        if (value == nullptr || *value == '\0') continue;
        const std::string_view locale(value);
        // "tr" and "tr_TR.UTF-8" match, but "trv_TW" does not, as its third character is 'v'.
        // Testing the size first keeps locale[2] in range.
        const bool turkish = locale.starts_with("tr") &&
                             (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
        return turkish ? Language::Turkish : Language::English;
    }
    return Language::English;
}

}  // namespace tavlora::cli::platform
