// The whole process's start-up, from exec: runs a program a number of times
// and prints the median and the fastest, in milliseconds. The time ends when
// the program exits, or at the moment it prints as "presented NS" (steady
// clock nanoseconds, the clock this launcher reads too), which
// towngame_first_frame does at its first presented frame.
// Usage: towngame_startup_time RUNS PROGRAM [ARGS...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: towngame_startup_time RUNS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        int out[2];
        if (pipe(out) != 0) {
            std::perror("towngame_startup_time: pipe");
            return 1;
        }
        const long long start = now_ns();
        const pid_t child = fork();
        if (child < 0) {
            std::perror("towngame_startup_time: fork");
            return 1;
        }
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execvp(argv[2], argv + 2);
            std::perror("towngame_startup_time: cannot run the program");
            _exit(127);
        }
        close(out[1]);
        std::string printed;
        char buffer[256];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
            printed.append(buffer, static_cast<std::size_t>(n));
        }
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        long long end = now_ns();
        if (const std::size_t at = printed.find("presented "); at != std::string::npos) {
            end = std::atoll(printed.c_str() + at + 10);
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "towngame_startup_time: %s ended with status %d\n", argv[2],
                         status);
            return 1;
        }
        ms.push_back(static_cast<double>(end - start) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("median %.1f ms, fastest %.1f ms (%d runs)\n", ms[ms.size() / 2], ms.front(), runs);
    return 0;
}
