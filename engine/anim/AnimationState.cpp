/*
 * Plays skeleton animations on numbered tracks and writes the result into a pose. setData() comes
 * first, because names are looked up in that data when an entry is made. After that, update()
 * advances the clocks and swaps in queued entries, and apply() samples whatever is current, so a
 * frame calls them in that order. Each queued entry's start time is measured on the clock of the
 * entry before it, not on a shared one.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// With a duration of 2, a track time of 5 gives 1 when looping and 2 otherwise. Negative times,
// used while a delay runs, count as 0.
float TrackEntry::animationTime() const {
    float d = duration();
    float t = std::max(trackTime, 0.0f);
    if (d <= 0) return 0;
    if (loop) return std::fmod(t, d);
    return std::min(t, d);
}

void AnimationState::setData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // Also drops each track's lastApplied, a plain pointer into the old data.
    tracks_.clear();
}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, const std::string& name, bool loop) {
    const SkeletonAnimationData* anim = data_ ? data_->findAnimation(name) : nullptr;
    if (!anim) {
        Log::error("skeleton animation \"" + name + "\" not found");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->track = track;
    e->animationName = name;
    e->loop = loop;
    e->animation = anim;
    // The entry shares ownership of the data, so its plain animation pointer stays valid for
    // callers who keep the entry after setData().
    e->data = data_;
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    auto e = makeEntry(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks_[track];
    // lastApplied is left alone on purpose: apply() needs it to reset the parts that only the old
    // animation keyed.
    t.queue.clear();
    t.current = e;
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    auto e = makeEntry(track, name, loop);
    if (!e) return nullptr;
    e->delay = delay;
    Track& t = tracks_[track];
    if (!t.current) {
        // With nothing to wait for, the delay becomes a negative clock: a delay of 0.5 starts at
        // -0.5, and apply() poses nothing until it reaches 0.
        e->trackTime = -std::max(delay, 0.0f);
        t.current = e;
        return e;
    }
    if (t.queue.empty()) {
        const TrackEntry& prev = *t.current;
        float d = prev.duration();
        // A loop ends at its next cycle boundary: duration 2 at time 5 gives (2 + 1) * 2 = 6, and
        // a delay of 0.5 makes startAt 6.5. A negative delay can start the entry earlier, but not
        // before the present time.
        float end;
        if (!prev.loop)
            end = std::max(d, prev.trackTime);
        else if (d > 0)
            end = (std::floor(std::max(prev.trackTime, 0.0f) / d) + 1) * d;
        else
            end = prev.trackTime;
        e->startAt = std::max(end + delay, prev.trackTime);
    } else {
        // The entry before this one has not started yet, so its clock will begin near 0 and a
        // looping one plays a single cycle.
        e->startAt = std::max(t.queue.back()->duration() + delay, 0.0f);
    }
    t.queue.push_back(e);
    return e;
}

void AnimationState::clearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    it->second.current.reset();
    it->second.queue.clear();
    it->second.lastApplied = nullptr;  // the pose stays where the animation left it
}

void AnimationState::clearTracks() {
    // clearTrack() empties a track without erasing it from the map, which keeps this iteration
    // valid.
    for (auto& [index, t] : tracks_) clearTrack(index);
}

std::shared_ptr<TrackEntry> AnimationState::current(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current;
}

const TrackEntry* AnimationState::currentEntry(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current.get();
}

int AnimationState::queuedCount(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0 : static_cast<int>(it->second.queue.size());
}

bool AnimationState::hasQueued() const {
    for (const auto& [index, t] : tracks_)
        if (!t.queue.empty()) return true;
    return false;
}

void AnimationState::update(float dt) {
    for (auto& [index, t] : tracks_) {
        if (!t.current) continue;
        t.current->trackTime += dt * t.current->timeScale;
        // A loop, since one long frame can pass several short entries. Reaching 6.7 with a start
        // at 6.5 begins the next entry at 0.2.
        while (!t.queue.empty() && t.current->trackTime >= t.queue.front()->startAt) {
            float overshoot = t.current->trackTime - t.queue.front()->startAt;
            t.current = t.queue.front();
            t.queue.pop_front();
            t.current->trackTime = overshoot;
        }
    }
}

void AnimationState::apply(SkeletonPose& pose) {
    if (!data_) return;
    pose.resize(data_->parts().size());
    for (auto& [index, t] : tracks_) {
        const SkeletonAnimationData* anim = t.current ? t.current->animation : nullptr;
        // Compares animations, not entries, so restarting the same one resets nothing.
        if (t.lastApplied && t.lastApplied != anim) {
            for (const SkeletonChannel& c : t.lastApplied->channels) {
                if (anim && anim->keysPart(c.part)) continue;
                PartPose& p = pose[static_cast<std::size_t>(c.part)];
                if (c.keysBone) p.resetBone();
                if (c.keysAlpha) p.alpha = 1;
            }
        }
        t.lastApplied = anim;
        if (!anim || t.current->trackTime < 0) continue;
        float time = t.current->animationTime();
        for (const SkeletonChannel& c : anim->channels) sampleChannel(c, time, pose);
    }
}

}  // namespace engine
