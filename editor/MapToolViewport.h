#pragma once
// The stage view of the map tool: the mouse places, picks, moves, turns and sizes pieces,
// picks the links of a hinge chain, pans and zooms the design camera; over the game's picture
// it draws the grid, the playfield, the chains, the outlines and the handles.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vec.h"
#include "game/maptool/MapLayout.h"

struct ImDrawList;
struct ImVec2;

namespace engine {
class GameObject;
}

namespace canopy {
class MapToolSession;
}

namespace canopy::editor {

class MapToolViewport {
public:
    enum class Mode { Select, Place, ChainStart, ChainLinks };

    // Call inside an ImGui frame while the tool is in design mode; the stage is drawn in the
    // window less the given margins (window points), where the panels are not.
    void frame(MapToolSession& tool, float left, float top, float right, float bottom);

    void startPlacing(const PaletteItem& item);
    void startChain();
    void pickLinks(int chain);
    // Back to selecting; true when there was something to cancel.
    bool cancel();
    Mode mode() const { return mode_; }
    const std::optional<PaletteItem>& placing() const { return placing_; }
    int linkingChain() const { return mode_ == Mode::ChainLinks ? chain_ : -1; }
    std::string hint() const;
    std::optional<engine::Vec2> mouseWorld() const { return mouse_; }

    bool snap = true;
    float step = 0.05f;       // world units a position snaps to
    float angleStep = 15.0f;  // degrees a turn snaps to
    engine::Vec2 snapPoint(engine::Vec2 p) const;
    float snapAngle(float degrees) const;
    // Shows the whole playfield again.
    static void resetView(MapToolSession& tool);

private:
    enum class Drag { None, Move, Rotate, Scale, Pan };
    void beginDrag(MapToolSession& tool, engine::GameObject* hover, engine::Vec2 m);
    void drag(MapToolSession& tool, engine::Vec2 m);
    void zoom(MapToolSession& tool, float wheel);
    void drawGrid(ImDrawList& dl) const;
    void drawChains(ImDrawList& dl, const MapToolSession& tool) const;
    void drawPiece(ImDrawList& dl, const engine::GameObject& piece, unsigned colour, float thickness) const;
    std::optional<engine::Vec2> rotateHandle(const engine::GameObject& piece) const;
    std::optional<engine::Vec2> scaleHandle(const engine::GameObject& piece) const;

    Mode mode_ = Mode::Select;
    std::optional<PaletteItem> placing_;
    int chain_ = -1;
    Drag drag_ = Drag::None;
    engine::Ref<engine::GameObject> dragged_;
    engine::Vec2 grab_{};         // piece position minus the mouse, when a move began
    engine::Vec2 extents_{1, 1};  // the sized piece's half size before scaling
    engine::Vec2 panFrom_{};      // the mouse in window points where the pan began
    bool panned_ = false;
    std::optional<engine::Vec2> mouse_;
};

}  // namespace canopy::editor
