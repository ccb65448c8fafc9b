/*
 * Prepares two scene props and leaves both switched off: a position shake on an object that
 * already exists and a skeleton ring on a newly made one.
 */
#include "game/content/ItemContent.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace canopy::content {

namespace {
// The ground trembles: a quick uneven jolt side to side and a little up and down.
engine::Animator::State shakeAnim() {
    engine::Animator::State s{"ShakeAnim", 0.48f, true, {}};
    const float xs[] = {0, 0.07f, -0.06f, 0.05f, -0.08f, 0.06f, -0.04f, 0.07f, -0.06f, 0.04f, -0.05f, 0.03f, 0};
    const float ys[] = {0, 0.02f, -0.01f, 0.03f, 0, -0.02f, 0.02f, 0, -0.01f, 0.02f, 0, 0.01f, 0};
    // Thirteen keys 0.04 apart run from 0 to 12 * 0.04 = 0.48, the length given above. Both tables
    // start and end at 0, so the shake leaves no offset behind.
    for (int i = 0; i < 13; ++i) s.keys.push_back({0.04f * static_cast<float>(i), {xs[i], ys[i], 0}});
    return s;
}
}  // namespace

void buildItemProps(engine::Scene& s) {
    // Without "Map" the shake is left out, but the mark is still made.
    if (engine::GameObject* map = s.find("Map")) {
        auto& shake = map->addComponent<engine::Animator>();
        shake.states.push_back(shakeAnim());
        shake.setEnabled(false);
    }
    engine::GameObject& mark = s.createObject("Mark");
    auto& ring = mark.addComponent<engine::SkeletonAnimation>();
    ring.setSkeletonData("Skeletons/mark");
    ring.setSortingLayerName("Effect");
    ring.sortingOrder = 20;
    ring.setEnabled(false);
}

}  // namespace canopy::content
