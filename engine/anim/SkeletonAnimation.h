#pragma once
// A rig drawn from its parts and posed by animations on tracks (see AnimationState for the
// track rules). It is its own world renderer: each part is a textured quad in the object's
// space, drawn in the parts' order with the renderer's sorting layer and order. The mesh
// renderer flag hides the drawing while the animation keeps running (the game hides a target
// after it is collected but still reads its state).
//
// Time: update() advances by the scaled frame time times `timeScale`. The pose itself is worked
// out when something looks at it (a pose query or drawing), so rigs nobody draws, as in a
// headless run, cost only their track clocks.
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkeletonAnimation : public Renderer {
public:
    // Loads the rig through SkeletonDataCache ("Skeletons/baby"); false when it is missing.
    // A new rig starts in its set-up pose with the "default" skin and no tracks.
    bool setSkeletonData(const std::string& resourceName);
    bool setSkeletonDataName(const std::string& resourceName) { return setSkeletonData(resourceName); }
    void setSkeletonData(std::shared_ptr<const SkeletonData> data, const std::string& name = {});
    const std::string& skeletonDataName() const { return dataName_; }
    const SkeletonData* skeletonData() const { return data_.get(); }
    bool valid() const { return data_ != nullptr; }

    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track);
    void clearTracks();
    std::shared_ptr<TrackEntry> getCurrent(int track) const { return state_.current(track); }
    // Empty when the track has nothing.
    std::string currentAnimationName(int track = 0) const;
    float trackTime(int track = 0) const;
    // Length of a named animation in seconds; 0 when it does not exist.
    float animationDuration(const std::string& name) const;
    const SkeletonAnimationData* findAnimation(const std::string& name) const;

    float timeScale = 1;
    Color color;  // tint multiplied into every part

    // Unknown skins are logged and change nothing (false).
    bool setSkin(const std::string& name);
    const std::string& currentSkinName() const { return skin_; }
    void setSlotsToSetupPose();  // pictures and alpha
    void setBonesToSetupPose();  // offsets, rotations, scales
    void setToSetupPose();

    bool meshRendererEnabled() const { return meshRendererEnabled_; }
    void setMeshRendererEnabled(bool enabled) { meshRendererEnabled_ = enabled; }
    int getSortingOrder() const { return sortingOrder; }
    void setSortingOrder(int order) { sortingOrder = order; }

    // Advances the tracks by `dt` seconds of animation time and re-poses (update() calls it).
    void advance(float dt);

    // Pose queries by part name (nothing or empty for unknown parts).
    const PartPose* partPose(const std::string& part) const;
    // The picture a part shows now: a key's switch, else the skin's, else the default skin's,
    // else its set-up picture.
    std::string partSpriteName(const std::string& part) const;
    // A part's map from its own space to world space.
    Affine partToWorld(const std::string& part) const;

    void update() override;
    void collectWorld(DrawList& out, const RenderContext& context) override;

private:
    std::string spriteOf(std::size_t part) const;
    // Applies the tracks to the pose if they moved since it was last worked out.
    void refreshPose() const;

    std::shared_ptr<const SkeletonData> data_;
    std::string dataName_;
    // Applying only records which animation each track last posed, so it may run from the
    // const pose queries.
    mutable AnimationState state_;
    mutable SkeletonPose pose_;
    mutable bool poseStale_ = false;
    std::string skin_ = "default";
    bool meshRendererEnabled_ = true;
};

}  // namespace engine
