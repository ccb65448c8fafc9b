#include "engine/render/StaticLayer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

PixelBox PixelBox::intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::unite(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelShape PixelShape::ofQuad(const Vec2 (&positions)[4], const Vec2 (&uvs)[4], std::uint64_t cells) {
    if (cells == 0) return {};
    for (const Vec2& uv : uvs)
        if (!(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1)) return {};
    // The map from texture coordinates to pixels, from the first three vertices.
    const Vec2 d1{uvs[1].x - uvs[0].x, uvs[1].y - uvs[0].y}, d2{uvs[2].x - uvs[0].x, uvs[2].y - uvs[0].y};
    const Vec2 e1{positions[1].x - positions[0].x, positions[1].y - positions[0].y},
        e2{positions[2].x - positions[0].x, positions[2].y - positions[0].y};
    const float det = d1.x * d2.y - d2.x * d1.y;
    if (std::fabs(det) < 1e-6f) return {};
    PixelShape s;
    s.cells = cells;
    s.ux = (e1.x * d2.y - e2.x * d1.y) / det;
    s.uy = (e1.y * d2.y - e2.y * d1.y) / det;
    s.vx = (e2.x * d1.x - e1.x * d2.x) / det;
    s.vy = (e2.y * d1.x - e1.y * d2.x) / det;
    s.ox = positions[0].x - uvs[0].x * s.ux - uvs[0].y * s.vx;
    s.oy = positions[0].y - uvs[0].x * s.uy - uvs[0].y * s.vy;
    // Every vertex where the map puts it, to a small part of a pixel.
    for (int i = 0; i < 4; ++i) {
        const float x = s.ox + uvs[i].x * s.ux + uvs[i].y * s.vx, y = s.oy + uvs[i].x * s.uy + uvs[i].y * s.vy;
        if (!(std::fabs(x - positions[i].x) <= 0.01f && std::fabs(y - positions[i].y) <= 0.01f)) return {};
    }
    return s;
}

PixelBox PixelShape::cell(int row, int column) const {
    const float u0 = static_cast<float>(column) / kGrid, u1 = static_cast<float>(column + 1) / kGrid;
    const float v0 = static_cast<float>(row) / kGrid, v1 = static_cast<float>(row + 1) / kGrid;
    PixelBox b{1e30f, 1e30f, -1e30f, -1e30f};
    for (float u : {u0, u1})
        for (float v : {v0, v1}) {
            const float x = ox + u * ux + v * vx, y = oy + u * uy + v * vy;
            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        }
    return {b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1};
}

namespace {

// Calls f with each cell box of `c` that meets `within` until f says to stop; a command whose
// shape is not known is one cell, its box.
template <typename F>
bool anyPart(const CommandInfo& c, const PixelBox& within, F f) {
    if (!c.shape.known()) return c.box.overlaps(within) && f(c.box.intersect(within));
    for (int i = 0; i < PixelShape::kGrid * PixelShape::kGrid; ++i) {
        if (!(c.shape.cells >> i & 1)) continue;
        const PixelBox part = c.shape.cell(i / PixelShape::kGrid, i % PixelShape::kGrid).intersect(c.box);
        if (part.overlaps(within) && f(part.intersect(within))) return true;
    }
    return false;
}

}  // namespace

bool mayShareAPixel(const CommandInfo& a, const CommandInfo& b) {
    if (!a.box.overlaps(b.box)) return false;
    if (!a.shape.known() && !b.shape.known()) return true;
    const PixelBox both = a.box.intersect(b.box);
    return anyPart(a, both,
                   [&](const PixelBox& part) { return anyPart(b, part, [](const PixelBox&) { return true; }); });
}

namespace {

// Boxes that overlap are merged, so each pixel is drawn again once.
void mergeOverlapping(std::vector<PixelBox>& boxes) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].overlaps(boxes[j])) {
                    boxes[i] = boxes[i].unite(boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
}

// Out to whole pixels: a redraw must cover every pixel a command may have touched.
PixelBox wholePixels(const PixelBox& b) {
    return {std::floor(b.x0), std::floor(b.y0), std::ceil(b.x1), std::ceil(b.y1)};
}

}  // namespace

namespace {

// Per entry of `now`: whether it is one of `before`, matched in order; empty when `before` is
// not all in `now` in the same order (something left the layer, or moved within it).
std::vector<bool> keptInOrder(const std::vector<StaticLayer::Entry>& before,
                              const std::vector<StaticLayer::Entry>& now) {
    std::vector<bool> kept(now.size(), false);
    std::size_t j = 0;
    for (std::size_t k = 0; k < now.size() && j < before.size(); ++k)
        if (now[k].hash == before[j].hash) {
            kept[k] = true;
            j++;
        }
    if (j != before.size()) kept.clear();
    return kept;
}

}  // namespace

// The boxes of the commands that joined or left the layer since the picture was drawn.
std::vector<PixelBox> StaticLayer::changedBoxes(const std::vector<Entry>& now,
                                                const std::unordered_set<std::uint64_t>* skip) const {
    std::unordered_map<std::uint64_t, int> count;
    for (const Entry& e : inPicture_) count[e.hash]++;
    for (const Entry& e : now) count[e.hash]--;
    std::vector<PixelBox> boxes;
    auto collect = [&](const std::vector<Entry>& list, int sign) {
        std::unordered_map<std::uint64_t, int> left = count;
        for (const Entry& e : list) {
            int& n = left[e.hash];
            if (n * sign > 0) {
                if (!skip || !skip->count(e.hash)) boxes.push_back(wholePixels(e.box));
                n -= sign;
            }
        }
    };
    collect(inPicture_, 1);       // left the layer
    if (!skip) collect(now, -1);  // joined it
    return boxes;
}

template <typename F>
void StaticLayer::forCells(const PixelBox& box, F f) const {
    int c0 = std::max(0, static_cast<int>(box.x0) / kCell),
        c1 = std::min(columns_ - 1, static_cast<int>(box.x1) / kCell);
    int r0 = std::max(0, static_cast<int>(box.y0) / kCell), r1 = std::min(rows_ - 1, static_cast<int>(box.y1) / kCell);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) f(static_cast<std::size_t>(r * columns_ + c));
}

void StaticLayer::noteLeaving(const std::vector<Entry>& now) {
    if (!pictureValid_) return;
    std::unordered_map<std::uint64_t, int> count;
    for (const Entry& e : now) count[e.hash]++;
    // Only what changed itself: a command pushed out of the picture by a change beneath it (the
    // interface over a scrolled map) is still drawn as it was, and may go back at once.
    for (const Entry& e : inPicture_)
        if (count[e.hash]-- <= 0 && !previous_.count(e.hash)) leftAt_[e.hash] = frame_;
    std::erase_if(leftAt_, [&](const auto& left) { return left.second <= frame_ - kJoinFrames; });
}

bool StaticLayer::leftLately(std::uint64_t hash) const {
    auto left = leftAt_.find(hash);
    return left != leftAt_.end() && left->second > frame_ - kJoinFrames;
}

bool StaticLayer::redrawnLately(const PixelBox& box) const {
    bool lately = false;
    forCells(box, [&](std::size_t i) { lately = lately || redrawnAt_[i] > frame_ - kJoinFrames; });
    return lately;
}

void StaticLayer::markRedrawn(const PixelBox& box) {
    forCells(box, [&](std::size_t i) { redrawnAt_[i] = frame_; });
}

StaticLayer::Plan StaticLayer::plan(const std::vector<CommandInfo>& frame, const PixelBox& window) {
    frame_++;
    int columns = static_cast<int>(std::ceil(window.x1 / kCell)), rows = static_cast<int>(std::ceil(window.y1 / kCell));
    if (columns != columns_ || rows != rows_) {
        columns_ = columns;
        rows_ = rows;
        redrawnAt_.assign(static_cast<std::size_t>(std::max(0, columns * rows)), -kJoinFrames);
    }
    Plan p;
    p.inLayer.assign(frame.size(), false);
    std::unordered_map<std::uint64_t, std::vector<long>> seen;
    seen.reserve(frame.size());
    std::unordered_map<std::uint64_t, int> pictured;  // commands of the picture not yet matched
    if (pictureValid_)
        for (const Entry& e : inPicture_) pictured[e.hash]++;
    // Which commands stayed the same since the last frame, and since when. Equal commands are
    // matched one for one, so a second copy of a sprite that appeared this frame is new.
    std::vector<bool> unchanged(frame.size());
    std::vector<long> age(frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
        std::vector<long>& copies = seen[frame[i].hash];
        auto before = previous_.find(frame[i].hash);
        unchanged[i] = before != previous_.end() && copies.size() < before->second.size();
        copies.push_back(unchanged[i] ? before->second[copies.size()] : frame_);
        age[i] = frame_ - copies.back();
    }
    // Whether something that stayed the same is drawn over a command later in the frame.
    std::vector<bool> stillAbove(frame.size(), false);
    for (std::size_t i = 0; i < frame.size(); ++i)
        for (std::size_t j = i + 1; j < frame.size() && !stillAbove[i]; ++j)
            stillAbove[i] = unchanged[j] && frame[j].box.overlaps(frame[i].box);
    std::vector<const CommandInfo*> changing;  // the commands drawn outside the layer so far
    std::vector<Entry> layer;
    std::vector<std::size_t> layerAt;  // the command of each entry
    float layerPixels = 0, churned = 0;
    std::unordered_set<std::uint64_t> churning;  // commands drawn into the picture anew this frame
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const CommandInfo& c = frame[i];
        int& inPicture = pictured[c.hash];
        // A large command (a pop-up's dimming) is told by its own history, not by redraws of
        // others beneath it: some part of a window-sized box has nearly always been redrawn.
        const bool settled = c.box.area() > kLarge * window.area() ? !leftLately(c.hash) : !redrawnLately(c.box);
        bool joins = unchanged[i] && (inPicture > 0 || !pictureValid_ || age[i] >= kJoinFrames || settled);
        if (inPicture > 0) inPicture--;
        // A small command that changes under others that stay the same (a target's idle
        // animation under a pop-up's dimming) is drawn into the picture anew in each frame,
        // its box only, so that all above it can be kept there.
        const bool churns = !joins && stillAbove[i] && c.box.area() <= kChurn * window.area() &&
                            churned + c.box.area() <= kChurnPerFrame * window.area();
        bool under = false;
        if (joins || churns)
            under = std::any_of(changing.begin(), changing.end(),
                                [&](const CommandInfo* d) { return mayShareAPixel(*d, c); });
        if ((joins || churns) && !under) {
            p.inLayer[i] = true;
            layer.push_back({c.hash, c.box});
            layerAt.push_back(i);
            if (!c.fill) layerPixels += c.box.area();
            if (churns) {
                churned += c.box.area();
                churning.insert(c.hash);
            }
        } else if (!c.box.empty()) {
            changing.push_back(&c);
        }
    }
    previous_ = std::move(seen);

    if (layerPixels < 0.5f * window.area()) {
        p.inLayer.assign(frame.size(), false);
        pictureValid_ = false;  // so the next layer worth keeping is drawn from what stayed
        return p;
    }
    p.useLayer = true;
    bool sameOrder = pictureValid_ && layer.size() == inPicture_.size() &&
                     std::equal(layer.begin(), layer.end(), inPicture_.begin(),
                                [](const Entry& a, const Entry& b) { return a.hash == b.hash; });
    if (!sameOrder) {
        // Commands that joined on top of everything the picture shows (a pop-up's dimming
        // over a world that stopped) are drawn onto it as it is, not redrawn with all beneath.
        std::size_t body = layer.size();
        if (pictureValid_) {
            std::unordered_map<std::uint64_t, int> left;
            for (const Entry& e : inPicture_) left[e.hash]++;
            std::vector<bool> shown(layer.size());
            for (std::size_t k = 0; k < layer.size(); ++k) shown[k] = left[layer[k].hash]-- > 0;
            while (body > 0 && !shown[body - 1]) body--;
        }
        const std::vector<Entry> below(layer.begin(), layer.begin() + static_cast<std::ptrdiff_t>(body));
        std::vector<PixelBox> boxes = pictureValid_ ? changedBoxes(below) : std::vector<PixelBox>{};
        noteLeaving(layer);
        // The same commands in another order change pixels nobody listed: draw it all.
        bool reordered = pictureValid_ && boxes.empty() &&
                         !std::equal(below.begin(), below.end(), inPicture_.begin(), inPicture_.end(),
                                     [](const Entry& a, const Entry& b) { return a.hash == b.hash; });
        for (PixelBox& b : boxes) b = b.intersect(window);
        std::erase_if(boxes, [](const PixelBox& b) { return b.empty(); });
        mergeOverlapping(boxes);
        float area = 0;
        for (const PixelBox& b : boxes) area += b.area();
        const bool large = area > 0.5f * window.area();
        if (pictureValid_ && !reordered && large && !banding_ && !keptInOrder(inPicture_, layer).empty()) {
            // Only joined, all over: what the picture shows stays good under them until
            // their band is drawn (a command of it that shares a pixel with one of them is
            // drawn before it), so they go in band by band and are drawn directly below.
            banding_ = true;
            bandedTo_ = window.y0;
            beforeBands_ = inPicture_;
        } else if (!pictureValid_ || reordered || large || banding_) {
            p.redraw = {window};
            banding_ = false;
        } else {
            // Where something that had stayed changed, that is where something left the
            // picture, tells where it keeps being drawn again (joining alone does not: a
            // scrolled map joins all over); what churns does not count: it comes back in
            // every frame, and what joins above it costs nothing more there.
            std::unordered_set<std::uint64_t> skip = churning;
            skip.insert(churned_.begin(), churned_.end());
            for (const PixelBox& b : changedBoxes(below, &skip)) markRedrawn(b.intersect(window));
            for (std::size_t k = body; k < layer.size(); ++k) {
                markRedrawn(wholePixels(layer[k].box).intersect(window));
                p.drawOnto.push_back(layerAt[k]);
            }
            p.redraw = std::move(boxes);
        }
        inPicture_ = std::move(layer);
        pictureValid_ = true;
    }
    churned_ = std::move(churning);
    if (banding_) {
        const float band = std::ceil((window.y1 - window.y0) / kJoinBands);
        p.redraw.push_back({window.x0, bandedTo_, window.x1, std::min(window.y1, bandedTo_ + band)});
        bandedTo_ += band;
        if (bandedTo_ >= window.y1) {
            banding_ = false;
        } else {
            p.joiningBox = {window.x0, bandedTo_, window.x1, window.y1};
            const std::vector<bool> kept = keptInOrder(beforeBands_, inPicture_);
            for (std::size_t k = 0; k < kept.size(); ++k)
                if (!kept[k]) p.joining.push_back(layerAt[k]);
        }
    }
    return p;
}

std::optional<StaticLayer::Plan> StaticLayer::adopt(const std::vector<CommandInfo>& frame,
                                                    const std::vector<Entry>& kept) {
    if (pictureValid_ || kept.empty()) return std::nullopt;
    Plan p;
    p.useLayer = true;
    p.inLayer.assign(frame.size(), false);
    std::vector<const CommandInfo*> changing;
    std::size_t next = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const CommandInfo& c = frame[i];
        bool under =
            std::any_of(changing.begin(), changing.end(), [&](const CommandInfo* d) { return mayShareAPixel(*d, c); });
        if (next < kept.size() && c.hash == kept[next].hash && !under) {
            p.inLayer[i] = true;
            next++;
        } else if (!c.box.empty()) {
            changing.push_back(&c);
        }
    }
    if (next != kept.size()) return std::nullopt;
    // Go on as if the picture had been drawn here: its commands count as long settled.
    frame_++;
    previous_.clear();
    for (std::size_t i = 0; i < frame.size(); ++i)
        previous_[frame[i].hash].push_back(p.inLayer[i] ? frame_ - kJoinFrames : frame_);
    inPicture_ = kept;
    pictureValid_ = true;
    return p;
}

}  // namespace engine
