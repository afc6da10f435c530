// The standard error box through SDL's message box. On X11, SDL shows the box
// from a child process of its own; that child is made to die with the game
// and to hold none of the game's files and pipes, so that a game killed
// while the box is up leaves nothing behind. TERM and INT while the box is up
// close it and then act as they would have without it (the window quits).
#include "engine/error_box.h"

#include <SDL_messagebox.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr const char* BoxProcessName = "error box";

// The descriptors open when the box was asked for: the game's, which the
// box's child closes. Descriptors SDL opens for the box come later.
std::array<int, 1024> held{};
std::size_t held_count = 0;
volatile bool box_asked = false;
pid_t game = 0;
// The box's child tells its process id through this pipe, made for each box,
// so that a stop signal can end it.
int child_pipe[2] = {-1, -1};
volatile sig_atomic_t box_child = 0;
volatile sig_atomic_t stop_came = 0;

void close_box_on_stop(int sig) {
    stop_came = sig;
    if (box_child > 0) {
        kill(box_child, SIGKILL);
    }
}

void close_child_pipe() {
    for (int& fd : child_pipe) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
}

// Runs in the game after the box's fork: takes the child's id, and ends the
// child at once when a stop signal came before. With the game's end of the
// pipe closed first, a child that dies before it writes ends the read.
void after_box_fork() {
    if (!box_asked || child_pipe[0] < 0) {
        return;
    }
    close(child_pipe[1]);
    child_pipe[1] = -1;
    pid_t child = 0;
    // A stop signal may come while the box's child is still starting.
    ssize_t got = 0;
    do {
        got = read(child_pipe[0], &child, sizeof child);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof child)) {
        box_child = child;
        if (stop_came != 0) {
            kill(child, SIGKILL);
        }
    }
    close_child_pipe();
}

void note_held_descriptors() {
    held_count = 0;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) {
        return;
    }
    const int own = dirfd(dir);
    while (const dirent* e = readdir(dir)) {
        const int fd = std::atoi(e->d_name);
        if (e->d_name[0] >= '0' && e->d_name[0] <= '9' && fd != own && held_count < held.size()) {
            held[held_count++] = fd;
        }
    }
    closedir(dir);
}

// Runs in every child forked while the box is asked for; only
// async-signal-safe calls.
void in_box_child() {
    if (!box_asked) {
        return;
    }
    if (child_pipe[1] >= 0) {
        const pid_t self = getpid();
        if (write(child_pipe[1], &self, sizeof self) < 0) {
            _exit(1);
        }
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Named, so that the box's process can be told from the game's own.
    prctl(PR_SET_NAME, BoxProcessName);
    if (getppid() != game) {
        _exit(1);
    }
    const int null = open("/dev/null", O_RDWR);
    for (std::size_t i = 0; i < held_count; ++i) {
        if (held[i] > 2 && held[i] != null) {
            close(held[i]);
        }
    }
    if (null >= 0) {
        for (int fd = 0; fd <= 2; ++fd) {
            dup2(null, fd);
        }
        if (null > 2) {
            close(null);
        }
    }
}

// The pipe for the next box's child; none when it cannot be made.
void open_child_pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) == 0) {
        child_pipe[0] = fds[0];
        child_pipe[1] = fds[1];
    }
}

// Handlers of TERM and INT that close the box, in place for as long as it
// is up; the ones before come back when it has gone, and a signal that came
// meanwhile is raised again for them.
class StopClosesTheBox {
  public:
    StopClosesTheBox() {
        struct sigaction closing {};
        closing.sa_handler = close_box_on_stop;
        sigemptyset(&closing.sa_mask);
        sigaction(SIGTERM, &closing, &term_);
        sigaction(SIGINT, &closing, &int_);
    }
    ~StopClosesTheBox() {
        sigaction(SIGTERM, &term_, nullptr);
        sigaction(SIGINT, &int_, nullptr);
        box_child = 0;
        if (stop_came != 0) {
            raise(stop_came);
        }
    }
    StopClosesTheBox(const StopClosesTheBox&) = delete;
    StopClosesTheBox& operator=(const StopClosesTheBox&) = delete;

  private:
    struct sigaction term_ {};
    struct sigaction int_ {};
};

} // namespace

void show_error_box(const std::string& title, const std::string& message) {
    static const bool watched = pthread_atfork(nullptr, after_box_fork, in_box_child) == 0;
    const std::string text = error_box_text(message);
    // Once a stop signal has closed a box, the game is ending: no box holds
    // it up again.
    if (stop_came != 0) {
        std::fprintf(stderr, "error: %s\n", text.c_str());
        return;
    }
    int shown = -1;
    {
        const StopClosesTheBox closing;
        if (watched) {
            game = getpid();
            open_child_pipe();
            note_held_descriptors();
            box_asked = true;
        }
        shown =
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
        box_asked = false;
        close_child_pipe();
    }
    if (shown != 0) {
        std::fprintf(stderr, "error: %s\n", text.c_str());
    }
}
