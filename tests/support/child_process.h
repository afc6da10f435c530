// Test support: the game binary (or any program) as a child process with its
// standard output and error in one pipe, watched until it ends and its pipe
// closes, with a time limit and a resident-memory limit as safety nets, and
// its peak resident memory as the kernel counts it (wait4's ru_maxrss).
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace child_process {

struct Started {
    pid_t pid = -1;
    int output = -1;
};

// Starts `argv` in `dir`; `env` sets (or, without a value, unsets) variables
// first. Standard input is /dev/null unless `stdin_path` names a file.
inline Started
start(const std::vector<std::string>& argv, const std::filesystem::path& dir,
      const std::vector<std::pair<std::string, std::optional<std::string>>>& env = {}) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // A group of its own, so that what it starts is ended with it.
        setpgid(0, 0);
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        if (chdir(dir.c_str()) != 0) {
            _exit(126);
        }
        for (const auto& [name, value] : env) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    setpgid(pid, pid);
    close(fds[1]);
    return {pid, fds[0]};
}

struct Finished {
    // The process ended within the time (by itself, or killed by the memory
    // limit, which killed_by_limit tells).
    bool ended = false;
    // Its output pipe reached the end: nothing else holds it.
    bool output_closed = false;
    bool killed_by_limit = false;
    int exit_code = -1;
    int signal = 0;
    long peak_rss_kib = 0;
    std::string output;
};

// The first child process of `pid`, once it has one, within `timeout`; -1
// when none came.
inline pid_t first_child_of(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const std::string children =
        "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
    while (std::chrono::steady_clock::now() < deadline) {
        pid_t child = -1;
        if (std::ifstream(children) >> child) {
            return child;
        }
        poll(nullptr, 0, 20);
    }
    return -1;
}

// Whether `pid` is gone or a zombie that no longer runs.
inline bool stopped_running(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "State:") {
            std::string state;
            status >> state;
            return state == "Z" || state == "X";
        }
        status.ignore(1 << 20, '\n');
    }
    return true;
}

// The resident high-water mark of a running process, from the kernel.
inline long vm_hwm_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

// Reads the output until the process has ended and the pipe is closed, or
// `timeout` has passed (the process is then killed). A process whose
// resident memory passes `rss_limit_kib` (when above 0) is killed at once.
inline Finished finish(Started s, std::chrono::milliseconds timeout, long rss_limit_kib = 0,
                       const std::function<void(const std::string& output)>& on_output = {}) {
    Finished f;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool open = true;
    while (std::chrono::steady_clock::now() < deadline && (open || !f.ended)) {
        if (open) {
            pollfd p{s.output, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) {
                char buf[65536];
                const ssize_t n = read(s.output, buf, sizeof buf);
                if (n > 0) {
                    f.output.append(buf, static_cast<std::size_t>(n));
                    if (on_output) {
                        on_output(f.output);
                    }
                } else if (n == 0) {
                    open = false;
                }
            }
        } else {
            poll(nullptr, 0, 20);
        }
        if (!f.ended) {
            if (rss_limit_kib > 0 && vm_hwm_kib(s.pid) > rss_limit_kib) {
                kill(-s.pid, SIGKILL);
                f.killed_by_limit = true;
            }
            int status = 0;
            rusage usage{};
            if (wait4(s.pid, &status, WNOHANG, &usage) == s.pid) {
                f.ended = true;
                f.peak_rss_kib = usage.ru_maxrss;
                f.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                f.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            }
        }
    }
    f.output_closed = !open;
    if (!f.ended) {
        kill(-s.pid, SIGKILL);
        int status = 0;
        rusage usage{};
        if (wait4(s.pid, &status, 0, &usage) == s.pid) {
            f.peak_rss_kib = usage.ru_maxrss;
        }
    }
    close(s.output);
    return f;
}

} // namespace child_process
