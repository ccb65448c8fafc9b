#pragma once
// Tracks of animations over one rig. Each track has a current entry and a queue; a queued
// entry starts when the one before it ends (a non-looping one at its duration, a looping one
// at the end of the cycle it is in when the entry is queued) plus the entry's delay, carrying
// over the time that frame overshot. A non-looping entry holds its last frame and stays
// current until it is cleared or replaced. Tracks are applied in index order, so a higher
// track overrides the parts it keys.
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonPose.h"
#include "engine/anim/TrackEntry.h"

namespace engine {

class AnimationState {
public:
    void setData(std::shared_ptr<const SkeletonData> data);

    // Unknown names are logged and change nothing (nullptr).
    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    std::shared_ptr<TrackEntry> current(int track) const;
    // The same without sharing ownership, for the per-frame lookups.
    const TrackEntry* currentEntry(int track) const;
    int queuedCount(int track) const;
    // Whether any track has an entry waiting: only then can update() switch animations.
    bool hasQueued() const;

    void update(float dt);
    // Poses the parts keyed by the current entries. When a track's animation changes, the
    // parts only the old one keyed go back to their set-up bone and alpha first.
    void apply(SkeletonPose& pose);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        const SkeletonAnimationData* lastApplied = nullptr;
    };
    std::shared_ptr<TrackEntry> makeEntry(int track, const std::string& name, bool loop);

    std::shared_ptr<const SkeletonData> data_;
    std::map<int, Track> tracks_;
};

}  // namespace engine
