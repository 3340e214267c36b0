// Runs a program as a child process for a test, as a shell would with
// redirections: standard input from a file or through a pipe fed with given
// bytes, standard output to a file, to /dev/full or closed, standard error to
// a file, and the environment given or this process's own. Reports how the
// child ended and its peak resident memory. POSIX only (posix_spawn, wait4);
// it reads no output back, which the callers do from the files they named.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

enum class StdoutTo { File, DevFull, Closed };

struct ChildOptions {
    std::filesystem::path stdinFile = "/dev/null";  // standard input, unless stdinPipe is given
    std::optional<std::string> stdinPipe;           // these bytes through a pipe, which cannot be read twice
    StdoutTo stdoutTo = StdoutTo::File;
    std::filesystem::path stdoutFile;  // where StdoutTo::File writes
    std::filesystem::path stderrFile;
    std::optional<std::vector<std::string>> environment;  // none: this process's environment
};

struct ChildExit {
    int exitCode = -1;       // when it exited
    int signal = 0;          // when a signal ended it
    long peakKilobytes = 0;  // maximum resident set (kilobytes on Linux)
};

// Runs `program` with `arguments` (argv[0] is the program's path) and waits
// for it to end.
inline ChildExit RunChild(const std::string& program, const std::vector<std::string>& arguments,
                          const ChildOptions& options) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (options.stdinPipe) {
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, options.stdinFile.c_str(), O_RDONLY, 0);
    }
    switch (options.stdoutTo) {
        case StdoutTo::File:
            posix_spawn_file_actions_addopen(&actions, 1, options.stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0600);
            break;
        case StdoutTo::DevFull: posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0); break;
        case StdoutTo::Closed: posix_spawn_file_actions_addclose(&actions, 1); break;
    }
    posix_spawn_file_actions_addopen(&actions, 2, options.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = options.environment.value_or(std::vector<std::string>());
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), options.environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        if (options.stdinPipe) {
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        }
        throw std::runtime_error("cannot start " + program);
    }
    if (options.stdinPipe) {
        // The child's output goes to files, so it never waits for this
        // process: the whole input can be written before waiting. A child
        // that stops reading early must not end the test with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        close(pipeEnds[0]);
        const std::string& input = *options.stdinPipe;
        for (std::size_t at = 0; at < input.size();) {
            const ssize_t n = write(pipeEnds[1], input.data() + at, input.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        close(pipeEnds[1]);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
    ChildExit exit;
    if (WIFEXITED(status)) exit.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) exit.signal = WTERMSIG(status);
    exit.peakKilobytes = usage.ru_maxrss;
    return exit;
}

}  // namespace testsupport
