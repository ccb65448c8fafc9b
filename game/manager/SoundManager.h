#pragma once
// Music and the effect sounds. Stage objects reach it through getInstance() and skip the call
// when no scene holds one; the sound issue adds the sources and the clips.
#include "engine/core/Component.h"

namespace canopy {

enum class EffectSound {
    MainSidePopup = 0,
    Button,
    BuyItem,
    GetTarget,
    GetStar,
    ShotMonkey,
    CrashMonkey,
    CrashReflection,
    BreakObject,
    GetBonus,
    UsingEarthQuake,
    UsingSnowStorm,
    UsingTargetAcquisition,
    GoOn,
    Clear,
    Fail,
};

class SoundManager : public engine::Component {
public:
    // The scene's sound manager, or none.
    static SoundManager* getInstance();
    void awake() override;
    void onDestroy() override;
    void usingEffectSound(EffectSound sound);
    void onBgm();
    void offBgm();

private:
    static inline SoundManager* instance_ = nullptr;
};

}  // namespace canopy
