#pragma once
// The stage background: layers that slide with the camera at their own pace (parallax),
// pictures such as clouds that drift and wrap round the playfield, and skeletal animations
// (birds, fireflies, falling leaves) replayed at random intervals while the stage is played.
// The screen fitting scales the whole background.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class SkeletonAnimation;
}

namespace canopy {

struct RepeatAnimationSet {
    engine::Ref<engine::SkeletonAnimation> anim;
    float repeatTime = 0;  // seconds between replays
    float nowTime = 0;     // countdown to the next replay
    std::string animName;
    float timeScale = 1;
};

class Background : public engine::Component {
public:
    std::vector<RepeatAnimationSet> repeatAnimation;
    int minRepeatTime = 5, maxRepeatTime = 15;
    std::vector<engine::Ref<engine::GameObject>> movingImages;
    std::vector<float> imageSpeeds;
    float minImageSpeed = 0.1f, maxImageSpeed = 0.4f;

    // A layer that follows the camera's x by `factor` (1: fixed on screen, 0: fixed in the world).
    struct ParallaxLayer {
        engine::Ref<engine::GameObject> layer;
        float factor = 0;
        float baseX = 0;  // its own place, taken when the background starts
    };
    std::vector<ParallaxLayer> parallaxLayers;

    void start() override;
    void update() override;
    void lateUpdate() override;
    bool isReplaying() const { return isRepeat; }

private:
    engine::Sequence replaySequence();
    float randomSpeed() const;
    bool isRepeat = false;
};

}  // namespace canopy
