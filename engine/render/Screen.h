#pragma once
// The window's drawable size in pixels. Headless runs keep the default 1280x720.
namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void setSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static bool fullScreen() { return fullScreen_; }
    static void setFullScreenFlag(bool f) { fullScreen_ = f; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool fullScreen_ = false;
};

}  // namespace engine
