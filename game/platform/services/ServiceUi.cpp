/*
 * Builds the interface trees of the service screens out of engine objects. A screen starts with
 * canvas(), hangs elements below it with node() or fill(), and puts pictures and text on them with
 * image(), label() and button(). The first three create a child object in the parent's scene, the
 * others add components to the object they are given. Each returns a reference to what it made, so
 * calls can be nested and the result adjusted afterwards.
 */
#include "game/platform/services/ServiceUi.h"

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace canopy::ServiceUi {

engine::GameObject& canvas(engine::GameObject& host, const std::string& name, int sortingOrder) {
    auto& o = host.scene().createObject(name, &host.transform());
    o.addComponent<engine::Canvas>().sortingOrder = sortingOrder;
    // Positions and sizes below this canvas are in units of a 1280 by 720 screen.
    o.addComponent<engine::CanvasScaler>().referenceResolution = {1280, 720};
    engine::RectTransform::ensure(o);
    return o;
}

engine::GameObject& node(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                         engine::Vec2 size) {
    auto& o = parent.scene().createObject(name, &parent.transform());
    auto& r = engine::RectTransform::ensure(o);
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

engine::GameObject& fill(engine::GameObject& parent, const std::string& name) {
    auto& o = parent.scene().createObject(name, &parent.transform());
    auto& r = engine::RectTransform::ensure(o);
    // With the anchors on the parent's opposite corners and no extra size, the element takes the
    // parent's size and follows its changes.
    r.setAnchors({0, 0}, {1, 1});
    r.sizeDelta = {0, 0};
    return o;
}

engine::Image& image(engine::GameObject& o, const std::string& sprite, engine::Color color) {
    auto& img = o.addComponent<engine::Image>();
    // An empty name leaves the image without a sprite, which makes a plain area of `color`.
    if (!sprite.empty()) img.sprite = engine::SpriteLibrary::get(sprite);
    img.color = color;
    return img;
}

engine::Text& label(engine::GameObject& o, const std::string& text, float size, engine::Color color) {
    auto& t = o.addComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

engine::Text& buttonLabel(engine::GameObject& button, const std::string& text, float size) {
    const auto* r = button.getComponent<engine::RectTransform>();
    const engine::Vec2 face = r ? r->sizeDelta : engine::Vec2{300, 90};
    // A 260 by 90 button gives a caption of 204 by 60, raised by 2. An object without a
    // RectTransform is treated as 300 by 90.
    engine::Text& t = label(node(button, "Label", {0, 2}, {face.x - 56, face.y - 30}), text, size, kPaper);
    t.wrap = false;
    return t;
}

engine::Button& button(engine::GameObject& o, const std::string& sprite) {
    image(o, sprite);
    auto& b = o.addComponent<engine::Button>();
    if (engine::Resources::pictureExists(sprite + "_pressed"))
        b.spriteState.pressed = engine::SpriteLibrary::get(sprite + "_pressed");
    return b;
}

}  // namespace canopy::ServiceUi
