#pragma once
// An interface element that grows with the player's interface size (1 is as designed, up to
// 1.5) about its anchor: its offset from the anchor grows by the factor, and (unless `sizeToo`
// is off) its size too, so the elements anchored in one corner all grow away from it together
// without running into each other. A group that would run into the next corner's names its
// `reach` (how far from its anchor it goes, designed) and may use only `share` of its parent's
// width less `margin`: the factor stops where the group would cross that.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine {

class ScalesWithInterface : public Component {
public:
    static float factor() { return factor_; }
    static void setFactor(float f) { factor_ = f < 1 ? 1 : (f > 2 ? 2 : f); }
    // The scale an element of `size` takes in `space` keeping to `room` of it (0: no limit),
    // never below 1.
    static float within(Vec2 size, Vec2 space, Vec2 room);

    bool sizeToo = true;
    float reach = 0;  // 0: no limit
    float share = 1;
    float margin = 0;

    void start() override;
    void update() override;

private:
    float applied_ = 0;
    Vec2 designedPosition_;
    bool known_ = false;
    static inline float factor_ = 1;
};

}  // namespace engine
