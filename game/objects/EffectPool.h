#pragma once
// The single owner of a stage's particle effects. Each kind is a fixed set of ready-made
// effect objects under a named holder in the scene; playing one switches on the first idle
// member at the requested place, and its Effect switches it off again when it is done. When
// every member of a set is busy, nothing is played.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec.h"

namespace engine {
class GameObject;
}

namespace canopy {

class EffectPool : public engine::Component {
public:
    static EffectPool* getInstance();

    // The scene's holders and how many of their children each set takes.
    struct Holder {
        const char* name;
        std::size_t size;
    };
    static constexpr Holder kIce{"BrickIce", 10}, kWood{"BrickWood", 10}, kRock{"BrickRock", 10},
        kDust{"NormalDust", 20}, kGroundDust{"GroundDust", 10}, kBonus{"BonusEffect", 5};

    std::vector<engine::Ref<engine::GameObject>> iceEffects, woodEffects, rockEffects, dusts, groundDusts, bonusEffects;
    engine::Ref<engine::GameObject> resultPopupTotemEffect;
    engine::Ref<engine::GameObject> skilEffect;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void usingNormalEffect(engine::Vec2 pos);
    void usingDustEffect(engine::Vec2 pos);
    void usingBonusEffect(engine::Vec2 pos);
    void usingEffect(const std::string& tag, engine::Vec2 pos, int shapeIndex);
    void usingResultPopupTotemEffect();
    void setSkilEffect();
    void resetSkilEffect();

    // The debris scale of a block's shape index.
    static float shapeScale(int shapeIndex);

private:
    // The first idle member, switched on at `pos` (and at `scale`); none when all are busy.
    static engine::GameObject* play(const std::vector<engine::Ref<engine::GameObject>>& set, engine::Vec2 pos,
                                    std::optional<float> scale = std::nullopt);
    void findResultPopupTotemEffect();
    static inline EffectPool* instance_ = nullptr;
};

}  // namespace canopy
