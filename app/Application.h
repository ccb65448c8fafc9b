#pragma once
namespace engine {
class WindowLayer;
}

namespace canopy {
class Application {
public:
    static int run(int argc, char** argv);
    // Drawn over the game in windowed runs (the map tool's panels); none by default.
    static void setWindowLayer(engine::WindowLayer* layer) { layer_ = layer; }
    static engine::WindowLayer* windowLayer() { return layer_; }

private:
    static inline engine::WindowLayer* layer_ = nullptr;
};
}  // namespace canopy
