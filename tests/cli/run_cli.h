// Runs the built tavlora-cli as a child process: arguments as given, standard
// input from a text, standard output and error captured (or standard output
// sent somewhere that cannot be written), the environment set by the test.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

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
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavlora-cli-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return std::filesystem::path(pattern);
    }();
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    } cleanup;
    return dir;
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
    const std::filesystem::path in = dir / "stdin", out = dir / "stdout", err = dir / "stderr";
    WriteFile(in, options.input);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (options.inputThroughPipe) {
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    }
    switch (options.stdoutTo) {
        case StdoutTo::Capture:
            posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            break;
        case StdoutTo::DevFull: posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0); break;
        case StdoutTo::Closed: posix_spawn_file_actions_addclose(&actions, 1); break;
    }
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> argvStrings = {TAVLORA_CLI_PATH};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = options.environment;
    std::vector<char*> envp;
    for (std::string& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + std::string(TAVLORA_CLI_PATH));
    if (options.inputThroughPipe) {
        // The child's output goes to files, so it never waits for this
        // process: the whole input can be written before waiting. A child
        // that stops reading early must not end the test with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        close(pipeEnds[0]);
        for (std::size_t at = 0; at < options.input.size();) {
            const ssize_t n = write(pipeEnds[1], options.input.data() + at, options.input.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        close(pipeEnds[1]);
    }
    int status = 0;
    waitpid(pid, &status, 0);

    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    if (options.stdoutTo == StdoutTo::Capture) result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

}  // namespace clitest
