#pragma once
// The current pose of a rig's parts, as offsets from the set-up pose. The pose persists:
// clearing a track leaves the parts where its animation put them until a set-up reset.
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Transform.h"

namespace engine {

struct PartPose {
    float rot = 0, x = 0, y = 0;  // added to the set-up values
    float sx = 1, sy = 1;
    float alpha = 1;
    std::string spriteOverride;  // set by a key that switches the picture; empty: skin or set-up

    void resetBone() { rot = x = y = 0, sx = sy = 1; }
    void resetSlot() {
        alpha = 1;
        spriteOverride.clear();
    }
};

using SkeletonPose = std::vector<PartPose>;

// Writes the channel's value at `time` (seconds into the animation) into the pose.
void sampleChannel(const SkeletonChannel& channel, float time, SkeletonPose& pose);

// Each part's map from its own space (origin at its pivot) to the rig's space.
std::vector<Affine> partMatrices(const SkeletonData& data, const SkeletonPose& pose);

// Part indices in drawing order: by their order, ties as the file lists them.
std::vector<std::size_t> drawOrder(const SkeletonData& data);

// The picture a part shows: the pose's switched picture, else the skin's, else the default
// skin's, else its set-up picture.
std::string partSprite(const SkeletonData& data, const SkeletonPose& pose, const std::string& skin, std::size_t part);

}  // namespace engine
