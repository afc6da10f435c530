// Runs a command and prints its peak resident memory in KiB (ru_maxrss of
// the child), so a headless run's memory can be compared at two lengths.
// Usage: towngame_peak_rss PROGRAM [ARGS...]
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: towngame_peak_rss PROGRAM [ARGS...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("towngame_peak_rss: fork");
        return 1;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("towngame_peak_rss: cannot run the program");
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) {
        std::perror("towngame_peak_rss: wait4");
        return 1;
    }
    std::printf("%ld\n", usage.ru_maxrss);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "towngame_peak_rss: %s ended with status %d\n", argv[1], status);
        return 1;
    }
    return 0;
}
