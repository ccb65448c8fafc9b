#pragma once
// Dear ImGui over the game's window: its own context, the SDL2 platform backend from Debian's
// libimgui-dev, our SDL_Renderer drawing, DejaVu Sans at the screen's pixel density. A derived
// layer says when its interface is up and builds it each frame; while it is up, the clicks,
// wheel turns and keys ImGui wants stay away from the game.
#include <memory>
#include <vector>

#include "engine/render/WindowLayer.h"

namespace canopy::editor {

class ImGuiRenderer;

class ImGuiLayer : public engine::WindowLayer {
public:
    ImGuiLayer();
    ~ImGuiLayer() override;

    void open(SDL_Window* window, SDL_Renderer* renderer) override;
    bool handleEvent(const SDL_Event& event) override;
    void beforeFrame() override;
    bool drawsThisFrame() const override { return framed_ && renderer_; }
    void draw() override;
    void close() override;

protected:
    virtual bool shown() const = 0;
    virtual void buildInterface() = 0;
    // Window pixels per ImGui point (above 1 on high-density screens).
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    // A key went down since the last frame with exactly these of Ctrl, Shift and Alt held
    // (SDL scancode and KMOD_ bits); held keys repeat when `repeats`.
    bool keyPressed(int scancode, int modifiers = 0, bool repeats = false) const;

private:
    struct Key {
        int scancode, mod;
        bool repeat;
    };
    void start();

    std::vector<Key> keys_;
    std::unique_ptr<ImGuiRenderer> renderer_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    bool started_ = false;  // ImGui's context is up
    bool framed_ = false;   // a frame was built and waits to be drawn
    float pixelsPerPoint_ = 1;
};

}  // namespace canopy::editor
