#pragma once
#include <vector>
// An orthographic camera. The view is centred on the object's position; orthographicSize is
// half the view height in world units and the width follows the viewport's aspect. The
// viewport is a normalised window rectangle with the origin at the bottom-left, which is how
// letterboxing narrows a camera. Screen points are window pixels with the origin at the
// bottom-left (the same convention as Input); z of a screen point is the distance in front
// of the camera.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/ViewMapping.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
public:
    float orthographicSize = 5;
    Rect rect{0, 0, 1, 1};
    // Moves only what is drawn, not where the camera is for the rules and the pointer (a shake
    // the player asked not to see).
    Vec2 drawOffset{};
    int depth = 0;
    Color backgroundColor{0.55f, 0.8f, 0.95f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Active and enabled cameras of both scenes, in depth order.
    static std::vector<Camera*> allCameras();

    // The object's name; letterboxing leaves cameras it is told to skip by this name.
    const std::string& name() const;
    float aspect() const;

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;

    ViewMapping mapping() const;
    CameraView view() const;

    Camera();
    ~Camera() override;

private:
    // Every camera in creation order, so main() needs no scene search each frame.
    static std::vector<Camera*>& registry();
};

}  // namespace engine
