/*
 * Plays animation tracks on a rig and turns the resulting pose into textured quads on the screen
 * draw list. setSkeletonData has to succeed before anything plays or draws, since it supplies the
 * data and sizes the pose that emit indexes by part. update only moves the tracks' time on; emit
 * applies them to the pose, builds the part matrices and pushes a quad for each visible part.
 */
#include "engine/ui/SkeletonGraphic.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

namespace engine {

// A failed load still replaces the old rig: its tracks are dropped, the pose is left empty, and
// update and emit return early until a later load succeeds.
bool SkeletonGraphic::setSkeletonData(const std::string& resourceName) {
    data_ = SkeletonDataCache::get(resourceName);
    name_ = resourceName;
    skin_ = "default";
    state_ = AnimationState{};
    state_.setData(data_);
    pose_.assign(data_ ? data_->parts().size() : 0, PartPose{});
    return data_ != nullptr;
}

bool SkeletonGraphic::setSkin(const std::string& name) {
    if (!data_ || !data_->hasSkin(name)) {
        Log::error("skeleton " + name_ + ": no skin \"" + name + "\"");
        return false;
    }
    skin_ = name;
    return true;
}

std::shared_ptr<TrackEntry> SkeletonGraphic::setAnimation(int track, const std::string& name, bool loop) {
    return data_ ? state_.setAnimation(track, name, loop) : nullptr;
}

std::shared_ptr<TrackEntry> SkeletonGraphic::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return data_ ? state_.addAnimation(track, name, loop, delay) : nullptr;
}

void SkeletonGraphic::clearTracks() { state_.clearTracks(); }

std::string SkeletonGraphic::currentAnimationName(int track) const {
    const TrackEntry* e = state_.currentEntry(track);
    return e ? e->animationName : std::string();
}

float SkeletonGraphic::animationDuration(const std::string& name) const {
    const SkeletonAnimationData* a = data_ ? data_->findAnimation(name) : nullptr;
    return a ? a->duration : 0;
}

void SkeletonGraphic::update() {
    if (!data_) return;
    float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    state_.update(dt * timeScale);
}

void SkeletonGraphic::emit(DrawList& out, const Rect& r, float, Mirror mirror) {
    if (!data_ || color.a <= 0 || rigHeight <= 0) return;
    state_.apply(pose_);
    const auto& parts = data_->parts();
    std::vector<Affine> local = partMatrices(*data_, pose_);
    // Rig units to window pixels, y down, origin at the rectangle's centre.
    float k = r.h / rigHeight;
    // With r.h 200 and rigHeight 4, k is 50, so a point at rig y 1 lands 50 pixels above the
    // centre; the negative d turns the rig's upward y into the window's downward y.
    Affine place;
    place.a = mirror.x ? -k : k;
    place.d = mirror.y ? k : -k;
    place.tx = r.x + r.w / 2;
    place.ty = static_cast<float>(Screen::height()) - (r.y + r.h / 2);

    for (std::size_t i : drawOrder(*data_)) {
        const SkeletonPart& part = parts[i];
        float alpha = pose_[i].alpha * color.a;
        if (alpha <= 0 || part.w <= 0 || part.h <= 0) continue;
        // The skin is looked up at each draw, so setSkin shows on the next emit without restarting
        // the tracks.
        Sprite sprite = SpriteLibrary::get(partSprite(*data_, pose_, skin_, i));
        if (!sprite) continue;
        Affine m = place * local[i];
        // Corners are measured from the pivot, so the part turns about it: pivotX 0.5 and w 40
        // give x from -20 to 20.
        float x0 = -part.pivotX * part.w, x1 = (1 - part.pivotX) * part.w;
        float y0 = -part.pivotY * part.h, y1 = (1 - part.pivotY) * part.h;
        Color c{color.r, color.g, color.b, alpha};
        auto vertex = [&](float x, float y, float u, float v) {
            return Vertex{m.apply(Vec3{x, y, 0}).xy(), c, Vec2{u, v}};
        };
        ScreenItem item;
        item.shape.texture = sprite.texture;
        item.shape.vertices = {vertex(x0, y0, 0, 1), vertex(x1, y0, 1, 1), vertex(x1, y1, 1, 0), vertex(x0, y1, 0, 0)};
        item.shape.indices = {0, 1, 2, 0, 2, 3};
        out.screen.push_back(std::move(item));
    }
}

}  // namespace engine
