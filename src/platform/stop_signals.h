// SIGTERM and SIGINT: for the headless run caught and noted (with SIGHUP, a
// closed terminal), so that the run finishes the line it writes, completes
// its outputs and exits 128 + signal;
// for the window, their handling kept and put back around the libraries
// that install their own.
#pragma once

#include <memory>

// Installs the handlers (interrupted system calls restart).
void catch_stop_signals();
// The stop signal that came, or 0.
int stop_signal();

// For the window, whose library turns SIGTERM into a quit: SIGHUP (a
// closed terminal) is sent on as SIGTERM, so that it ends the run as TERM
// does and its outputs are completed.
void hang_up_as_terminate();

// How SIGINT and SIGTERM are handled, as it stood when this was made.
class StopSignalHandling {
  public:
    StopSignalHandling();
    ~StopSignalHandling();
    StopSignalHandling(const StopSignalHandling&) = delete;
    StopSignalHandling& operator=(const StopSignalHandling&) = delete;

    // Makes that the handling again.
    void put_back() const;

  private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};
