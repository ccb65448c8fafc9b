/*
 * Creates interface objects under a parent in the builder's scene and gives them a rect, pictures,
 * buttons and texts. The overloads that take a name and a position make a centred child with at()
 * and hand it to the overload that dresses an existing object, so both ways give the same element.
 * Pictures and texts start with raycastTarget off and button() turns it back on, so that lettering
 * laid over a button does not take its presses.
 */
#include "game/scenes/UiBuilder.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace canopy {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

GameObject& UiBuilder::node(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    return node(name, parent, anchor, pos, size, anchor);
}

GameObject& UiBuilder::node(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
    GameObject& o = scene.createObject(name, &parent.transform());
    RectTransform& r = RectTransform::ensure(o);
    // With both anchors on one point, sizeDelta is the element's own size and does not follow the
    // parent's.
    r.setAnchors(anchor, anchor);
    r.pivot = pivot;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

GameObject& UiBuilder::fill(const std::string& name, GameObject& parent) {
    GameObject& o = scene.createObject(name, &parent.transform());
    RectTransform& r = RectTransform::ensure(o);
    // With the anchors on opposite corners, sizeDelta is the difference from the parent's size, so
    // the zero below makes the element exactly as large as its parent.
    r.setAnchors({0, 0}, {1, 1});
    r.sizeDelta = {0, 0};
    return o;
}

engine::Image& UiBuilder::picture(GameObject& o, const std::string& sprite, engine::Color c) {
    auto& img = o.addComponent<engine::Image>();
    img.sprite = engine::SpriteLibrary::get(sprite);
    img.color = c;
    img.raycastTarget = false;
    return img;
}

engine::Image& UiBuilder::picture(const std::string& name, GameObject& parent, Vec2 pos, Vec2 size,
                                  const std::string& sprite) {
    return picture(at(name, parent, pos, size), sprite);
}

engine::Button& UiBuilder::button(GameObject& o, const std::string& sprite) {
    // picture() has just switched raycastTarget off, and without it the button's image would let
    // presses through.
    picture(o, sprite).raycastTarget = true;
    auto& b = o.addComponent<engine::Button>();
    b.spriteState.pressed = engine::SpriteLibrary::get(sprite + "_pressed");
    b.spriteState.disabled = engine::SpriteLibrary::get(sprite + "_disabled");
    return b;
}

engine::Button& UiBuilder::button(const std::string& name, GameObject& parent, Vec2 pos, Vec2 size,
                                  const std::string& sprite) {
    return button(at(name, parent, pos, size), sprite);
}

engine::Text& UiBuilder::text(GameObject& o, const std::string& t, float size, engine::Color c) {
    auto& tx = o.addComponent<engine::Text>();
    tx.text = t;
    tx.fontSize = size;
    tx.color = c;
    tx.raycastTarget = false;
    return tx;
}

std::vector<engine::Ref<engine::Image>> UiBuilder::digits(const std::string& name, GameObject& parent, int count,
                                                          Vec2 first, float pitch, Vec2 size) {
    std::vector<engine::Ref<engine::Image>> slots;
    GameObject& row = at(name, parent, {0, 0}, {0, 0});
    for (int i = 0; i < count; ++i) {
        // The row has no size and sits at the parent's centre, so slot positions count from there.
        // With first.x -20 and pitch 10, three slots are centred at -20, -10 and 0.
        GameObject& d = at(name + std::to_string(i), row, {first.x + pitch * static_cast<float>(i), first.y}, size);
        slots.emplace_back(&picture(d, ""));
        // Slots start inactive, so one stays invisible until it is activated.
        d.setActive(false);
    }
    return slots;
}

}  // namespace canopy
