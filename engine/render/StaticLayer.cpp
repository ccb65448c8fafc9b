#include "engine/render/StaticLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelBox PixelBox::intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::unite(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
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

// The boxes of the commands that joined or left the layer since the picture was drawn.
std::vector<PixelBox> StaticLayer::changedBoxes(const std::vector<Entry>& now) const {
    std::unordered_map<std::uint64_t, int> count;
    for (const Entry& e : inPicture_) count[e.hash]++;
    for (const Entry& e : now) count[e.hash]--;
    std::vector<PixelBox> boxes;
    auto collect = [&](const std::vector<Entry>& list, int sign) {
        std::unordered_map<std::uint64_t, int> left = count;
        for (const Entry& e : list) {
            int& n = left[e.hash];
            if (n * sign > 0) {
                boxes.push_back(wholePixels(e.box));
                n -= sign;
            }
        }
    };
    collect(inPicture_, 1);  // left the layer
    collect(now, -1);        // joined it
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
    std::vector<PixelBox> changing;  // boxes of the commands drawn outside the layer so far
    std::vector<Entry> layer;
    float layerPixels = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const CommandInfo& c = frame[i];
        // Equal commands are matched one for one, so a second copy of a sprite that appeared
        // this frame is new.
        std::vector<long>& copies = seen[c.hash];
        auto before = previous_.find(c.hash);
        bool unchanged = before != previous_.end() && copies.size() < before->second.size();
        copies.push_back(unchanged ? before->second[copies.size()] : frame_);
        long age = frame_ - copies.back();
        int& inPicture = pictured[c.hash];
        bool joins = unchanged && (inPicture > 0 || !pictureValid_ || age >= kJoinFrames || !redrawnLately(c.box));
        if (inPicture > 0) inPicture--;
        bool under = false;
        if (joins)
            for (const PixelBox& b : changing)
                if (b.overlaps(c.box)) {
                    under = true;
                    break;
                }
        if (joins && !under) {
            p.inLayer[i] = true;
            layer.push_back({c.hash, c.box});
            if (!c.fill) layerPixels += c.box.area();
        } else if (!c.box.empty()) {
            changing.push_back(c.box);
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
        std::vector<PixelBox> boxes = pictureValid_ ? changedBoxes(layer) : std::vector<PixelBox>{};
        // The same commands in another order change pixels nobody listed: draw it all.
        bool reordered = pictureValid_ && boxes.empty();
        for (PixelBox& b : boxes) b = b.intersect(window);
        std::erase_if(boxes, [](const PixelBox& b) { return b.empty(); });
        mergeOverlapping(boxes);
        float area = 0;
        for (const PixelBox& b : boxes) area += b.area();
        if (!pictureValid_ || reordered || area > 0.5f * window.area()) {
            p.redraw = {window};
        } else {
            for (const PixelBox& b : boxes) markRedrawn(b);
            p.redraw = std::move(boxes);
        }
        inPicture_ = std::move(layer);
        pictureValid_ = true;
    }
    return p;
}

std::optional<StaticLayer::Plan> StaticLayer::adopt(const std::vector<CommandInfo>& frame,
                                                    const std::vector<Entry>& kept) {
    if (pictureValid_ || kept.empty()) return std::nullopt;
    Plan p;
    p.useLayer = true;
    p.inLayer.assign(frame.size(), false);
    std::vector<PixelBox> changing;
    std::size_t next = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const CommandInfo& c = frame[i];
        bool under =
            std::any_of(changing.begin(), changing.end(), [&](const PixelBox& b) { return b.overlaps(c.box); });
        if (next < kept.size() && c.hash == kept[next].hash && !under) {
            p.inLayer[i] = true;
            next++;
        } else if (!c.box.empty()) {
            changing.push_back(c.box);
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
