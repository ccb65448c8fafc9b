#pragma once
// Two-finger zoom of a stage camera (on the desktop the mouse wheel and a right-button drag
// make the pinch). The stage starts fully zoomed out; while the band is pulled the main camera
// stays zoomed out to at least 85 % of its limit so the player sees where the throw goes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec.h"

namespace engine {
class Camera;
}

namespace canopy {

class ShootingTree;
class CameraMove;

class CameraPinchToZoom : public engine::Component {
public:
    float minZoom = 3;
    float maxZoom = 5.25f;
    float ZoomSpeed = 4;
    float orthoZoomSpeed = 0.15f;

    void start() override;
    void update() override;

    // Clamps into [minZoom, maxZoom], applies it and keeps it as the zoom target.
    void setSize(float size);
    float getSize() const;
    float getTarget() const { return size; }

    // Where a world point falls in the main camera's viewport when it shows the whole stage
    // (fully zoomed out, at its rest position): what lies outside has left the stage, however
    // the player has zoomed or dragged the view.
    static engine::Vec3 wholeStageViewportPoint(engine::Vec3 world);

private:
    void findMain();
    bool isMain() const;

    engine::Ref<engine::Camera> camera;
    engine::Ref<CameraMove> cameraMove;
    engine::Ref<ShootingTree> tree;
    float startSize = 0;
    float size = 0;
    engine::Ref<CameraMove> mainCamMove;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<CameraPinchToZoom> mainCamPTZ;
};

}  // namespace canopy
