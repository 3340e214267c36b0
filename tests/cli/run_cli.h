// Runs the built tavlora-cli as a child process: arguments as given, standard
// input from a text, standard output and error captured (or standard output
// sent somewhere that cannot be written), the environment set by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "scratch_files.h"

#ifndef TAVLORA_CLI_PATH
#error "the build passes the path of tavlora-cli"
#endif

namespace clitest {

enum class StdoutTo { Capture, DevFull, Closed };

struct RunOptions {
    std::string input;              // standard input
    bool inputThroughPipe = false;  // a pipe, which cannot be read twice, instead of a file
    StdoutTo stdoutTo = StdoutTo::Capture;
    std::vector<std::string> environment = {"LC_ALL=C"};
};

struct RunResult {
    int exitCode = -1;  // -signal when killed by a signal
    std::string out;
    std::string err;
};

// A directory of its own for one test program's files, removed at exit.
inline const std::filesystem::path& ScratchDirectory() {
    static const testsupport::TemporaryDirectory kDir("tavlora-cli-test");
    return kDir.Path();
}

using testsupport::ReadFile;
using testsupport::WriteFile;

// The lines of a program's output, each without its LF. Output whose last
// line has no LF fails the test that splits it.
inline std::vector<std::string> OutputLines(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t lf; (lf = out.find('\n', start)) != std::string::npos; start = lf + 1) {
        lines.push_back(out.substr(start, lf - start));
    }
    EXPECT_EQ(start, out.size()) << "the output does not end with a line break";
    return lines;
}

inline RunResult RunCli(const std::vector<std::string>& args, const RunOptions& options = {}) {
    const std::filesystem::path& dir = ScratchDirectory();
    testsupport::ChildOptions child;
    child.stdinFile = dir / "stdin";
    child.stdoutFile = dir / "stdout";
    child.stderrFile = dir / "stderr";
    child.environment = options.environment;
    if (options.inputThroughPipe) {
        child.stdinPipe = options.input;
    } else {
        WriteFile(child.stdinFile, options.input);
    }
    switch (options.stdoutTo) {
        case StdoutTo::Capture: child.stdoutTo = testsupport::StdoutTo::File; break;
        case StdoutTo::DevFull: child.stdoutTo = testsupport::StdoutTo::DevFull; break;
        case StdoutTo::Closed: child.stdoutTo = testsupport::StdoutTo::Closed; break;
    }
    const testsupport::ChildExit exit = testsupport::RunChild(TAVLORA_CLI_PATH, args, child);

    RunResult result;
    result.exitCode = exit.signal != 0 ? -exit.signal : exit.exitCode;
    if (options.stdoutTo == StdoutTo::Capture) result.out = ReadFile(child.stdoutFile);
    result.err = ReadFile(child.stderrFile);
    return result;
}

}  // namespace clitest
