/*
 * Creates the objects a menu-like scene needs before its own content: a tagged camera, one stage
 * background, a scaled canvas and an event system. The caller hangs its interface on the returned
 * canvas.
 */
#include "game/scenes/MenuBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/manager/GameData.h"

namespace canopy {

// A background number past the end wraps round: with two backgrounds, 2 picks index 0. The empty
// check must stay ahead of that modulo, which would otherwise divide by zero.
engine::GameObject& buildMenuBackdrop(engine::Scene& s, int background, const std::string& canvasName) {
    engine::GameObject& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setLocalPosition({0, 0, -10});
    cam.addComponent<engine::Camera>().orthographicSize = 5.25f;
    // A stage background, alive as in a stage: its clouds drift and its birds fly by.
    if (GameData* data = GameData::getInstance(); data && !data->skeletonBackgrounds.empty())
        s.instantiate(
            data->skeletonBackgrounds[static_cast<std::size_t>(background) % data->skeletonBackgrounds.size()]);

    engine::GameObject& canvas = s.createObject(canvasName);
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>().referenceResolution = {1280, 720};
    engine::RectTransform::ensure(canvas);
    s.createObject("EventSystem").addComponent<engine::EventSystem>();
    return canvas;
}

}  // namespace canopy
