#pragma once
// Draws frames with an SDL_Renderer. Every world and screen shape goes through
// SDL_RenderGeometry. Pictures are loaded by resource name on first use: an SVG is rasterised
// at the pixel size the screen needs for it and rasterised again only when a clearly larger
// size is needed (so zooming in stays sharp without re-rasterising every frame); a PNG is
// loaded once. Texts are rendered with DejaVu Sans Bold and cached per text and pixel size.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/ViewMapping.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlRenderBackend : public RenderBackend {
public:
    // Draws into `renderer`, which stays owned by the caller and must outlive this backend.
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    void drawFrame(const DrawList& list, Vec2 windowPixels) override;
    void present() override;
    bool saveScreenshot(const std::filesystem::path& file) override;
    Vec2 measureText(const std::string& text, float pixelSize) override;

    // Font used for texts; DejaVu Sans Bold from the system fonts by default.
    void setFontPath(const std::filesystem::path& ttf) { fontPath_ = ttf; }

    // True when a picture rasterised at `have` pixels should be rasterised again to show it
    // at `need` pixels: only for a clearly larger need, so small zoom changes reuse it.
    static bool wantsLargerRaster(Vec2 have, Vec2 need);
    // Texture pixels an item needs so one texel lands on about one screen pixel: the lengths
    // of the uv -> pixel map's columns, largest over the item's triangles.
    static Vec2 texelsNeeded(const std::vector<Vec2>& pixelPositions, const std::vector<Vec2>& uvs,
                             const std::vector<int>& indices);

private:
    struct Picture {
        std::string name;
        SDL_Texture* texture = nullptr;
        Vec2 size;            // rasterised pixels
        bool vector = false;  // SVG: may be rasterised again larger
        bool failed = false;
        std::string svgText;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastUsed = 0;
    };
    SDL_Texture* pictureFor(TextureId id, Vec2 need);
    TTF_Font* font(int pixelSize);
    TextTexture* textTexture(const std::string& text, int pixelSize);
    void drawItem(const DrawItem& item, const ViewMapping* mapping, float windowHeight);
    void drawText(const TextItem& text);
    void evictTexts();

    SDL_Renderer* renderer_;
    std::filesystem::path fontPath_;
    std::unordered_map<TextureId, Picture> pictures_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextTexture> texts_;
    bool ttfReady_ = false;
    bool fontFailed_ = false;
};

}  // namespace engine
