#pragma once
// Routes pointers to the interface once per frame, in its update (add it to one object of the
// scene). Each touch of engine::Input (the mouse is touch 0 while pressed) is hit-tested
// against the graphics with raycastTarget set; the topmost in draw order wins (the later
// sibling, the canvas with the higher sorting order). Then:
//   enter/exit as the pointer moves over and off handlers;
//   down on the nearest press handler above the hit object, which also becomes the selected
//   object (pressing nothing clears the selection);
//   a drag once the pointer has moved kDragThreshold pixels from its press point, to the
//   nearest drag handler; a drag cancels the click;
//   up, and click when released over the handler it pressed.
// The hovering mouse (no button held) drives enter/exit as pointer -1.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class EventSystem : public Component {
public:
    static constexpr float kDragThreshold = 10.0f;

    // The most recently enabled EventSystem, or null.
    static EventSystem* current();

    // The topmost raycast-target graphic's object under a window pixel, or null.
    static GameObject* raycast(Vec2 windowPixel);
    // Every hit, topmost first.
    static std::vector<GameObject*> raycastAll(Vec2 windowPixel);
    // The component a press at a window pixel would go to (the nearest press handler above
    // the topmost hit), or null.
    static Component* pressTargetAt(Vec2 windowPixel);

    // Whether the pointer (a touch's fingerId, or -1 for the mouse) is over the interface now.
    bool isPointerOverGameObject(int pointerId = -1) const;
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(GameObject* object) { selected_.reset(object); }

    void update() override;
    void onEnable() override;
    void onDisable() override;
    ~EventSystem() override;

private:
    struct Pointer {
        Ref<Component> hover;  // press handler under the pointer (for enter/exit)
        Ref<Component> press;
        Ref<Component> drag;
        Vec2 pressPosition;
        Vec2 last;
        bool dragging = false;
        bool clickable = false;
    };
    void setHover(Pointer& p, Component* handler, const PointerEvent& e);
    void release(Pointer& p, const PointerEvent& e, GameObject* hit, bool allowClick);

    std::map<int, Pointer> pointers_;
    Pointer mouse_;
    Ref<GameObject> selected_;
    Vec2 lastMouse_{-1, -1};
    bool hadTouches_ = false;
};

}  // namespace engine
