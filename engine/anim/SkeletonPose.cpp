/*
 * Turns keyed animation into what is needed to draw a rig. sampleChannel() writes one channel's
 * value into the pose; partMatrices() and partSprite() then combine the pose with the rig's set-up
 * values, while drawOrder() needs the rig alone. Pose entries and parts are matched by index.
 */
#include "engine/anim/SkeletonPose.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

float lerp(float a, float b, float k) { return a + (b - a) * k; }

}  // namespace

void sampleChannel(const SkeletonChannel& channel, float time, SkeletonPose& pose) {
    if (channel.keys.empty() || channel.part < 0 || channel.part >= static_cast<int>(pose.size())) return;
    const auto& keys = channel.keys;
    PartPose& p = pose[static_cast<std::size_t>(channel.part)];

    SkeletonKey v;
    if (time <= keys.front().t) {
        v = keys.front();
    } else if (time >= keys.back().t) {
        v = keys.back();
    } else {
        // Time is strictly between the first and last keys here, so `next` is neither begin nor
        // end. With x = 0 at t = 1 and x = 10 at t = 3, time 1.5 gives k = 0.25 and x = 2.5.
        auto next =
            std::upper_bound(keys.begin(), keys.end(), time, [](float t, const SkeletonKey& k) { return t < k.t; });
        const SkeletonKey& b = *next;
        const SkeletonKey& a = *(next - 1);
        float span = b.t - a.t;
        float k = span > 0 ? (time - a.t) / span : 1.0f;
        // Angles blend as plain numbers: from 350 to 10 the part turns back through 180, not
        // across 360.
        v.rot = lerp(a.rot, b.rot, k);
        v.x = lerp(a.x, b.x, k);
        v.y = lerp(a.y, b.y, k);
        v.sx = lerp(a.sx, b.sx, k);
        v.sy = lerp(a.sy, b.sy, k);
        v.alpha = lerp(a.alpha, b.alpha, k);
    }
    // Groups the channel never keys keep their earlier values. Keying one bone field writes all
    // five.
    if (channel.keysBone) {
        p.rot = v.rot;
        p.x = v.x;
        p.y = v.y;
        p.sx = v.sx;
        p.sy = v.sy;
    }
    if (channel.keysAlpha) p.alpha = v.alpha;
    if (channel.keysSprite) {
        // The latest picture switch at or before `time`; before the first one the part keeps
        // whatever it showed.
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            if (it->t <= time && !it->sprite.empty()) {
                p.spriteOverride = it->sprite;
                break;
            }
    }
}

std::vector<Affine> partMatrices(const SkeletonData& data, const SkeletonPose& pose) {
    const auto& parts = data.parts();
    std::vector<Affine> out(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const SkeletonPart& part = parts[i];
        // Parts beyond the end of the pose take their set-up placement.
        PartPose p = i < pose.size() ? pose[i] : PartPose{};
        float r = (part.rot + p.rot) * kDegToRad;
        float c = std::cos(r), s = std::sin(r);
        Affine local;
        // Rotation and scale combined: 90 degrees with sx = 2 and sy = 1 gives a = 0, b = 2, c =
        // -1, d = 0.
        local.a = c * p.sx;
        local.b = s * p.sx;
        local.c = -s * p.sy;
        local.d = c * p.sy;
        local.tx = part.x + p.x;
        local.ty = part.y + p.y;
        // Parents come first in the file, so their matrices are ready.
        out[i] = part.parent >= 0 ? out[static_cast<std::size_t>(part.parent)] * local : local;
    }
    return out;
}

std::vector<std::size_t> drawOrder(const SkeletonData& data) {
    const auto& parts = data.parts();
    std::vector<std::size_t> order(parts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return parts[a].order < parts[b].order; });
    return order;
}

std::string partSprite(const SkeletonData& data, const SkeletonPose& pose, const std::string& skin, std::size_t part) {
    const PartPose& p = pose[part];
    if (!p.spriteOverride.empty()) return p.spriteOverride;
    const std::string& name = data.parts()[part].name;
    // An empty name from the skin still counts as found, so the fallbacks are not tried and
    // collectWorld() skips the part.
    if (auto s = data.skinSprite(skin, name)) return *s;
    if (auto s = data.skinSprite("default", name)) return *s;
    return data.parts()[part].sprite;
}

}  // namespace engine
