// The stop signals' flag, and their handling kept and put back.
#include "platform/stop_signals.h"

#include <csignal>
#include <unistd.h>

namespace {

// Signal handlers record the last stop signal here for stop_signal() to report, 0 meaning none so
// far; nothing sets it back. SIGHUP is either recorded likewise or turned into SIGTERM, whichever
// setup function ran last.
volatile std::sig_atomic_t caught = 0;

void note(int signal) {
    caught = signal;
}

// Sends a real SIGTERM, so whatever handling SIGTERM has at that moment decides what happens.
void terminate_instead(int) {
    ::kill(::getpid(), SIGTERM);
}

} // namespace

void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = note;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // The terminal closed: the run ends as it would at TERM.
    sigaction(SIGHUP, &action, nullptr);
}

void hang_up_as_terminate() {
    struct sigaction action {};
    action.sa_handler = terminate_instead;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

int stop_signal() {
    return caught;
}

struct StopSignalHandling::Saved {
    struct sigaction interrupt {};
    struct sigaction terminate {};
};

// A null new action only queries the current one. Construct this before the handling to be undone
// is installed; destruction restores nothing, only put_back() does.
StopSignalHandling::StopSignalHandling() : saved_(std::make_unique<Saved>()) {
    sigaction(SIGINT, nullptr, &saved_->interrupt);
    sigaction(SIGTERM, nullptr, &saved_->terminate);
}

StopSignalHandling::~StopSignalHandling() = default;

void StopSignalHandling::put_back() const {
    sigaction(SIGINT, &saved_->interrupt, nullptr);
    sigaction(SIGTERM, &saved_->terminate, nullptr);
}
