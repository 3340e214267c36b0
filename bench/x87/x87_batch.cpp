// x87-batch: the speed baseline of `tavlora-cli --scores-only --batch`. Each
// input line holds three TAB-separated net texts and gives one line of four
// TAB-separated fields (the three score texts and the message), computed by
// x87_calculation.h; the bytes are those the CLI writes. It reads and writes
// in 64 KiB blocks, so its memory does not grow with the input.
//   x87-batch [--decimal-mark M] [FILE]      (standard input without FILE)
// Exit code 0 when every line computed, 1 when some line failed, 2 on trouble.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "x87_calculation.h"

namespace {

constexpr std::size_t kBlock = std::size_t{64} * 1024;

class Output {
public:
    ~Output() { Flush(); }
    void Append(std::string_view bytes) {
        if (buffer_.size() + bytes.size() > kBlock) Flush();
        buffer_.append(bytes);
    }
    void Append(char c) {
        if (buffer_.size() == kBlock) Flush();
        buffer_.push_back(c);
    }
    bool Flush() {
        if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size()) {
            failed_ = true;
        }
        buffer_.clear();
        return !failed_ && std::fflush(stdout) == 0;
    }

private:
    std::string buffer_;
    bool failed_ = false;
};

// One line (without its ending) into `out`; true when it failed.
bool BatchLine(std::string_view line, std::string_view mark, Output& out) {
    std::array<std::string_view, 3> nets;
    std::size_t fields = 0;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        if (fields < 3) nets[fields] = line.substr(start, tab - start);
        ++fields;
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (fields != 3) {
        out.Append("\t\t\texpected 3 TAB-separated net texts, found ");
        out.Append(std::to_string(fields));
        out.Append('\n');
        return true;
    }
    x87baseline::Outcome outcome;
    x87baseline::Calculate(nets, mark, outcome);
    for (std::size_t k = 0; k < 3; ++k) {
        if (static_cast<int>(k) < outcome.written) out.Append({outcome.text[k].data(), outcome.size[k]});
        out.Append('\t');
    }
    switch (outcome.stop) {
        case x87baseline::Stop::None: break;
        case x87baseline::Stop::BadText:
            out.Append('\'');
            out.Append(nets[outcome.badField]);
            out.Append("' is not a valid floating point value");
            break;
        case x87baseline::Stop::Overflow: out.Append("Floating point overflow"); break;
    }
    out.Append('\n');
    return outcome.stop != x87baseline::Stop::None;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mark = ".";
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--decimal-mark") == 0 && i + 1 < argc) {
            mark = argv[++i];
        } else if (path == nullptr) {
            path = argv[i];
        } else {
            std::fputs("usage: x87-batch [--decimal-mark M] [FILE]\n", stderr);
            return 2;
        }
    }
    std::FILE* const input = path != nullptr ? std::fopen(path, "rb") : stdin;
    if (input == nullptr) {
        std::perror(path);
        return 2;
    }

    Output out;
    bool anyFailed = false;
    std::vector<char> block(kBlock);
    std::string carried;  // the start of a line that runs past a block
    const auto finishLine = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        anyFailed = BatchLine(line, mark, out) || anyFailed;
    };
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), input);
        if (got == 0) break;
        std::string_view rest(block.data(), got);
        for (std::size_t newline; (newline = rest.find('\n')) != std::string_view::npos;) {
            if (carried.empty()) {
                finishLine(rest.substr(0, newline));
            } else {
                carried.append(rest.substr(0, newline));
                finishLine(carried);
                carried.clear();
            }
            rest.remove_prefix(newline + 1);
        }
        carried.append(rest);
    }
    if (std::ferror(input)) {
        std::perror(path != nullptr ? path : "-");
        return 2;
    }
    // The last line without LF keeps a CR at its end, as the CLI does.
    if (!carried.empty()) anyFailed = BatchLine(carried, mark, out) || anyFailed;
    if (!out.Flush()) return 2;
    return anyFailed ? 1 : 0;
}
