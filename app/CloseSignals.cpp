/*
 * Turns SIGINT and SIGTERM into one flag that the run loops poll; signals that arrive between two
 * calls of take merge into one.
 */
#include "app/CloseSignals.h"

#include <csignal>

namespace canopy {

namespace {

// A type that standard C++ lets a signal handler write.
volatile std::sig_atomic_t received = 0;

extern "C" void noteSignal(int) { received = 1; }

}  // namespace

void CloseSignals::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool CloseSignals::take() {
    if (!received) return false;
    received = 0;
    return true;
}

}  // namespace canopy
