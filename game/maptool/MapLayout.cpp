/*
 * Answers questions about the pieces standing in the scene and lists the templates to place.
 * Geometry goes through outline(), which prefers a collider's shape and falls back to drawn
 * bounds; contains() and topAt() walk its edges, and pick() joins the hit test with the polygon's
 * area. kindOf() sorts pieces by component and tag, and clear() relies on it to spare the
 * launcher. The palette is read from the template tables in GameData, not from the scene.
 */
#include "game/maptool/MapLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/manager/Enums.h"
#include "game/manager/GameData.h"
#include "game/objects/ReflectionBlock.h"
#include "game/stage/MapWriter.h"

namespace canopy {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr const char* kShapeNames[kShapeCount] = {"small plank", "plank",  "long plank", "beam",        "triangle",
                                                  "ramp",        "square", "ball",       "quarter disc"};
constexpr const char* kMonkeyNames[kMonkeyTypeCount] = {"Baby",  "Cercopithecus", "Papio",       "Macaca",
                                                        "Lemur", "Nasalis",       "Hylobatidae", "Gorilla"};

// Corners in the piece's own space, before its position, rotation and scale. The first collider
// found decides, tried in the order box, polygon, circle; an empty result tells outline() to use
// the pictures instead.
std::vector<Vec2> localOutline(const GameObject& o) {
    if (auto* box = o.getComponent<engine::BoxCollider2D>()) {
        Vec2 h = box->size() * 0.5f, c = box->offset();
        return {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
    }
    if (auto* poly = o.getComponent<engine::PolygonCollider2D>()) {
        std::vector<Vec2> pts;
        for (Vec2 p : poly->points()) pts.push_back(p + poly->offset());
        return pts;
    }
    if (auto* circle = o.getComponent<engine::CircleCollider2D>()) {
        std::vector<Vec2> pts;
        // A circle becomes 24 points, 15 degrees apart, so that the edge walks in contains() and
        // topAt() need no special case for it.
        for (int i = 0; i < 24; ++i) {
            float a = static_cast<float>(i) / 24.0f * 6.2831853f;
            pts.push_back(circle->offset() + Vec2{std::cos(a), std::sin(a)} * circle->radius());
        }
        return pts;
    }
    return {};
}

// Half the absolute sum of cross products over the edges, so the winding does not matter. Corners
// (0,0), (2,0), (2,1), (0,1) sum to 0 + 2 + 2 + 0 = 4, which gives an area of 2.
float area(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

}  // namespace

const char* MapLayout::kindName(PieceKind k) {
    switch (k) {
        case PieceKind::Ground:
            return "Ground";
        case PieceKind::Block:
            return "Block";
        case PieceKind::Monkey:
            return "Monkey";
        case PieceKind::Pad:
            return "Bouncing block";
        case PieceKind::Bonus:
            return "Bonus";
        case PieceKind::Target:
            return "Target";
        case PieceKind::Launcher:
            return "Launcher";
    }
    return "";
}

std::optional<PieceKind> MapLayout::kindOf(const GameObject& o) {
    // The component is tested before the tag, so a piece that carries it counts as a pad whatever
    // its tag says.
    if (o.getComponent<ReflectionBlock>()) return PieceKind::Pad;
    const std::string& t = o.tag;
    if (t == "GroundObject") return PieceKind::Ground;
    if (t == "IceObject" || t == "WoodObject" || t == "StoneObject" || t == "IronObject") return PieceKind::Block;
    if (t == "Monkey") return PieceKind::Monkey;
    if (t == "BonusObject") return PieceKind::Bonus;
    if (t == "TargetObject") return PieceKind::Target;
    if (t == "ShootingTree") return PieceKind::Launcher;
    return std::nullopt;
}

std::vector<Vec2> MapLayout::outline(const GameObject& o) {
    std::vector<Vec2> local = localOutline(o);
    if (!local.empty()) {
        // The full transform is applied to each corner, so a turned box stays a turned box instead
        // of growing to its upright bounds.
        engine::Affine m = o.transform().localToWorld();
        std::vector<Vec2> out;
        for (Vec2 p : local) out.push_back(m.apply({p.x, p.y, 0}).xy());
        return out;
    }
    // No collider (the launcher): the bounds of everything it draws.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (auto* r : o.getComponentsInChildren<engine::SpriteRenderer>()) {
        engine::Rect b = r->bounds();
        x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
        x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
    }
    // The limits start inverted and stay so when nothing is drawn; a unit square around the
    // position then keeps the piece pickable.
    if (x0 > x1) {
        Vec2 p = o.transform().position().xy();
        return {{p.x - 0.5f, p.y - 0.5f}, {p.x + 0.5f, p.y - 0.5f}, {p.x + 0.5f, p.y + 0.5f}, {p.x - 0.5f, p.y + 0.5f}};
    }
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Counts the edges crossed by a ray going right from the point; an odd count means inside. For a
// square from (0,0) to (2,2) and the point (1,1), only the right edge lies beyond x = 1, so the
// flag flips once.
bool MapLayout::contains(const GameObject& o, Vec2 w) {
    std::vector<Vec2> p = outline(o);
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // The first test passes only when the two ends lie on different sides of w.y, so the
        // division below it cannot be by zero.
        if ((p[i].y > w.y) != (p[j].y > w.y) && w.x < (p[j].x - p[i].x) * (w.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    }
    return inside;
}

std::optional<float> MapLayout::topAt(const GameObject& o, float x) {
    std::vector<Vec2> p = outline(o);
    std::optional<float> top;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const Vec2 a = p[j], b = p[i];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        // A vertical edge counts with its higher end, which also avoids dividing by zero.
        // Otherwise the height is interpolated: from (0,0) to (4,2), x = 1 gives 0.5.
        const float y = a.x == b.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        top = top ? std::max(*top, y) : y;
    }
    return top;
}

GameObject* MapLayout::pick(Vec2 w) {
    GameObject* best = nullptr;
    float bestArea = std::numeric_limits<float>::max();
    for (GameObject* o : MapWriter::layoutObjects()) {
        if (!contains(*o, w)) continue;
        float a = area(outline(*o));
        // The strict comparison keeps the first of two pieces with equal area.
        if (a < bestArea) {
            bestArea = a;
            best = o;
        }
    }
    return best;
}

void MapLayout::clear() {
    // A piece of unknown kind gives an empty optional, which also differs from Launcher, so it is
    // destroyed too.
    for (GameObject* o : MapWriter::layoutObjects())
        if (kindOf(*o) != PieceKind::Launcher) engine::SceneManager::destroy(*o);
}

std::vector<PaletteItem> MapLayout::palette() {
    std::vector<PaletteItem> out;
    GameData* data = GameData::getInstance();
    if (!data) return out;
    const struct {
        const char* tag;
        const char* name;
        const std::vector<engine::Prefab>* table;
    } materials[] = {{"IceObject", "Ice", &data->IceObjects},
                     {"WoodObject", "Wood", &data->WoodObjects},
                     {"StoneObject", "Stone", &data->stoneObjects},
                     {"IronObject", "Iron", &data->IronObjects}};
    for (const auto& m : materials)
        for (int i = 0; i < static_cast<int>(m.table->size()) && i < kShapeCount; ++i)
            out.push_back({PieceKind::Block, m.tag, i, std::string(m.name) + " " + kShapeNames[i]});
    // Ground templates past the distinct pieces repeat them; the last is the main floor.
    std::vector<std::string> seen;
    for (int i = 0; i < static_cast<int>(data->groundObjects.size()); ++i) {
        const std::string& name = data->groundObjects[static_cast<std::size_t>(i)].name;
        bool last = i + 1 == static_cast<int>(data->groundObjects.size());
        // Skipped entries do not renumber the rest, since the type must stay the template's own
        // index. Names a, b, a, c give the types 0, 1 and 3, the last one labelled as the main
        // floor.
        if (!last && std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        seen.push_back(name);
        std::string label = last ? "main floor" : name;
        std::replace(label.begin(), label.end(), '_', ' ');
        out.push_back({PieceKind::Ground, "GroundObject", i, label});
    }
    for (int i = 0; i < static_cast<int>(data->targetObjects.size()); ++i)
        out.push_back({PieceKind::Target, "TargetObject", i, "bananas " + std::to_string(i)});
    out.push_back({PieceKind::Bonus, "BonusObject", 0, "coconut"});
    for (int i = 0; i < static_cast<int>(data->monkeyObject.size()) && i < kMonkeyTypeCount; ++i)
        out.push_back({PieceKind::Monkey, "Monkey", i, kMonkeyNames[i]});
    // Here the type is the number of pads, starting at 1, and not a template index.
    for (int n = 1; n <= 4; ++n)
        out.push_back({PieceKind::Pad, "ReflectionObject", n, std::to_string(n) + (n == 1 ? " pad" : " pads")});
    out.push_back({PieceKind::Launcher, "ShootingTree", 0, "launcher tree"});
    return out;
}

}  // namespace canopy
