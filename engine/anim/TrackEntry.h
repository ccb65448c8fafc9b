#pragma once
// One animation playing (or queued) on a track of a SkeletonAnimation.
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine {

struct TrackEntry {
    int track = 0;
    std::string animationName;
    bool loop = false;
    float delay = 0;      // for a queued entry: seconds after the previous entry ends
    float trackTime = 0;  // seconds since it started (negative while a delay runs down)
    float timeScale = 1;  // multiplies the skeleton's time scale for this entry

    float duration() const { return animation ? animation->duration : 0; }
    // Time within the animation: wrapped for a looping entry, held at the end otherwise.
    float animationTime() const;
    // A non-looping entry past its end (it keeps its last frame until replaced).
    bool isComplete() const { return !loop && trackTime >= duration(); }

    const SkeletonAnimationData* animation = nullptr;
    std::shared_ptr<const SkeletonData> data;  // keeps `animation` alive
    float startAt = 0;                         // queued: the previous entry's trackTime at which this one starts
};

}  // namespace engine
