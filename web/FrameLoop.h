#pragma once
// In the browser the window loop is stepped by the page, one frame per animation frame,
// instead of looping in place. run() hands the frame over and does not return; the caller's
// stack stays as it is while the frames run, so what the frame refers to lives on. Once a
// frame answers false the stepping stops and `ended` runs; the canvas keeps the last frame.
// The page hears of the first frame and of the end (web/page/page.js).
#include <functional>

namespace web {

class FrameLoop {
public:
    [[noreturn]] static void run(std::function<bool()> frame, std::function<void()> ended);
};

}  // namespace web
