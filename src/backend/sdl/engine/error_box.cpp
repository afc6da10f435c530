// The standard error box through SDL's message box. On X11, SDL shows the box
// from a child process of its own; that child is made to die with the game
// and to hold none of the game's files and pipes, so that a game killed
// while the box is up leaves nothing behind.
#include "engine/error_box.h"

#include <SDL_messagebox.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The descriptors open when the box was asked for: the game's, which the
// box's child closes. Descriptors SDL opens for the box come later.
std::array<int, 1024> held{};
std::size_t held_count = 0;
volatile bool box_asked = false;
pid_t game = 0;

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
    prctl(PR_SET_PDEATHSIG, SIGKILL);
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

} // namespace

void show_error_box(const std::string& title, const std::string& message) {
    static const bool watched = pthread_atfork(nullptr, nullptr, in_box_child) == 0;
    const std::string text = error_box_text(message);
    if (watched) {
        game = getpid();
        note_held_descriptors();
        box_asked = true;
    }
    const int shown =
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
    box_asked = false;
    if (shown != 0) {
        std::fprintf(stderr, "error: %s\n", text.c_str());
    }
}
