#include "game/scenes/MenuBackdrop.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace canopy {

engine::GameObject& buildMenuBackdrop(engine::Scene& s, const std::string& background, const std::string& canvasName) {
    engine::GameObject& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setLocalPosition({0, 0, -10});
    cam.addComponent<engine::Camera>().orthographicSize = 5.25f;
    engine::GameObject& bg = s.createObject("Background");
    auto& anim = bg.addComponent<engine::SkeletonAnimation>();
    anim.setSkeletonData("Skeletons/" + background);
    anim.setSortingLayerName("Background");
    anim.setAnimation(0, "animation", true);

    engine::GameObject& canvas = s.createObject(canvasName);
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>().referenceResolution = {1280, 720};
    engine::RectTransform::ensure(canvas);
    s.createObject("EventSystem").addComponent<engine::EventSystem>();
    return canvas;
}

}  // namespace canopy
