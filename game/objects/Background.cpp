#include "game/objects/Background.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/manager/GameData.h"
#include "game/manager/StageManager.h"

namespace canopy {

namespace {
// The background's looks never shift the draws of the rules.
engine::RandomStream& looks() { return engine::Random::stream("looks"); }

bool playing() {
    StageManager* stage = StageManager::getInstance();
    return stage && stage->getState() == StageManager::StageState::PLAY;
}
}  // namespace

float Background::randomSpeed() const { return looks().range(minImageSpeed, maxImageSpeed); }

void Background::start() {
    isRepeat = false;
    for (auto& entry : repeatAnimation) {
        if (!entry.anim) continue;
        // Name and pace are saved before the loop below sets some paces to 0; the replay later
        // restores the pace from this copy.
        entry.animName = entry.anim->currentAnimationName(0);
        entry.timeScale = entry.anim->timeScale;
    }
    // With two or more, every other one waits for its first replay, so they do not all start
    // together.
    if (repeatAnimation.size() >= 2)
        for (std::size_t i = 0; i < repeatAnimation.size(); i += 2)
            if (repeatAnimation[i].anim) repeatAnimation[i].anim->timeScale = 0;
    imageSpeeds.assign(movingImages.size(), 0);
    for (float& s : imageSpeeds) s = randomSpeed();
    for (auto& p : parallaxLayers)
        if (p.layer) p.baseX = p.layer->transform().localPosition().x;
}

void Background::update() {
    if (!isRepeat && playing()) {
        isRepeat = true;
        for (auto& entry : repeatAnimation) {
            // The drawn interval is divided by the animation's own pace, so a slow animation gets
            // a longer gap: a draw of 10 at pace 0.5 gives 20 seconds, at pace 2 it gives 5. A
            // pace of 0 counts as 1.
            entry.repeatTime = static_cast<float>(looks().range(minRepeatTime, maxRepeatTime)) /
                               (entry.timeScale != 0 ? entry.timeScale : 1.0f);
            entry.nowTime = entry.repeatTime;
        }
        startSequence(replaySequence());
    }
    const float w = GameData::StageW;
    for (std::size_t i = 0; i < movingImages.size() && i < imageSpeeds.size(); ++i) {
        engine::GameObject* image = movingImages[i].get();
        if (!image) continue;
        engine::Transform& t = image->transform();
        engine::Vec3 p = t.localPosition();
        p.x += imageSpeeds[i] * engine::Time::deltaTime();
        // Out at one side, back in at the other, at a new pace.
        if ((imageSpeeds[i] > 0 && p.x > w) || (imageSpeeds[i] < 0 && p.x < -w)) {
            // Mirroring x puts the picture just inside the opposite edge, and y and z go back to
            // 0.
            p = {-p.x, 0, 0};
            imageSpeeds[i] = randomSpeed();
        }
        t.setLocalPosition(p);
    }
}

engine::Sequence Background::replaySequence() {
    while (true) {
        co_await engine::waitSeconds(1.0);
        // Paused, cleared or failed: the intervals are drawn anew when play resumes.
        if (!playing()) {
            isRepeat = false;
            co_return;
        }
        for (auto& entry : repeatAnimation) {
            if (!entry.anim) continue;
            // Counts in whole steps of one second, so 7.5 runs out on the eighth step (at -0.5);
            // the overshoot is dropped when the full interval is loaded again.
            entry.nowTime -= 1;
            if (entry.nowTime > 0) continue;
            entry.anim->timeScale = entry.timeScale;
            entry.nowTime = entry.repeatTime;
            entry.anim->clearTrack(0);
            entry.anim->setAnimation(0, entry.animName, false);
        }
    }
}

void Background::lateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    float scaleX = transform().localScale().x;
    // Where the camera is drawn: on whole pixels (see ViewMapping). Each layer is then kept on
    // whole pixels of the screen too, so it moves as a kept picture can: by the pixels its
    // share of the camera's travel rounds to. It follows where the camera draws, so a shake the
    // player asked not to see leaves the far layers still as well.
    const float unit = cam->mapping().unitsPerPixel();
    const float drawnX = cam->transform().position().x + cam->drawOffset.x;
    float camX = engine::ViewMapping::onWholePixels(drawnX, unit) - transform().position().x;
    for (const auto& p : parallaxLayers) {
        if (!p.layer) continue;
        engine::Transform& t = p.layer->transform();
        engine::Vec3 at = t.localPosition();
        const float follows = camX - engine::ViewMapping::onWholePixels((1 - p.factor) * camX, unit);
        at.x = p.baseX + (scaleX != 0 ? follows / scaleX : 0);
        t.setLocalPosition(at);
    }
}

}  // namespace canopy
