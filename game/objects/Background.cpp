#include "game/objects/Background.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace canopy {

void Background::start() {
    if (auto* anim = gameObject().getComponentInChildren<engine::SkeletonAnimation>())
        anim->setAnimation(0, "animation", true);
}

}  // namespace canopy
