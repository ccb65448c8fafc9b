#pragma once
// The life every local service module shares: one component on its own persistent object,
// made on first use and gone with the persistent scene (a new process, or a test's reset).
// `T::kObjectName` names the object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace canopy {

template <class T>
class ServiceObject : public engine::Component {
public:
    // The module, made when there is none yet.
    static T* instance() {
        if (T* t = existing()) return t;
        auto& obj = engine::SceneManager::persistent().createObject(T::kObjectName);
        instance_ = &obj.template addComponent<T>();
        return instance_;
    }
    // The module when it exists, without making it.
    static T* existing() {
        if (instance_ && instance_->alive() && !instance_->destroyRequested()) return instance_;
        instance_ = nullptr;
        return nullptr;
    }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace canopy
