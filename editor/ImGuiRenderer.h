#pragma once
// Draws Dear ImGui's frame with an SDL_Renderer: every command list goes through
// SDL_RenderGeometryRaw with ImGui's own vertex layout, clipped to each command's rectangle.
// The font atlas is one texture made here.
struct SDL_Renderer;
struct SDL_Texture;
struct ImDrawData;

namespace canopy::editor {

class ImGuiRenderer {
public:
    explicit ImGuiRenderer(SDL_Renderer* renderer);
    ~ImGuiRenderer();
    ImGuiRenderer(const ImGuiRenderer&) = delete;
    ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

    // Makes the font texture from ImGui's atlas (after the fonts are added).
    bool makeFontTexture();
    // Draws over what the renderer holds; the renderer's viewport, clip and scale are kept.
    void render(const ImDrawData& data);

private:
    SDL_Renderer* renderer_;
    SDL_Texture* font_ = nullptr;
};

}  // namespace canopy::editor
