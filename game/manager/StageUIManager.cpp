#include "game/manager/StageUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/manager/PlayerInfo.h"
#include "game/manager/StageManager.h"
#include "game/objects/ShootingTree.h"
#include "game/ui/PopupLog.h"

namespace canopy {

using engine::SceneManager;

std::string_view StageUIManager::popName(STAGE_POP p) {
    static constexpr std::string_view names[] = {"NONE", "CLEAR", "FAIL",     "GOON", "RESULT", "PAUSE",
                                                 "EXIT", "RETRY", "ITEMFAIL", "SHOP", "REVIEW", "TUTORIAL"};
    int i = static_cast<int>(p);
    return i >= 0 && i < 12 ? names[i] : "UNKNOWN";
}

StageUIManager* StageUIManager::getInstance() {
    if (instance_ && instance_->alive()) return instance_;
    instance_ = SceneManager::findObjectOfType<StageUIManager>();
    return instance_;
}

void StageUIManager::awake() {
    instance_ = this;
    if (engine::Transform* m = transform().find("TargetEndPosition")) marker_ = &m->gameObject();
}

void StageUIManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void StageUIManager::changeBananaImageText(int total, int got) {
    targetsTotal = total;
    targetsGot = got;
}

void StageUIManager::skipButton() {
    if (StageManager* stage = StageManager::getInstance()) stage->isSkipusing = true;
    skipButtonShown = false;
}

void StageUIManager::changeItemSet() {
    PlayerInfo* profile = PlayerInfo::getInstance();
    for (int i = 0; i < 3; ++i)
        itemCounts[static_cast<std::size_t>(i)] = profile ? profile->getItem(static_cast<ITEM>(i)) : 0;
}

void StageUIManager::onBlind(float _a) {
    blindAlpha = _a;
    blindOn_ = true;
}

void StageUIManager::openPopup(STAGE_POP pop) {
    if (pop != STAGE_POP::NONE) PopupLog::record(popName(pop));
    nowPopup = pop;
    blindOn_ = pop != STAGE_POP::NONE;
    StageManager* stage = StageManager::getInstance();
    switch (pop) {
        case STAGE_POP::CLEAR:
        case STAGE_POP::FAIL:
            if (stage) stage->pause();
            startSequence(bannerThenNext(pop == STAGE_POP::CLEAR));
            break;
        case STAGE_POP::GOON:
            if (stage) stage->setState(StageManager::StageState::GOON);
            if (auto* tree = SceneManager::active().findObjectOfType<ShootingTree>()) tree->addMonkeys();
            break;
        case STAGE_POP::RESULT:
            if (stage) stage->setState(StageManager::StageState::RESULT);
            break;
        case STAGE_POP::PAUSE:
        case STAGE_POP::TUTORIAL:
        case STAGE_POP::ITEMFAIL:
            if (stage) stage->pause();
            tutorialOpenedAt_ = engine::Time::realtime();
            break;
        default:
            break;
    }
}

// The banner shows for 1.5 s of real time, then the result follows a clear and the continue
// offer follows a fail.
engine::Sequence StageUIManager::bannerThenNext(bool cleared) {
    co_await engine::waitRealtime(1.5);
    openPopup(cleared ? STAGE_POP::RESULT : STAGE_POP::GOON);
}

void StageUIManager::update() {
    // The tutorial, pause and item-fail cards close at a tap (or the back key) and play resumes.
    if (nowPopup != STAGE_POP::TUTORIAL && nowPopup != STAGE_POP::PAUSE && nowPopup != STAGE_POP::ITEMFAIL) return;
    if (engine::Time::realtime() - tutorialOpenedAt_ < 0.2) return;
    if (engine::Input::getMouseButtonDown(0) || engine::Input::takeBackKey()) {
        nowPopup = STAGE_POP::NONE;
        blindOn_ = false;
        if (StageManager* stage = StageManager::getInstance()) stage->resume();
    }
}

void StageUIManager::lateUpdate() { placeMarker(); }

// The collected bananas fly to the counter in the top-left corner of the view.
void StageUIManager::placeMarker() {
    if (!marker_) return;
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Vec3 p = cam->viewportToWorldPoint({0.06f, 0.92f, 0});
        marker_->transform().setPosition({p.x, p.y, 0});
    }
}

}  // namespace canopy
