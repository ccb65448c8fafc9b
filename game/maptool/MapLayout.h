#pragma once
// The pieces of a layout in the map tool's scene: what kind each is, what an edit may change
// on it, its outline in the world (for picking and drawing the selection), and the palette of
// templates a designer places from.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {
class GameObject;
}

namespace canopy {

enum class PieceKind { Ground, Block, Monkey, Pad, Bonus, Target, Launcher };

struct PaletteItem {
    PieceKind kind;
    std::string tag;  // the record tag it is built from
    int type = 0;     // template index, species or pad count
    std::string label;
};

class MapLayout {
public:
    static std::optional<PieceKind> kindOf(const engine::GameObject& piece);
    // What the stage file keeps of an edit: monkeys are written unturned and the launcher only
    // moves; only ground pieces are built at the size they are written with.
    static bool canRotate(PieceKind k) { return k != PieceKind::Monkey && k != PieceKind::Launcher; }
    static bool canScale(PieceKind k) { return k == PieceKind::Ground; }
    static bool hasFreeze(PieceKind k) { return k == PieceKind::Block; }
    static bool canDelete(PieceKind k) { return k != PieceKind::Launcher; }

    // The piece's outline in world units (a box, polygon or circle of its collider, or the
    // bounds of its pictures).
    static std::vector<engine::Vec2> outline(const engine::GameObject& piece);
    static bool contains(const engine::GameObject& piece, engine::Vec2 world);
    // The height of the piece's outline at `x` (its upper edge there); none beside the piece.
    static std::optional<float> topAt(const engine::GameObject& piece, float x);
    // The smallest piece under a world point: a block on the floor wins over the floor.
    static engine::GameObject* pick(engine::Vec2 world);
    // Every piece but the launcher, on its way out at the end of the frame.
    static void clear();

    // Every template a designer can place, grouped by kind in the palette's order.
    static std::vector<PaletteItem> palette();
    static const char* kindName(PieceKind k);
};

}  // namespace canopy
