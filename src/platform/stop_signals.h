// SIGTERM and SIGINT for the headless run: caught and noted, so that the run
// finishes the line it writes, completes its outputs and exits 128 + signal.
#pragma once

// Installs the handlers (interrupted system calls restart).
void catch_stop_signals();
// The stop signal that came, or 0.
int stop_signal();
