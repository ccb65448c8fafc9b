/*
 * Plays a rig's animations and draws its parts, working out the pose only on demand. advance()
 * moves the track clocks in state_ and marks pose_ stale; refreshPose() then writes the tracks
 * into pose_ once, when a query, a draw or a track change needs it. Code that replaces or clears
 * tracks, or resets the pose, must refresh first, or what the old tracks last showed would be
 * lost. With no rig set, data_ is null and part queries give empty results or the object's own
 * transform.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"

namespace engine {

bool SkeletonAnimation::setSkeletonData(const std::string& resourceName) {
    auto data = SkeletonDataCache::get(resourceName);
    setSkeletonData(data, resourceName);
    return data != nullptr;
}

void SkeletonAnimation::setSkeletonData(std::shared_ptr<const SkeletonData> data, const std::string& name) {
    data_ = std::move(data);
    dataName_ = name;
    state_.setData(data_);
    skin_ = "default";
    // One default entry per part keeps pose_ and data_->parts() on the same indices, which the
    // unchecked pose_[i] accesses rely on. Default entries are already the set-up pose, so nothing
    // is stale.
    pose_.assign(data_ ? data_->parts().size() : 0, PartPose{});
    poseStale_ = false;
}

void SkeletonAnimation::refreshPose() const {
    if (!poseStale_) return;
    poseStale_ = false;
    state_.apply(pose_);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    // The outgoing entry must reach pose_ before it is replaced; a later refresh would apply the
    // new entry instead.
    refreshPose();
    auto e = state_.setAnimation(track, name, loop);
    if (e) poseStale_ = true;
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop,
                                                            float delay) {
    return state_.addAnimation(track, name, loop, delay);
}

// The pose keeps what the cleared tracks last showed, so it is brought up to date first.
void SkeletonAnimation::clearTrack(int track) {
    refreshPose();
    state_.clearTrack(track);
}

void SkeletonAnimation::clearTracks() {
    refreshPose();
    state_.clearTracks();
}

std::string SkeletonAnimation::currentAnimationName(int track) const {
    const TrackEntry* e = state_.currentEntry(track);
    return e ? e->animationName : std::string();
}

float SkeletonAnimation::trackTime(int track) const {
    const TrackEntry* e = state_.currentEntry(track);
    return e ? e->trackTime : 0;
}

float SkeletonAnimation::animationDuration(const std::string& name) const {
    const SkeletonAnimationData* a = findAnimation(name);
    return a ? a->duration : 0;
}

const SkeletonAnimationData* SkeletonAnimation::findAnimation(const std::string& name) const {
    return data_ ? data_->findAnimation(name) : nullptr;
}

// No refresh is needed here: the skin is not part of the pose, and spriteOf() reads skin_ on each
// call.
bool SkeletonAnimation::setSkin(const std::string& name) {
    if (!data_ || !data_->hasSkin(name)) {
        Log::error("skeleton " + dataName_ + ": no skin \"" + name + "\"");
        return false;
    }
    skin_ = name;
    return true;
}

void SkeletonAnimation::setSlotsToSetupPose() {
    // Pending track changes go in before the reset. If the stale flag were left set, the next
    // query would apply the tracks over the values just reset. The next advance() marks the pose
    // stale again, so running tracks can write over the reset then.
    refreshPose();
    for (auto& p : pose_) p.resetSlot();
}

void SkeletonAnimation::setBonesToSetupPose() {
    refreshPose();
    for (auto& p : pose_) p.resetBone();
}

void SkeletonAnimation::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonAnimation::advance(float dt) {
    if (!data_) return;
    // A queued entry may take over in this update; the pose must first show the one leaving,
    // as it would have had it been drawn.
    if (state_.hasQueued()) refreshPose();
    state_.update(dt);
    poseStale_ = true;
}

void SkeletonAnimation::update() { advance(Time::deltaTime() * timeScale); }

// The pointer refers into pose_, so a later refresh changes the values behind it and
// setSkeletonData() can leave it dangling. Read it at once rather than keeping it.
const PartPose* SkeletonAnimation::partPose(const std::string& part) const {
    int i = data_ ? data_->findPart(part) : -1;
    if (i < 0) return nullptr;
    refreshPose();
    return &pose_[static_cast<std::size_t>(i)];
}

std::string SkeletonAnimation::spriteOf(std::size_t part) const {
    refreshPose();
    return partSprite(*data_, pose_, skin_, part);
}

std::string SkeletonAnimation::partSpriteName(const std::string& part) const {
    int i = data_ ? data_->findPart(part) : -1;
    return i >= 0 ? spriteOf(static_cast<std::size_t>(i)) : std::string();
}

Affine SkeletonAnimation::partToWorld(const std::string& part) const {
    int i = data_ ? data_->findPart(part) : -1;
    Affine world = transform().localToWorld();
    if (i < 0) return world;
    refreshPose();
    return world * partMatrices(*data_, pose_)[static_cast<std::size_t>(i)];
}

void SkeletonAnimation::collectWorld(DrawList& out, const RenderContext&) {
    if (!data_ || !meshRendererEnabled_ || !gameObject().activeInHierarchy()) return;
    const auto& parts = data_->parts();
    refreshPose();
    // Matrices are built for all parts before any is skipped, because a hidden part still places
    // its children. Alpha is not inherited: a faded parent leaves its children visible.
    std::vector<Affine> local = partMatrices(*data_, pose_);
    Affine world = transform().localToWorld();

    for (std::size_t i : drawOrder(*data_)) {
        const SkeletonPart& part = parts[i];
        float alpha = pose_[i].alpha * color.a;
        if (alpha <= 0 || part.w <= 0 || part.h <= 0) continue;
        std::string spriteName = spriteOf(i);
        if (spriteName.empty()) continue;
        Sprite sprite = SpriteLibrary::get(spriteName);
        if (!sprite) continue;  // a missing picture draws nothing rather than a blank box

        Affine m = world * local[i];
        // The pivot is the origin of the part's space, so the quad is laid out around it: w = 2
        // with pivotX = 0.25 spans x from -0.5 to 1.5.
        float x0 = -part.pivotX * part.w, x1 = (1 - part.pivotX) * part.w;
        float y0 = -part.pivotY * part.h, y1 = (1 - part.pivotY) * part.h;
        Color c{color.r, color.g, color.b, alpha};
        DrawItem item;
        item.sortingLayer = sortingLayer();
        item.order = sortingOrder;
        item.texture = sprite.texture;
        // Texture rows run top to bottom, so v = 1 is the bottom edge.
        auto vertex = [&](float x, float y, float u, float v) {
            return Vertex{m.apply(Vec3{x, y, 0}).xy(), c, Vec2{u, v}};
        };
        item.vertices = {vertex(x0, y0, 0, 1), vertex(x1, y0, 1, 1), vertex(x1, y1, 1, 0), vertex(x0, y1, 0, 0)};
        // Two triangles share the diagonal from corner 0 to corner 2.
        item.indices = {0, 1, 2, 0, 2, 3};
        out.world.push_back(std::move(item));
    }
}

}  // namespace engine
