#pragma once
// A named recipe that builds an object tree. The builder receives the root, already named
// after the prefab and placed; awake hooks of everything it adds run when it returns.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
