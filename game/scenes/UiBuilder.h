#pragma once
// Helpers the scene builders use to lay out interface trees: elements by anchor and position
// in reference pixels, pictures, buttons with their pressed and disabled pictures, texts, and
// rows of digit slots for the number layouts.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Vec.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace canopy {

// Dark brown lettering on the parchment panels.
constexpr engine::Color kInk{0.33f, 0.19f, 0.08f, 1};

struct UiBuilder {
    engine::Scene& scene;

    // An element anchored at `anchor` of its parent (and pivoted there unless told), moved by
    // `pos` and `size` large.
    engine::GameObject& node(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 pos,
                             engine::Vec2 size);
    engine::GameObject& node(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 pos,
                             engine::Vec2 size, engine::Vec2 pivot);
    // An element centred in its parent.
    engine::GameObject& at(const std::string& name, engine::GameObject& parent, engine::Vec2 pos, engine::Vec2 size) {
        return node(name, parent, {0.5f, 0.5f}, pos, size);
    }
    // An element covering its parent.
    engine::GameObject& fill(const std::string& name, engine::GameObject& parent);
    // A picture that lets touches through.
    engine::Image& picture(engine::GameObject& o, const std::string& sprite, engine::Color c = {1, 1, 1, 1});
    engine::Image& picture(const std::string& name, engine::GameObject& parent, engine::Vec2 pos, engine::Vec2 size,
                           const std::string& sprite);
    // A button showing `sprite`, with `sprite`_pressed and `sprite`_disabled where they exist.
    engine::Button& button(engine::GameObject& o, const std::string& sprite);
    engine::Button& button(const std::string& name, engine::GameObject& parent, engine::Vec2 pos, engine::Vec2 size,
                           const std::string& sprite);
    engine::Text& text(engine::GameObject& o, const std::string& t, float size, engine::Color c = kInk);
    // `count` digit slots of `size`, `pitch` apart from `first` (slot centres), left to right.
    std::vector<engine::Ref<engine::Image>> digits(const std::string& name, engine::GameObject& parent, int count,
                                                   engine::Vec2 first, float pitch, engine::Vec2 size);
};

}  // namespace canopy
