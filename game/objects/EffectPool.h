#pragma once
// Pooled effects (dust, debris, bonus sparkle, skill hint). Stage objects reach it through
// getInstance() and skip the call when the scene holds none; the effects issue fills the pools.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace canopy {

class EffectPool : public engine::Component {
public:
    static EffectPool* getInstance();
    void awake() override;
    void onDestroy() override;
    void usingNormalEffect(engine::Vec2 pos);
    void usingBonusEffect(engine::Vec2 pos);
    void usingEffect(const std::string& tag, engine::Vec2 pos, int shapeIndex);
    void setSkilEffect();
    void resetSkilEffect();

private:
    static inline EffectPool* instance_ = nullptr;
};

}  // namespace canopy
