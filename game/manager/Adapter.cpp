#include "game/manager/Adapter.h"

#include "engine/core/SceneManager.h"

namespace canopy {

Adapter* Adapter::existing() {
    if (instance_ && instance_->alive()) return instance_;
    instance_ = engine::SceneManager::findObjectOfType<Adapter>(true);
    return instance_;
}

Adapter* Adapter::getInstance() {
    if (Adapter* a = existing()) return a;
    auto& obj = engine::SceneManager::active().createObject("Adapter");
    instance_ = &obj.addComponent<Adapter>();
    engine::SceneManager::markPersistent(obj);
    return instance_;
}

void Adapter::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void Adapter::record(MESSAGE code, std::vector<Arg> args) {
    sent_.push_back({static_cast<int>(code), std::move(args)});
}

void Adapter::send(MESSAGE code) { record(code, {}); }
void Adapter::send(MESSAGE code, int index) { record(code, {std::int64_t{index}}); }
void Adapter::send(MESSAGE code, const std::string& id) { record(code, {id}); }
void Adapter::send(MESSAGE code, const std::string& id, int steps) { record(code, {id, std::int64_t{steps}}); }
void Adapter::send(MESSAGE code, const std::string& id, std::int64_t score) { record(code, {id, score}); }
void Adapter::send(MESSAGE code, const std::string& name, const std::string& parameter, const std::string& value) {
    record(code, {name, parameter, value});
}
void Adapter::send(MESSAGE code, const std::string& name, const std::string& parameter, int value) {
    record(code, {name, parameter, std::int64_t{value}});
}

}  // namespace canopy
