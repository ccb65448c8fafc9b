/*
 * Lets the user edit the stage with the mouse in the live view. Each call of frame() fits the
 * camera to the area between the panels, draws the grid and chains, finds the piece under the
 * mouse, starts or continues a drag, and then draws outlines and handles on top. The mode decides
 * what a left click does: place a template, start a chain, add a link, or select and drag. A drag
 * lasts over many frames, so its kind, its piece and its starting values are kept in members
 * between calls. Edits to pieces go through the session, while the mouse is converted from
 * interface points to world units by toWorld() and back by toScreen().
 */
#include "editor/MapToolViewport.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameData.h"
#include "game/maptool/MapToolSession.h"
#include "game/stage/HingeModel.h"

namespace canopy::editor {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265f;
constexpr unsigned kSelected = IM_COL32(255, 214, 64, 255);
constexpr unsigned kHover = IM_COL32(255, 255, 255, 170);
constexpr unsigned kChainColours[] = {IM_COL32(255, 120, 60, 230), IM_COL32(80, 200, 255, 230),
                                      IM_COL32(200, 110, 255, 230), IM_COL32(120, 230, 120, 230)};
constexpr float kHandleRadius = 7;  // points

// Window points of ImGui and window pixels of the camera, origin top-left and bottom-left.
Vec2 pixelsPerPoint() {
    // On a display with two pixels per point, a window 1280 points wide and 2560 pixels wide gives
    // 2. Without a display size the factor is 1, which avoids a division by zero here.
    const ImGuiIO& io = ImGui::GetIO();
    if (io.DisplaySize.x <= 0 || io.DisplaySize.y <= 0) return {1, 1};
    return {static_cast<float>(engine::Screen::width()) / io.DisplaySize.x,
            static_cast<float>(engine::Screen::height()) / io.DisplaySize.y};
}

// Flips y, because ImGui counts down from the top and the camera up from the bottom: at 2 pixels
// per point and a height of 1440, point y 100 becomes pixel 1240. The depth of 10 reaches the
// plane z = 0 from the camera, which frame() puts at z = -10.
Vec2 toWorld(const engine::Camera& cam, ImVec2 p) {
    Vec2 k = pixelsPerPoint();
    return cam.screenToWorldPoint({p.x * k.x, static_cast<float>(engine::Screen::height()) - p.y * k.y, 10}).xy();
}

ImVec2 toScreen(const engine::Camera& cam, Vec2 w) {
    Vec2 k = pixelsPerPoint();
    engine::Vec3 s = cam.worldToScreenPoint({w.x, w.y, 0});
    return {s.x / k.x, (static_cast<float>(engine::Screen::height()) - s.y) / k.y};
}

float distance(ImVec2 a, ImVec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

Vec2 pivotOf(const GameObject& o) { return o.transform().position().xy(); }

// Half the size of a piece in its own space, before its scale.
Vec2 localExtents(const GameObject& o) {
    // The minimum keeps both extents above zero even for an empty outline, since drag() divides by
    // them when scaling.
    Vec2 e{0.05f, 0.05f};
    for (Vec2 w : MapLayout::outline(o)) {
        engine::Vec3 l = o.transform().inverseTransformPoint({w.x, w.y, 0});
        // The larger distance on either side of the pivot counts, so the box is symmetric about
        // the pivot even where the outline is not.
        e.x = std::max(e.x, std::fabs(l.x));
        e.y = std::max(e.y, std::fabs(l.y));
    }
    return e;
}

double roundTo(double v, double step) { return std::round(v / step) * step; }

}  // namespace

Vec2 MapToolViewport::snapPoint(Vec2 p) const {
    // Without the grid, a millimetre keeps the written numbers short.
    const double s = snap ? step : 0.001;
    return {static_cast<float>(roundTo(p.x, s)), static_cast<float>(roundTo(p.y, s))};
}

float MapToolViewport::snapAngle(float degrees) const {
    return static_cast<float>(roundTo(degrees, snap ? angleStep : 0.1));
}

void MapToolViewport::resetView(MapToolSession& tool) { tool.view() = MapToolSession::View{}; }

// The mode stays on after a click, so the same template can be placed repeatedly until cancel() or
// another mode.
void MapToolViewport::startPlacing(const PaletteItem& item) {
    mode_ = Mode::Place;
    placing_ = item;
}

void MapToolViewport::startChain() {
    mode_ = Mode::ChainStart;
    placing_.reset();
}

void MapToolViewport::pickLinks(int chain) {
    mode_ = Mode::ChainLinks;
    chain_ = chain;
    placing_.reset();
}

// Returns whether there was a mode to leave. A drag in progress is not touched.
bool MapToolViewport::cancel() {
    bool was = mode_ != Mode::Select;
    mode_ = Mode::Select;
    placing_.reset();
    chain_ = -1;
    return was;
}

std::string MapToolViewport::hint() const {
    switch (mode_) {
        case Mode::Place:
            return "Click to place " + (placing_ ? placing_->label : std::string()) + "; right-click or Esc to stop";
        case Mode::ChainStart:
            return "Click the block or ground piece the chain hangs from";
        case Mode::ChainLinks:
            return "Click the links of chain " + std::to_string(chain_) + " in order; Esc when done";
        case Mode::Select:
            break;
    }
    return "Click a piece to select it, drag to move; right-drag pans, the wheel zooms";
}

// Used both to draw the handle and to test the click on it, so the two agree. Kinds that cannot
// rotate have none.
std::optional<Vec2> MapToolViewport::rotateHandle(const GameObject& o) const {
    auto kind = MapLayout::kindOf(o);
    if (!kind || !MapLayout::canRotate(*kind)) return std::nullopt;
    // Above the piece along its own up, past its outline.
    float reach = 0;
    for (Vec2 w : MapLayout::outline(o)) reach = std::max(reach, (w - pivotOf(o)).length());
    // The 90 degrees turn the piece's rotation into the direction of its up axis. With rotation 0
    // and a reach of 1, the handle sits 1.45 units straight above the pivot.
    float a = (o.transform().rotation() + 90.0f) * kPi / 180.0f;
    return pivotOf(o) + Vec2{std::cos(a), std::sin(a)} * (reach + 0.45f);
}

std::optional<Vec2> MapToolViewport::scaleHandle(const GameObject& o) const {
    auto kind = MapLayout::kindOf(o);
    if (!kind || !MapLayout::canScale(*kind)) return std::nullopt;
    Vec2 e = localExtents(o);
    // The corner is given in the piece's own space, so the transform carries it along with
    // rotation and scale.
    return o.transform().transformPoint({e.x, e.y, 0}).xy();
}

// The four numbers are the margins, in interface points, that the panels take from each side of
// the window.
void MapToolViewport::frame(MapToolSession& tool, float left, float top, float right, float bottom) {
    engine::Camera* cam = engine::Camera::main();
    ImGuiIO& io = ImGui::GetIO();
    if (!cam || io.DisplaySize.x <= left + right || io.DisplaySize.y <= top + bottom) return;
    const float w = io.DisplaySize.x, h = io.DisplaySize.y;
    // The rect holds fractions of the window counted from the bottom left. In a window 1000 high
    // with 20 taken above and 30 below, y is 0.03 and the height 0.95.
    cam->rect = {left / w, bottom / h, (w - left - right) / w, (h - top - bottom) / h};
    MapToolSession::View& view = tool.view();
    if (view.size <= 0) {
        // The whole playfield with a margin, in the area the panels leave.
        const float aspect = (w - left - right) / (h - top - bottom);
        // The size is half the visible height, and the stage sizes are halves too. Dividing the
        // width by the aspect gives the height needed to show it, and the larger of the two fits
        // both directions.
        view.size = std::max(GameData::StageH + 0.8f, (GameData::StageW + 0.8f) / aspect);
    }
    cam->transform().setPosition({view.center.x, view.center.y, -10});
    cam->orthographicSize = view.size;

    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    drawGrid(dl);
    drawChains(dl, tool);

    // Only the start of an action needs the mouse over the view; a drag already running continues
    // over the panels.
    const bool overView = !io.WantCaptureMouse && !ImGui::IsWindowHovered(ImGuiHoveredFlags_AnyWindow) &&
                          cam->rect.contains({io.MousePos.x / w, 1 - io.MousePos.y / h});
    const Vec2 m = toWorld(*cam, io.MousePos);
    mouse_ = overView ? std::optional<Vec2>(m) : std::nullopt;
    // No piece is hovered during a drag, so others are neither outlined nor named while the mouse
    // passes over them.
    GameObject* hover = overView && drag_ == Drag::None ? MapLayout::pick(m) : nullptr;

    if (overView && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) beginDrag(tool, hover, m);
    if (overView && (ImGui::IsMouseClicked(ImGuiMouseButton_Right) || ImGui::IsMouseClicked(ImGuiMouseButton_Middle))) {
        drag_ = Drag::Pan;
        panFrom_ = {io.MousePos.x, io.MousePos.y};
        panned_ = false;
    }
    if (drag_ != Drag::None) drag(tool, m);
    if (overView && io.MouseWheel != 0) zoom(tool, io.MouseWheel);

    // Outlines and handles.
    if (hover && hover != tool.selected()) drawPiece(dl, *hover, kHover, 1.5f);
    // Asked after the click was handled, so a newly selected piece is outlined in the same frame.
    if (GameObject* sel = tool.selected()) {
        drawPiece(dl, *sel, kSelected, 2.5f);
        ImVec2 c = toScreen(*cam, pivotOf(*sel));
        dl.AddCircleFilled(c, 3, kSelected);
        if (auto h = rotateHandle(*sel)) {
            ImVec2 p = toScreen(*cam, *h);
            dl.AddLine(c, p, kSelected, 1.5f);
            dl.AddCircleFilled(p, kHandleRadius, IM_COL32(40, 40, 40, 220));
            dl.AddCircle(p, kHandleRadius, kSelected, 0, 2);
        }
        if (auto h = scaleHandle(*sel)) {
            ImVec2 p = toScreen(*cam, *h);
            dl.AddRectFilled({p.x - kHandleRadius, p.y - kHandleRadius}, {p.x + kHandleRadius, p.y + kHandleRadius},
                             IM_COL32(40, 40, 40, 220));
            dl.AddRect({p.x - kHandleRadius, p.y - kHandleRadius}, {p.x + kHandleRadius, p.y + kHandleRadius},
                       kSelected, 0, 0, 2);
        }
    }
    // The cross marks the snapped point. With the grid on, landing() may still shift the piece
    // once it is placed.
    if (mode_ == Mode::Place && mouse_) {
        ImVec2 p = toScreen(*cam, snapPoint(m));
        dl.AddLine({p.x - 10, p.y}, {p.x + 10, p.y}, kSelected, 2);
        dl.AddLine({p.x, p.y - 10}, {p.x, p.y + 10}, kSelected, 2);
        if (placing_) dl.AddText({p.x + 12, p.y + 6}, kSelected, placing_->label.c_str());
    }
    if (hover && drag_ == Drag::None && mode_ != Mode::Place) {
        auto kind = MapLayout::kindOf(*hover);
        ImGui::SetTooltip("%s  %s", kind ? MapLayout::kindName(*kind) : "", hover->name.c_str());
    }
}

void MapToolViewport::beginDrag(MapToolSession& tool, GameObject* hover, Vec2 m) {
    engine::Camera* cam = engine::Camera::main();
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    switch (mode_) {
        case Mode::Place:
            if (placing_) {
                // One step of undo: the piece as placed, on the launcher's foot where it is near.
                tool.beginChange();
                GameObject* made = tool.place(*placing_, snapPoint(m));
                if (made && snap) tool.moveTo(*made, tool.landing(*made, made->transform().position().xy()));
                tool.endChange();
            }
            return;
        case Mode::ChainStart:
            if (hover) {
                // A negative result means no chain was made; the mode then stays, and another
                // piece can be clicked.
                int c = tool.addChain(*hover);
                if (c >= 0) pickLinks(c);
            }
            return;
        case Mode::ChainLinks:
            if (hover) tool.addLink(chain_, *hover);
            return;
        case Mode::Select:
            break;
    }
    GameObject* sel = tool.selected();
    // Handles are tested before pieces, because a click on one may lie outside the selected piece
    // and would otherwise change the selection. The reach is 10 points, 3 more than drawn, and
    // rotation wins where both handles are in reach.
    if (sel) {
        auto r = rotateHandle(*sel);
        auto s = scaleHandle(*sel);
        if (r && distance(toScreen(*cam, *r), mouse) <= kHandleRadius + 3) {
            drag_ = Drag::Rotate;
        } else if (s && distance(toScreen(*cam, *s), mouse) <= kHandleRadius + 3) {
            drag_ = Drag::Scale;
            // Taken once at the press and without the scale, so the divisor in drag() stays fixed
            // while the piece changes size.
            extents_ = localExtents(*sel);
        }
        if (drag_ != Drag::None) {
            dragged_ = sel;
            tool.beginChange();
            return;
        }
    }
    // A click on empty space passes null here and starts no drag.
    tool.select(hover);
    if (!hover) return;
    drag_ = Drag::Move;
    dragged_ = hover;
    // Keeps the piece from jumping to the mouse: a pivot at x 2.0 grabbed at 2.3 gives -0.3, so a
    // mouse at 3.3 puts the pivot at 3.0 before snapping.
    grab_ = pivotOf(*hover) - m;
    tool.beginChange();
}

void MapToolViewport::drag(MapToolSession& tool, Vec2 m) {
    ImGuiIO& io = ImGui::GetIO();
    GameObject* piece = dragged_.get();
    // Panning needs no piece, so it is handled before the check that ends a drag without one.
    if (drag_ == Drag::Pan) {
        const bool down = ImGui::IsMouseDown(ImGuiMouseButton_Right) || ImGui::IsMouseDown(ImGuiMouseButton_Middle);
        Vec2 now{io.MousePos.x, io.MousePos.y};
        // Up to 3 points of movement still count as a click. Once passed, the flag stays set even
        // if the mouse returns.
        if ((now - panFrom_).length() > 3) panned_ = true;
        if (panned_ && (io.MouseDelta.x != 0 || io.MouseDelta.y != 0)) {
            engine::Camera* cam = engine::Camera::main();
            // Both points are measured with the same camera, so their difference is the mouse's
            // movement in world units. Moving right by 0.5 shifts the centre left by 0.5, and the
            // stage follows the mouse from the next frame.
            Vec2 before = toWorld(*cam, {io.MousePos.x - io.MouseDelta.x, io.MousePos.y - io.MouseDelta.y});
            tool.view().center = tool.view().center + (before - m);
        }
        if (!down) {
            // A right-click that did not pan stops placing or picking.
            if (!panned_) cancel();
            drag_ = Drag::None;
        }
        return;
    }
    // Ends the drag on release or when the piece is gone, and closes the change that beginDrag()
    // opened.
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left) || !piece) {
        drag_ = Drag::None;
        dragged_ = nullptr;
        tool.endChange();
        return;
    }
    switch (drag_) {
        case Drag::Move: {
            // The pivot is snapped, not the mouse, so the piece lands on the grid wherever it was
            // grabbed.
            Vec2 to = snapPoint(m + grab_);
            if (snap) to = tool.landing(*piece, to);
            // Holding the mouse still on an unchanged target makes no further call to the session.
            if ((to - pivotOf(*piece)).length() > 1e-6f) tool.moveTo(*piece, to);
            break;
        }
        case Drag::Rotate: {
            Vec2 d = m - pivotOf(*piece);
            // Too close to the pivot, a tiny movement would swing the angle wildly, so the last
            // rotation is kept.
            if (d.length() < 0.05f) break;
            // The handle lies along the up axis, hence the minus 90: a mouse straight above the
            // pivot gives 0, one straight to the left gives 90.
            float a = snapAngle(std::atan2(d.y, d.x) * 180.0f / kPi - 90.0f);
            tool.rotateTo(*piece, a);
            break;
        }
        case Drag::Scale: {
            Vec2 d = m - pivotOf(*piece);
            float a = -piece->transform().rotation() * kPi / 180.0f;
            // Turns the offset back by the piece's rotation, so width and height are measured
            // along its own axes.
            Vec2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
            auto scaleStep = [&](float v) { return static_cast<float>(roundTo(v, snap ? 0.05 : 0.001)); };
            // Each axis scales by itself, and crossing the pivot does not mirror the piece. With
            // an extent of 0.5 and the mouse 0.81 away, 1.62 snaps to 1.6.
            tool.scaleTo(*piece,
                         {scaleStep(std::fabs(local.x) / extents_.x), scaleStep(std::fabs(local.y) / extents_.y)});
            break;
        }
        default:
            break;
    }
}

void MapToolViewport::zoom(MapToolSession& tool, float wheel) {
    engine::Camera* cam = engine::Camera::main();
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    Vec2 before = toWorld(*cam, mouse);
    MapToolSession::View& v = tool.view();
    // One wheel step up shrinks the view by 12 percent, from 10 to 8.8, and a step down enlarges
    // it by the inverse.
    v.size = std::clamp(v.size * std::pow(0.88f, wheel), 1.5f, 18.0f);
    // The camera must have the new size before the second measurement, or both points would be
    // equal and the centre would not move.
    cam->orthographicSize = v.size;
    // The point under the mouse stays under it.
    Vec2 after = toWorld(*cam, mouse);
    v.center = v.center + (before - after);
    cam->transform().setPosition({v.center.x, v.center.y, -10});
}

void MapToolViewport::drawGrid(ImDrawList& dl) const {
    engine::Camera* cam = engine::Camera::main();
    const ImGuiIO& io = ImGui::GetIO();
    const engine::Rect& r = cam->rect;
    Vec2 lo = toWorld(*cam, {r.x * io.DisplaySize.x, (1 - r.y) * io.DisplaySize.y});
    Vec2 hi = toWorld(*cam, {(r.x + r.w) * io.DisplaySize.x, (1 - r.y - r.h) * io.DisplaySize.y});
    const float fine = cam->orthographicSize < 5 ? 0.25f : 1.0f;
    // Starts on the grid line at or before the left edge: -3.1 with a spacing of 0.25 starts at
    // -3.25.
    for (float x = std::floor(lo.x / fine) * fine; x <= hi.x; x += fine) {
        bool major = std::fabs(std::fmod(x, 1.0f)) < 1e-3f;
        dl.AddLine(toScreen(*cam, {x, lo.y}), toScreen(*cam, {x, hi.y}),
                   std::fabs(x) < 1e-3f ? IM_COL32(255, 255, 255, 90) : IM_COL32(255, 255, 255, major ? 34 : 16));
    }
    for (float y = std::floor(lo.y / fine) * fine; y <= hi.y; y += fine) {
        bool major = std::fabs(std::fmod(y, 1.0f)) < 1e-3f;
        dl.AddLine(toScreen(*cam, {lo.x, y}), toScreen(*cam, {hi.x, y}),
                   std::fabs(y) < 1e-3f ? IM_COL32(255, 255, 255, 90) : IM_COL32(255, 255, 255, major ? 34 : 16));
    }
    // What the player's camera shows at rest.
    const Vec2 half{GameData::StageW, GameData::StageH};
    dl.AddRect(toScreen(*cam, {-half.x, half.y}), toScreen(*cam, {half.x, -half.y}), IM_COL32(255, 235, 150, 150), 0, 0,
               1.5f);
    // On a dark backing: the sky and the sun behind it are as light as the label.
    const ImVec2 at = toScreen(*cam, {-half.x + 0.1f, half.y - 0.1f});
    const ImVec2 size = ImGui::CalcTextSize("playfield");
    dl.AddRectFilled({at.x - 3, at.y - 1}, {at.x + size.x + 3, at.y + size.y + 1}, IM_COL32(30, 24, 10, 150), 3);
    dl.AddText(at, IM_COL32(255, 235, 150, 230), "playfield");
}

void MapToolViewport::drawChains(ImDrawList& dl, const MapToolSession&) const {
    engine::Camera* cam = engine::Camera::main();
    EditInformation* info = MapToolSession::editor();
    if (!info) return;
    for (std::size_t c = 0; c < info->hingeObjects.size(); ++c) {
        const HingeJointStruce& chain = info->hingeObjects[c];
        // The colours repeat, so the fifth chain looks like the first.
        const unsigned colour = kChainColours[c % std::size(kChainColours)];
        GameObject* prev = chain.startObject.get();
        if (prev) {
            ImVec2 p = toScreen(*cam, pivotOf(*prev));
            dl.AddCircle(p, 9, colour, 0, 3);
            dl.AddText({p.x + 10, p.y - 18}, colour, HingeModel::chainName(c).c_str());
        }
        for (std::size_t k = 0; k < chain.objects.size(); ++k) {
            GameObject* link = chain.objects[k].get();
            // An empty link ends the drawing of this chain; links after it are not shown.
            if (!link) break;
            ImVec2 b = toScreen(*cam, pivotOf(*link));
            // Without a start piece the first link gets its dot and number but no line.
            if (prev) dl.AddLine(toScreen(*cam, pivotOf(*prev)), b, colour, 3);
            dl.AddCircleFilled(b, 5, colour);
            dl.AddText({b.x + 6, b.y + 2}, colour, std::to_string(k + 1).c_str());
            prev = link;
        }
    }
}

void MapToolViewport::drawPiece(ImDrawList& dl, const GameObject& piece, unsigned colour, float thickness) const {
    engine::Camera* cam = engine::Camera::main();
    std::vector<ImVec2> pts;
    for (Vec2 w : MapLayout::outline(piece)) pts.push_back(toScreen(*cam, w));
    if (pts.size() >= 2)
        dl.AddPolyline(pts.data(), static_cast<int>(pts.size()), colour, ImDrawFlags_Closed, thickness);
}

}  // namespace canopy::editor
