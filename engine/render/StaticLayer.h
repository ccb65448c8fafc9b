#pragma once
// Decides which draw commands of a frame can come from a picture kept from earlier frames,
// and which parts of that picture must be drawn again.
//
// A command is static when an identical one (same texture contents, vertices, colours and
// clip, told by its hash) was drawn in the frames before. The static layer holds static
// commands that no changing command drawn before them may share a pixel with (their boxes
// overlap and, where a command's shape is known, a part of it that shows something):
// drawing the layer first and the changing commands on top, in their order, gives the same
// pixels as drawing everything in order. The layer's picture is kept up to date by drawing
// again only the boxes where the layer changed: a block that comes to rest, or starts to
// move, costs a redraw of its own box, not of the whole window, and commands that join on top
// of all the picture shows are drawn onto it. So a stage at rest, the world frozen behind a
// pop-up and a static background behind moving blocks each cost one copy of the picture per
// frame.
//
// A command joins the picture once it has stayed the same for two frames, unless the picture
// was drawn again where it lies within the last kJoinFrames frames: there it waits until it
// has stayed the same that long. So something that changes now and then (a slow animation, a
// flicker) is drawn directly instead of being drawn into the picture and out again, while a
// world that stops (a pop-up holding game time at 0) goes into the picture at once. A large
// command (a pop-up's dimming) waits only if it left the picture itself within that time.
//
// A small command that changes in every frame under commands that stay the same (an idle
// animation under a pop-up's dimming) would keep all above it out of the picture; it goes
// into the picture instead, its box drawn anew in each frame, which costs little more than
// the small command itself.
//
// Nothing here knows how pictures are drawn: the backend hands in each command's hash and
// pixel box and follows the plan.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

struct PixelBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    float area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
    bool overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool contains(const PixelBox& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
    PixelBox intersect(const PixelBox& o) const;
    PixelBox unite(const PixelBox& o) const;
};

// Where within its box a command may touch pixels, when that is known more finely than the
// box: a quad showing a picture with fully transparent parts, as the cells of a grid over the
// picture that show something, placed on the window by the quad's map from texture
// coordinates to pixels. A round glow's box reaches into its neighbours' boxes by its
// corners, where it shows nothing.
struct PixelShape {
    static constexpr int kGrid = 8;  // cells a side
    std::uint64_t cells = 0;         // bit row * kGrid + column set: that cell shows something
    float ox = 0, oy = 0;            // the pixel of texture coordinates (0, 0)
    float ux = 0, uy = 0;            // pixels per whole texture coordinate u
    float vx = 0, vy = 0;            // and per whole v
    bool known() const { return cells != 0; }
    // The shape of a quad: four vertices at `positions` with texture coordinates `uvs`, all
    // within 0..1 and mapped onto the positions by one affine map (a parallelogram), showing a
    // picture whose shown cells are `cells`. Not known when the quad is placed otherwise.
    static PixelShape ofQuad(const Vec2 (&positions)[4], const Vec2 (&uvs)[4], std::uint64_t cells);
    // The pixels the picture's cell may touch, a pixel wider for the renderer's rounding.
    PixelBox cell(int row, int column) const;
};

struct CommandInfo {
    std::uint64_t hash = 0;
    PixelBox box;       // pixels it may touch (already clipped)
    bool fill = false;  // an untextured fill: cheap to draw, not worth a picture on its own
    PixelShape shape;   // finer than the box, when known
};

// Whether two commands may touch a common pixel: their boxes overlap, and where shapes are
// known, some cells of them do.
bool mayShareAPixel(const CommandInfo& a, const CommandInfo& b);

class StaticLayer {
public:
    static constexpr int kJoinFrames = 30;
    // Commands joining the layer where they would change more than half the picture (a world
    // that stops behind a pop-up) go into it in this many bands over as many frames, so no
    // frame draws the layer anew whole on top of its own work.
    static constexpr int kJoinBands = 4;
    // Above this share of the window a command is large (see plan()).
    static constexpr float kLarge = 0.25f;
    // A changing command of at most this share of the window under others that stay the same
    // is drawn into the picture in each frame, up to this share of the window a frame.
    static constexpr float kChurn = 1.0f / 64;
    static constexpr float kChurnPerFrame = 1.0f / 16;
    static constexpr int kCell = 32;  // pixels a side of the cells redraws are remembered by
    // One command of the layer, as the picture shows it.
    struct Entry {
        std::uint64_t hash;
        PixelBox box;
    };
    struct Plan {
        bool useLayer = false;         // false: draw every command in order
        std::vector<bool> inLayer;     // per command: drawn from the picture
        std::vector<PixelBox> redraw;  // boxes of the picture to draw again from the layer's commands
        // Commands, in order, to draw onto the picture as it is (over all of it) before the
        // boxes are drawn again: they joined the layer on top of all it showed.
        std::vector<std::size_t> drawOnto;
        // While commands that joined the layer all over the window are drawn into the
        // picture a band a frame: below the bands drawn so far (`joiningBox`) the picture
        // still shows the layer without them, and they are drawn directly there, in order,
        // over the copy of the picture and before what lies outside the layer.
        std::vector<std::size_t> joining;
        PixelBox joiningBox;
    };

    // `window` is the picture's size. A layer of less than half a window of textured pixels
    // is not worth a copy of the whole window.
    Plan plan(const std::vector<CommandInfo>& frame, const PixelBox& window);
    // The picture was lost or changed size: it is drawn whole next time.
    void invalidate() {
        pictureValid_ = false;
        banding_ = false;
    }

    // With no picture yet: whether a picture kept from another run, showing `kept`, holds
    // exactly the layer of `frame` (its commands, in order, none under a command outside it).
    // If so the plan uses that picture as it is, and later frames go on from it.
    std::optional<Plan> adopt(const std::vector<CommandInfo>& frame, const std::vector<Entry>& kept);
    // What the picture shows; valid() when it shows a layer.
    const std::vector<Entry>& picture() const { return inPicture_; }
    bool valid() const { return pictureValid_; }

private:
    // With `skip`: only the boxes of what left, but for the commands in `skip`.
    std::vector<PixelBox> changedBoxes(const std::vector<Entry>& now,
                                       const std::unordered_set<std::uint64_t>* skip = nullptr) const;
    // Whether the picture was drawn again anywhere under `box` in the last kJoinFrames frames.
    bool redrawnLately(const PixelBox& box) const;
    void markRedrawn(const PixelBox& box);
    // Notes the commands of the picture that are not in the layer `now`; whether the command
    // `hash` left the picture in the last kJoinFrames frames.
    void noteLeaving(const std::vector<Entry>& now);
    bool leftLately(std::uint64_t hash) const;
    template <typename F>
    void forCells(const PixelBox& box, F f) const;

    // Per hash, for each copy in frame order: the frame from which it has been drawn
    // without a break.
    std::unordered_map<std::uint64_t, std::vector<long>> previous_;  // the last frame's commands
    long frame_ = 0;
    std::vector<Entry> inPicture_;  // the layer as the picture shows it
    bool pictureValid_ = false;
    // Joining in bands: the picture shows the layer `inPicture_` above `bandedTo_` and the
    // layer `beforeBands_` (all of it also in `inPicture_`, in the same order) below.
    bool banding_ = false;
    float bandedTo_ = 0;
    std::vector<Entry> beforeBands_;
    int columns_ = 0, rows_ = 0;
    std::vector<long> redrawnAt_;                     // per cell, row by row: frame of the last redraw there
    std::unordered_map<std::uint64_t, long> leftAt_;  // frame a command last left the picture
    std::unordered_set<std::uint64_t> churned_;       // commands that churned in the last frame
};

}  // namespace engine
