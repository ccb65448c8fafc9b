#include "web/FrameLoop.h"

#include <emscripten.h>

#include <cstdlib>

namespace web {

namespace {

std::function<bool()> frame_;
std::function<void()> ended_;

// Tell the page the first frame is drawn and the run is over (web/page/page.js; the tests and
// the benchmark wait for them).
EM_JS(void, canopy_first_frame, (), {
    if (Module["canopyFirstFrame"]) Module["canopyFirstFrame"]();
});
EM_JS(void, canopy_run_ended, (), {
    if (Module["canopyEnded"]) Module["canopyEnded"]();
});

bool drawn_ = false;

void step() {
    if (frame_()) {
        if (!drawn_) canopy_first_frame();
        drawn_ = true;
        return;
    }
    emscripten_cancel_main_loop();
    if (ended_) ended_();
    canopy_run_ended();
}

}  // namespace

void FrameLoop::run(std::function<bool()> frame, std::function<void()> ended) {
    frame_ = std::move(frame);
    ended_ = std::move(ended);
    // 0: at the display's rate (requestAnimationFrame); true: unwind instead of returning.
    emscripten_set_main_loop(step, 0, true);
    std::abort();  // not reached
}

}  // namespace web
