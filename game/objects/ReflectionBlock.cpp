#include "game/objects/ReflectionBlock.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/objects/Spring.h"

namespace canopy {

void ReflectionBlock::addColliderComponent() {
    auto springs = gameObject().getComponentsInChildren<Spring>(true);
    float n = static_cast<float>(springs.size());
    auto& box = gameObject().addComponent<engine::BoxCollider2D>();
    box.setSize({n, 1});
    box.setOffset({(n - 1) * 0.5f, 0});
    if (!springs.empty()) box.setMaterial(springs.front()->material);
    springs_.assign(springs.begin(), springs.end());
}

}  // namespace canopy
