#pragma once
// Small builders for the service screens' interface trees.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

namespace canopy::ServiceUi {

constexpr engine::Color kInk{0.33f, 0.19f, 0.08f, 1};
constexpr engine::Color kPaper{0.99f, 0.95f, 0.84f, 1};

// A root canvas object on `host`'s scene, drawn above the scenes' own interfaces.
engine::GameObject& canvas(engine::GameObject& host, const std::string& name, int sortingOrder);
// A child element at `position` (from the parent's centre) of `size`, in canvas units.
engine::GameObject& node(engine::GameObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size);
// A child that fills its parent.
engine::GameObject& fill(engine::GameObject& parent, const std::string& name);
engine::Image& image(engine::GameObject& o, const std::string& sprite, engine::Color color = {1, 1, 1, 1});
engine::Text& label(engine::GameObject& o, const std::string& text, float size, engine::Color color = kInk);
// A button's caption: one line inside the button's face, clear of its rims (a long one shrinks
// rather than wrapping onto them).
engine::Text& buttonLabel(engine::GameObject& button, const std::string& text, float size);
// An image button; `sprite` + "_pressed" is its pressed look when that picture exists.
engine::Button& button(engine::GameObject& o, const std::string& sprite);

}  // namespace canopy::ServiceUi
