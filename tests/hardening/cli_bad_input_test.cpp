// tavlora-cli fed hostile input and output, as a child process: 100 MB single
// lines, binary garbage with NUL bytes, lines without a final LF, an empty
// file, a missing file, a directory as the batch file or as standard input,
// a closed standard output and a full one; in the scores-only batch form and,
// for long records, quotes that never close and garbage, in the roster form. Each run must end by exit (not by
// a signal) with the documented status and output or a clear message, and
// its peak memory (the child's maximum resident set, from wait4) must stay
// within a bound proportional to the longest line. The large inputs are made
// in a scratch directory at run time and removed afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "scratch_files.h"

#ifndef TAVLORA_CLI_PATH
#error "the build passes the path of tavlora-cli"
#endif

#if defined(__SANITIZE_ADDRESS__)
#define TAVLORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVLORA_SANITIZED 1
#endif
#endif

namespace {

namespace fs = std::filesystem;

using Stdout = testsupport::StdoutTo;

struct ChildRun {
    int exitCode = -1;
    int signal = 0;
    long peakKilobytes = 0;
    fs::path out;  // standard output's file; read by the checks, never here
    std::string err;
};

using testsupport::ReadFile;

// Runs the CLI with `args`, its output and errors into files in `dir`;
// standard input from `stdinPath` (empty: /dev/null).
ChildRun RunCli(const fs::path& dir, const std::vector<std::string>& args, const fs::path& stdinPath, Stdout to) {
    testsupport::ChildOptions options;
    if (!stdinPath.empty()) options.stdinFile = stdinPath;
    options.stdoutTo = to;
    options.stdoutFile = dir / "stdout";
    options.stderrFile = dir / "stderr";
    const testsupport::ChildExit exit = testsupport::RunChild(TAVLORA_CLI_PATH, args, options);
    ChildRun run;
    run.exitCode = exit.exitCode;
    run.signal = exit.signal;
    run.peakKilobytes = exit.peakKilobytes;
    run.out = options.stdoutFile;
    run.err = ReadFile(options.stderrFile);
    return run;
}

// One hostile case. `make` writes the input into the scratch directory and
// returns the batch file's path; `expectOut` checks standard output (only
// where it goes to a file).
struct Case {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
    bool asStdin;  // give the file as standard input rather than by name
    Stdout to;
    int exitCode;
    std::function<void(const fs::path& out)> expectOut;
    std::string errContains;  // empty: standard error must be empty
    long peakLimitMegabytes;  // for the unsanitized build
};

constexpr std::size_t kHugeLine = 100'000'000;

fs::path Write(const fs::path& path, const std::string& bytes) {
    testsupport::WriteFile(path, bytes);
    return path;
}

// The 100 MB files are written in pieces, so the test itself stays small too.
fs::path WriteHuge(const fs::path& path, const std::string& head, char fill, std::size_t count,
                   const std::string& tail) {
    std::ofstream out(path, std::ios::binary);
    out << head;
    const std::string block(1 << 20, fill);
    for (std::size_t left = count; left > 0;) {
        const std::size_t n = std::min(left, block.size());
        out.write(block.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
    out << tail;
    return path;
}

// Small outputs are compared whole; the checks of a 100 MB output read only
// its ends, so that the test process stays small: the child's maximum
// resident set starts from the peak of the image that spawned it.
auto Exactly(std::string expected) {
    return [expected = std::move(expected)](const fs::path& out) {
        ASSERT_EQ(fs::file_size(out), expected.size());
        EXPECT_EQ(ReadFile(out), expected);
    };
}
auto Nothing() {
    return [](const fs::path&) {};
}

std::string ReadAt(const fs::path& path, std::uintmax_t offset, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

const std::string kZeroScores = "15,520\t-0,960\t7,813\t\n";
const std::string kFieldCount1 = "\t\t\texpected 3 TAB-separated net texts, found 1\n";

// A megabyte of seeded random bytes, a third of them NUL, TAB, CR or LF.
std::string Garbage() {
    std::mt19937 random(20240601);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same bytes every run
    std::string bytes;
    const char special[] = {'\0', '\t', '\r', '\n', '0', ',', 'e', '-'};
    for (int i = 0; i < (1 << 20); ++i) {
        const auto r = static_cast<std::uint32_t>(random());
        bytes += (r % 3 == 0) ? special[(r >> 8) % 8] : static_cast<char>(r >> 16);
    }
    return bytes;
}

std::size_t CountLines(const std::string& bytes) {
    if (bytes.empty()) return 0;
    std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    return bytes.back() == '\n' ? lines : lines + 1;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> kCases = {
        {"100 MB line without TAB or LF", [](const fs::path& d) { return WriteHuge(d / "in", "", 'x', kHugeLine, ""); },
         false, Stdout::File, 1, Exactly(kFieldCount1), "", 256},
        {"100 MB line of fraction digits: a net of tiny value",
         [](const fs::path& d) { return WriteHuge(d / "in", "0,", '0', kHugeLine, "1\t0\t0\n"); }, false, Stdout::File,
         0, Exactly(kZeroScores), "", 320},
        {"100 MB line of digits: quoted whole in its message",
         [](const fs::path& d) { return WriteHuge(d / "in", "", '1', kHugeLine, "\t0\t0\n"); }, false, Stdout::File, 1,
         [](const fs::path& out) {
             const std::uintmax_t size = fs::file_size(out);
             ASSERT_EQ(size, 3 + 1 + kHugeLine + 37 + 1);  // TABs, quote, text, rest of the message, LF
             EXPECT_EQ(ReadAt(out, 0, 8), "\t\t\t'1111");
             EXPECT_EQ(ReadAt(out, size - 39, 39), "1' is not a valid floating point value\n");
         },
         "", 448},
        {"NUL bytes and a byte that is no text",
         [](const fs::path& d) { return Write(d / "in", std::string("1\0\t2\xff\t3\n\0\0\n", 11)); }, false,
         Stdout::File, 1,
         Exactly(std::string("\t\t\t'2\xff' is not a valid floating point value\n") +
                 "\t\t\texpected 3 TAB-separated net texts, found 1\n"),
         "", 64},
        {"a megabyte of binary garbage", [](const fs::path& d) { return Write(d / "in", Garbage()); }, false,
         Stdout::File, 1,
         [](const fs::path& outPath) {
             const std::string input = Garbage();
             const std::string out = ReadFile(outPath);
             EXPECT_EQ(CountLines(out), CountLines(input));
             // A message quotes a net, which holds no TAB: every line has exactly three.
             std::size_t begin = 0;
             while (begin < out.size()) {
                 const std::size_t end = out.find('\n', begin);
                 ASSERT_NE(end, std::string::npos) << "output without its final LF";
                 EXPECT_EQ(std::count(out.begin() + static_cast<std::ptrdiff_t>(begin),
                                      out.begin() + static_cast<std::ptrdiff_t>(end), '\t'),
                           3);
                 begin = end + 1;
             }
         },
         "", 64},
        {"last line without LF", [](const fs::path& d) { return Write(d / "in", "12,75\t8,5\t41\n0\t0\t0"); }, false,
         Stdout::File, 0, Exactly("46,800\t45,260\t46,560\t\n" + kZeroScores), "", 64},
        {"last line ending in CR without LF: the CR stays in the net",
         [](const fs::path& d) { return Write(d / "in", "0\t0\t0\r"); }, false, Stdout::File, 1,
         Exactly("\t\t\t'0\r' is not a valid floating point value\n"), "", 64},
        {"empty file", [](const fs::path& d) { return Write(d / "in", ""); }, false, Stdout::File, 0, Exactly(""), "",
         64},
        {"empty standard input", [](const fs::path& d) { return Write(d / "in", ""); }, true, Stdout::File, 0,
         Exactly(""), "", 64},
        {"missing file", [](const fs::path& d) { return d / "no-such-file"; }, false, Stdout::File, 2, Exactly(""),
         "No such file or directory", 64},
        {"directory as the batch file",
         [](const fs::path& d) {
             fs::create_directory(d / "dir");
             return d / "dir";
         },
         false, Stdout::File, 2, Exactly(""), "Is a directory", 64},
        {"directory as standard input",
         [](const fs::path& d) {
             fs::create_directory(d / "dir");
             return d / "dir";
         },
         true, Stdout::File, 2, Exactly(""), "Is a directory", 64},
        {"closed standard output", [](const fs::path& d) { return Write(d / "in", "0\t0\t0\n"); }, false,
         Stdout::Closed, 2, Nothing(), "cannot write the output", 64},
        {"full standard output", [](const fs::path& d) { return Write(d / "in", "0\t0\t0\n"); }, false, Stdout::DevFull,
         2, Nothing(), "No space left on device", 64},
        {"full standard output, 100 MB line quoted",
         [](const fs::path& d) { return WriteHuge(d / "in", "", '1', kHugeLine, "\t0\t0\n"); }, false, Stdout::DevFull,
         2, Nothing(), "No space left on device", 448},
    };
    return kCases;
}

TEST(CliBadInput, EndsCleanlyWithBoundedMemory) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const testsupport::TemporaryDirectory scratch("tavlora-hardening");
        const fs::path input = c.make(scratch.Path());
        const std::vector<std::string> args =
            c.asStdin ? std::vector<std::string>{"--decimal-mark", ",", "--scores-only", "--batch"}
                      : std::vector<std::string>{"--decimal-mark", ",", "--scores-only", "--batch", input.string()};
        const ChildRun run = RunCli(scratch.Path(), args, c.asStdin ? input : fs::path(), c.to);
        EXPECT_EQ(run.signal, 0) << "killed by signal " << run.signal << "; stderr: " << run.err;
        EXPECT_EQ(run.exitCode, c.exitCode) << "stderr: " << run.err;
        if (c.to == Stdout::File) c.expectOut(run.out);
        if (c.errContains.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find("tavlora-cli: "), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(c.errContains), std::string::npos) << run.err;
        }
        std::printf("[ peak     ] %-60s %7ld KB\n", c.name, run.peakKilobytes);
#ifndef TAVLORA_SANITIZED
        EXPECT_LE(run.peakKilobytes, c.peakLimitMegabytes * 1024) << "peak resident memory";
#endif
    }
}

// The roster form on hostile records: its memory too stays within a bound
// proportional to the longest record (its line, its field and its output
// line, each grown by appending; the output is encoded a piece at a time).
TEST(CliBadInput, RosterRecordsEndCleanlyWithBoundedMemory) {
    struct RosterCase {
        const char* name;
        std::function<fs::path(const fs::path& dir)> make;
        int exitCode;
        std::function<void(const fs::path& out)> expectOut;
        long peakLimitMegabytes;
    };
    // The quote opens a field on line 2, a line of 100 MB: the record ends
    // with that line, and the line after it is read as a record of its own.
    const std::string overlong =
        "\";;;;a quoted field opened on line 2 is still open after 1 MiB, on line 2: the record ends there and "
        "reading goes on after that line\n;;\n";
    const std::vector<RosterCase> cases = {
        {"100 MB name in a Windows-1254 ';' roster",
         [](const fs::path& d) { return WriteHuge(d / "in", "\xDD", 'x', kHugeLine, ";0;0;0\r\n"); }, 0,
         [](const fs::path& out) {
             const std::uintmax_t size = fs::file_size(out);
             ASSERT_EQ(size, 1 + kHugeLine + 6 + 21 + 2);
             EXPECT_EQ(ReadAt(out, 0, 4), "\xDDxxx");
             EXPECT_EQ(ReadAt(out, size - 30, 30), "x;0;0;0;15,520;-0,960;7,813;\r\n");
         },
         576},
        {"100 MB quoted field that never closes, separators and line breaks inside",
         [](const fs::path& d) { return WriteHuge(d / "in", "a;0;0;0\n\"", ';', kHugeLine, "\n;;\n"); }, 1,
         [overlong](const fs::path& out) {
             const std::uintmax_t size = fs::file_size(out);
             // The field comes back quoted, the whole of its line in it.
             ASSERT_EQ(size, 29 + 1 + kHugeLine + overlong.size());
             EXPECT_EQ(ReadAt(out, 0, 30), "a;0;0;0;15,520;-0,960;7,813;\n\"");
             EXPECT_EQ(ReadAt(out, size - overlong.size() - 1, overlong.size() + 1), ";" + overlong);
         },
         576},
        {"a megabyte of binary garbage", [](const fs::path& d) { return Write(d / "in", Garbage()); }, 1, Nothing(),
         64},
    };
    for (const RosterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TemporaryDirectory scratch("tavlora-hardening");
        const fs::path input = c.make(scratch.Path());
        const ChildRun run =
            RunCli(scratch.Path(), {"--decimal-mark", ",", "--batch", input.string()}, fs::path(), Stdout::File);
        EXPECT_EQ(run.signal, 0) << "killed by signal " << run.signal << "; stderr: " << run.err;
        EXPECT_EQ(run.exitCode, c.exitCode) << "stderr: " << run.err;
        EXPECT_EQ(run.err, "");
        c.expectOut(run.out);
        std::printf("[ peak     ] roster: %-52s %7ld KB\n", c.name, run.peakKilobytes);
#ifndef TAVLORA_SANITIZED
        EXPECT_LE(run.peakKilobytes, c.peakLimitMegabytes * 1024) << "peak resident memory";
#endif
    }
}

}  // namespace
