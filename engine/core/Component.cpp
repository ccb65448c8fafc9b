/*
 * Keeps a component's enabled state in step with its hooks and hands its sequences to the scene.
 * enabledCalled_ records that onEnable has run without a matching onDisable, so repeated changes
 * keep the two hooks paired.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before awake, or under an inactive object, only the flag changes and no hook runs.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook, so an onEnable that disables its own component still gets its
        // onDisable.
        enabledCalled_ = true;
        gameObject_->scene().markStartPending();
        gameObject_->scene().cameOn(*this);
        onEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

std::shared_ptr<bool> Component::startSequence(Sequence sequence) {
    auto handle = sequence.release();
    if (!handle) return std::make_shared<bool>(true);
    if (!alive() || !gameObject_->activeInHierarchy()) {
        // release() gave up ownership, so a sequence that is not started must be destroyed here or
        // its frame would leak.
        handle.destroy();
        return std::make_shared<bool>(true);
    }
    return gameObject_->scene().sequences().start(*this, handle);
}

void Component::stopAllSequences() {
    if (gameObject_) gameObject_->scene().sequences().stopOwner(*this);
}

}  // namespace engine
