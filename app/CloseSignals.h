#pragma once
// SIGINT (Ctrl+C) and SIGTERM ask the game to close in order, like the window's close button:
// the handlers only note the signal, and the run loops pass it on between frames.
namespace canopy {

class CloseSignals {
public:
    // Installs the handlers (once per process).
    static void install();
    // True once for each signal received since the last call.
    static bool take();
};

}  // namespace canopy
