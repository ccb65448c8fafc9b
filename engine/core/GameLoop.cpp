/*
 * Drives one frame over the persistent and the active scene, finishing each phase in both before
 * the next phase begins. Quitting is only a flag here: a close request goes to the handler if one
 * is set, else it raises the flag directly.
 */
#include "engine/core/GameLoop.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

bool GameLoop::quit_ = false;
std::function<void()> GameLoop::closeHandler_;

void GameLoop::requestClose() {
    if (closeHandler_)
        closeHandler_();
    else
        requestQuit();
}

void GameLoop::frame(float unscaledDt) {
    Scene* scenes[2] = {&SceneManager::persistent(), &SceneManager::active()};
    int steps = Time::beginFrame(unscaledDt);
    // Two steps run the whole fixed update, physics and sequence round twice before update; zero
    // steps skip it.
    for (int i = 0; i < steps; ++i) {
        Time::beginFixedStep();
        for (Scene* s : scenes) s->runFixedUpdate();
        for (Scene* s : scenes) s->runPhysicsSystems();
        for (Scene* s : scenes) s->sequences().resume(SequenceRunner::Phase::PhysicsStep);
        Time::endFixedStep();
    }
    for (Scene* s : scenes) s->runStartAndUpdate();
    SceneManager::markActiveStarted();
    for (Scene* s : scenes) s->sequences().resume(SequenceRunner::Phase::Update);
    for (Scene* s : scenes) s->runLateUpdate();
    for (Scene* s : scenes) s->sequences().resume(SequenceRunner::Phase::EndOfFrame);
    // Flushed after the last hooks and sequences, so objects whose destruction was requested this
    // frame still exist during them.
    for (Scene* s : scenes) s->flushDestroyed();
    for (Scene* s : scenes) s->runSystemsEndOfFrame();
    SceneManager::applyPendingLoad();
}

void GameLoop::applicationFocus(bool focused) {
    SceneManager::persistent().broadcastFocus(focused);
    SceneManager::active().broadcastFocus(focused);
}

void GameLoop::applicationPause(bool paused) {
    SceneManager::persistent().broadcastPause(paused);
    SceneManager::active().broadcastPause(paused);
}

}  // namespace engine
