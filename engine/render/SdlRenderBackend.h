#pragma once
// Draws frames with an SDL_Renderer. Every world and screen shape goes through
// SDL_RenderGeometry. Pictures come from SdlPictures, their pixels loaded only when something
// is drawn with them. Texts are rendered through the font chain (TextRasterizer: DejaVu Sans Bold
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
#include "engine/render/GlLayerBlit.h"
#include "engine/render/LayerStore.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlPictures.h"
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
    void windowExposed() override { mustDraw_ = true; }
    void targetsLost() override {
        layer_.invalidate();
        mustDraw_ = true;
    }

    // Keeps rasterised pictures ("Pictures", see RasterCache) and pictures of the first frames'
    // static layers ("Frames", see LayerStore) in `folder` across runs; none by default.
    void setCacheFolder(const std::filesystem::path& folder);

    // Primary font of the chain texts are drawn with; DejaVu Sans Bold by default.
    void setFontPath(const std::filesystem::path& ttf) { FontChain::setPrimary(ttf); }

    // Texture pixels an item needs so one texel lands on about one screen pixel: the lengths
    // of the uv -> pixel map's columns, largest over the item's triangles.
    static Vec2 texelsNeeded(const std::vector<Vec2>& pixelPositions, const std::vector<Vec2>& uvs,
                             const std::vector<int>& indices);

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t identity = 0;
        int w = 0, h = 0;
        long lastUsed = 0;
    };
    // One draw call's worth of geometry in window pixels, before batching.
    struct Command {
        std::uint64_t textureKey = 0;  // identity of what it is drawn with; 0: a plain fill
        TextureId picture = 0;         // the picture it shows, its pixels loaded when drawn
        SDL_Texture* text = nullptr;   // or the text it shows
        bool blend = true;
        int clip = -1;  // index into clips_; -1: the whole window
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        CommandInfo info;
        PixelBox cover;  // pixels it paints fully opaque (empty when none)
    };
    // What a command is drawn with, as addCommand needs it.
    struct Source {
        std::uint64_t key = 0;
        bool opaque = false;
        TextureId picture = 0;
        SDL_Texture* text = nullptr;
        PixelShape shape;
    };

    TextTexture* textTexture(const std::string& text, int pixelSize);
    void evictTexts();

    // Resolving a frame into commands.
    void addWorldItem(const DrawItem& item, const ViewMapping& mapping, float windowHeight, int clip);
    void addScreenShape(const DrawItem& item, int clip);
    void addText(const TextItem& text, int clip);
    void addFill(const PixelBox& box, Color color, int clip);
    void addCommand(const Source& source, int clip, std::size_t firstVertex);
    void dropHidden();
    // For the commands of one pass, in order: the part of each that later ones of the pass
    // leave seen, where they paint opaque pixels across a whole edge of it (see HiddenParts),
    // into seen_. Hashes and boxes stay those of the whole commands: what is drawn looks the
    // same.
    void cutHidden(const std::vector<std::size_t>& order);
    // The pixels a command paints opaque, as far as cutHidden() can tell; empty when none.
    PixelBox opaquePart(const Command& c) const;
    // The box of the rows of a command's picture that show something; its whole box when not known.
    PixelBox shownPart(const Command& c) const;
    // Whether a command is an upright quad of a picture: four vertices on the corners of
    // `box`, each row sampling one row of the texture, v = `vTop` at the top, `vBottom` at the bottom.
    bool uprightQuad(const Command& c, PixelBox& box, float& vTop, float& vBottom) const;
    std::uint64_t hashOf(const Command& c) const;
    // Sending commands to the renderer, batched.
    // Draws the commands in `order`; with `limit`, only their pixels inside it.
    void submit(const std::vector<std::size_t>& order, const PixelBox* limit = nullptr);
    // Brings the static layer's picture up to date and copies it into the window; false when
    // there is no picture to copy.
    bool copyStaticLayer(int w, int h, const StaticLayer::Plan& plan, const std::vector<std::size_t>& layerOrder);
    // The picture of the static layer at w x h, made (empty) when there is none of that size.
    bool layerPicture(int w, int h);
    // A kept picture of this frame's layer from an earlier run, loaded into the picture.
    std::optional<StaticLayer::Plan> keptLayer(const std::vector<CommandInfo>& infos, int w, int h);
    // Keeps the layer just drawn whole for the next run.
    void keepLayer(int w, int h);
    // Draws the resolved frame: through the static layer, then what lies outside it.
    void drawResolved(const std::vector<CommandInfo>& infos, Vec2 windowPixels);

    SDL_Renderer* renderer_;
    const TextFunctions* ttf_ = nullptr;  // null when SDL2_ttf cannot be loaded
    SdlPictures pictures_;
    std::unique_ptr<TextRasterizer> textRaster_;
    std::unordered_map<std::string, TextTexture> texts_;
    bool ttfReady_ = false;

    // The frame being drawn.
    std::vector<Command> commands_;
    std::vector<::SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<PixelBox> clips_;
    // Batching scratch space.
    // Per command of the pass being submitted that is partly hidden: the pixels left to draw
    // (empty: none).
    // A part of it or several (see HiddenParts::shownPieces).
    std::unordered_map<std::size_t, std::vector<PixelBox>> seen_;
    std::vector<::SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;

    StaticLayer layer_;
    // A frame the same as the one shown is neither drawn nor presented: the window still
    // shows it.
    std::uint64_t shownKey_ = 0;
    bool cutTransparentEdges_ = false;  // see QuadTrim
    bool cutHiddenParts_ = true;        // see HiddenParts
    bool mustDraw_ = true;
    bool skipped_ = false;
    SDL_Texture* layerTexture_ = nullptr;
    std::unique_ptr<GlLayerBlit> layerBlit_;  // puts that picture on the window, where it pays
    int layerW_ = 0, layerH_ = 0;
    std::optional<LayerStore> layerStore_;
    int keptLookedW_ = 0, keptLookedH_ = 0;  // window size kept layers were last looked for at
    long lastKept_ = -1000;                  // frame a layer was last kept at
    int keptThisRun_ = 0;
};

}  // namespace engine
