#pragma once
// Draws frames with an SDL_Renderer. Every world and screen shape goes through
// SDL_RenderGeometry. Pictures are loaded by resource name on first use: an SVG is rasterised
// at the pixel size the screen needs for it and rasterised again only when a clearly larger
// size is needed (so zooming in stays sharp without re-rasterising every frame); a PNG is
// loaded once. Texts are rendered through the font chain (TextRasterizer: DejaVu Sans Bold
// with the Noto fonts for other scripts) and cached per text and pixel size for as long as
// they are drawn.
//
// A frame is first resolved into draw commands in window pixels (letterbox clear, each
// camera's clear and world items, then the screen items). Commands hidden under a later
// opaque rectangle are dropped; what stayed the same since the last frame is drawn from a
// picture of the window (see StaticLayer); consecutive commands with the same texture, blend
// and clip go to the renderer as one geometry call.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontChain.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/StaticLayer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/ViewMapping.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

struct ImageFunctions;
struct TextFunctions;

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
    // Render targets were lost (a device reset): the static layer is drawn anew.
    void targetsLost() { layer_.invalidate(); }

    // Keeps rasterised pictures in `folder` across runs (see RasterCache); none by default.
    void setRasterCacheFolder(const std::filesystem::path& folder) { cache_.emplace(folder); }

    // Primary font of the chain texts are drawn with; DejaVu Sans Bold by default.
    void setFontPath(const std::filesystem::path& ttf) { FontChain::setPrimary(ttf); }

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
        std::uint64_t serial = 0;  // changes with every new raster
        Vec2 size;                 // rasterised pixels
        bool vector = false;       // SVG: may be rasterised again larger
        bool opaque = false;       // every pixel fully opaque
        bool failed = false;
        std::string svgText;
        std::uint64_t sourceHash = 0;  // of svgText and the rasteriser's version
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0;
        int w = 0, h = 0;
        long lastUsed = 0;
    };
    // One draw call's worth of geometry in window pixels, before batching.
    struct Command {
        SDL_Texture* texture = nullptr;
        bool blend = true;
        int clip = -1;  // index into clips_; -1: the whole window
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        CommandInfo info;
        PixelBox cover;  // pixels it paints fully opaque (empty when none)
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0;
        bool opaque = false;
    };

    Texture pictureFor(TextureId id, Vec2 need);
    // A texture of `surface`; `opaque` when already known, else found from its pixels.
    Texture adopt(SDL_Surface* surface, std::optional<bool> opaque = std::nullopt);
    SDL_Surface* rasterise(Picture& pic, int w, int h, bool& opaque);
    TextTexture* textTexture(const std::string& text, int pixelSize);
    void evictTexts();

    // Resolving a frame into commands.
    void addWorldItem(const DrawItem& item, const ViewMapping& mapping, float windowHeight, int clip);
    void addScreenShape(const DrawItem& item);
    void addText(const TextItem& text);
    void addFill(const PixelBox& box, Color color, int clip);
    void addCommand(Texture texture, int clip, std::size_t firstVertex);
    void dropHidden();
    // Sending commands to the renderer, batched.
    // Draws the commands in `order`; with `limit`, only their pixels inside it.
    void submit(const std::vector<std::size_t>& order, const PixelBox* limit = nullptr);
    // Brings the static layer's picture up to date and copies it into the window; false when
    // there is no picture to copy.
    bool copyStaticLayer(int w, int h, const StaticLayer::Plan& plan, const std::vector<std::size_t>& layerOrder);

    SDL_Renderer* renderer_;
    const ImageFunctions* img_ = nullptr;  // null when SDL2_image cannot be loaded
    const TextFunctions* ttf_ = nullptr;   // null when SDL2_ttf cannot be loaded
    std::unordered_map<TextureId, Picture> pictures_;
    std::unique_ptr<TextRasterizer> textRaster_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::uint64_t nextSerial_ = 1;
    bool ttfReady_ = false;

    // The frame being drawn.
    std::vector<Command> commands_;
    std::vector<::SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<PixelBox> clips_;
    // Batching scratch space.
    std::vector<::SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;

    std::optional<RasterCache> cache_;
    StaticLayer layer_;
    SDL_Texture* layerTexture_ = nullptr;
    int layerW_ = 0, layerH_ = 0;
};

}  // namespace engine
