// Runs the built tavlora-cli as a child process: arguments as given, standard
// input from a text, standard output and error captured (or standard output
// sent somewhere that cannot be written), the environment set by the test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"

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
    static const std::filesystem::path kDir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavlora-cli-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return std::filesystem::path(pattern);
    }();
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove_all(kDir, ignored);
        }
    } kCleanup;
    return kDir;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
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
