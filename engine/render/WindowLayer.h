#pragma once
// Something drawn over the game's frame in the window, such as an editor's panels. It sees
// each window event before the game's input does and may keep it, acts once per frame before
// the game's frame runs, and draws after the game has drawn.
union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class WindowLayer {
public:
    virtual ~WindowLayer() = default;
    virtual void open(SDL_Window* window, SDL_Renderer* renderer) = 0;
    // True when the layer keeps the event from the game.
    virtual bool handleEvent(const SDL_Event& event) = 0;
    virtual void beforeFrame() = 0;
    // Whether draw() will draw this frame: the frame under it is then drawn and shown even
    // when the game's own picture did not change.
    virtual bool drawsThisFrame() const = 0;
    virtual void draw() = 0;
    // Before the renderer goes.
    virtual void close() = 0;
};

}  // namespace engine
