#pragma once
// A rig drawn as an interface element: the parts of a skeleton posed by animations on tracks
// (the same rules as a world SkeletonAnimation), placed in the element's rectangle with the
// rig's origin at its centre and `rigHeight` rig units filling its height. Interface
// animations run on unscaled time by default, so they play while the game is paused.
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() { raycastTarget = false; }

    // Loads the rig through SkeletonDataCache ("Skeletons/result_star"); false when missing.
    bool setSkeletonData(const std::string& resourceName);
    bool valid() const { return data_ != nullptr; }

    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    // Empty when the track has nothing.
    std::string currentAnimationName(int track = 0) const;
    // Length of a named animation in seconds; 0 when it does not exist.
    float animationDuration(const std::string& name) const;

    // Unknown skins are logged and change nothing (false). A new rig starts with "default".
    bool setSkin(const std::string& name);
    const std::string& currentSkinName() const { return skin_; }

    float rigHeight = 1;
    float timeScale = 1;
    bool unscaledTime = true;

    void update() override;
    void emit(DrawList& out, const Rect& screenRect, float canvasScale, Mirror mirror) override;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string name_;
    std::string skin_ = "default";
    AnimationState state_;
    SkeletonPose pose_;
};

}  // namespace engine
