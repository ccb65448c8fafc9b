/*
 * Runs the launch sequence from the first services to the main scene. start() begins the services
 * and a timed wait, after which the agreement scene, if due, comes before the privacy options.
 * Their answer arrives in consentContinuation(), which settles the adverts and loads the next
 * scene.
 */
#include "game/platform/Initializer.h"

#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "game/manager/Adapter.h"
#include "game/manager/MESSAGE.h"
#include "game/platform/ConstantData.h"
#include "game/platform/ServiceStart.h"
#include "game/platform/services/AgreeManager.h"
#include "game/platform/services/MoreManager.h"
#include "game/platform/services/UmpManager.h"

namespace canopy {

namespace CD = ConstantData;

void Initializer::start() {
    ServiceStart::begin();
    engine::Screen::setTargetFrameRate(60);
    engine::Screen::setNeverSleep(true);
    startSequence(startUp());
}

engine::Sequence Initializer::startUp() {
    co_await engine::waitSeconds(kWaitSeconds);
    ServiceStart::afterWait();
    if (AgreeManager::IsAgreeSceneView()) {
        // The first callback rejoins the path of the else branch; the second ends the game.
        AgreeManager::LoadAgreeScene([] { UmpManager::ShowPrivacyOptions(consentContinuation); },
                                     [] { engine::GameLoop::requestQuit(); });
    } else {
        UmpManager::ShowPrivacyOptions(consentContinuation);
    }
}

// Uses no member state, so it can be passed as a plain callback. Either answer leads on to a
// scene.
void Initializer::consentContinuation(bool value) {
    // A false answer leaves the adverts off for this run.
    if (value) GetTcfStringCheck();
    if (!MoreManager::CheckMoreGame())
        engine::SceneManager::load(CD::SCENE_MAIN);
    else
        MoreManager::LoadMoreGameScene([] { engine::SceneManager::load(CD::SCENE_MAIN); });
}

void Initializer::GetTcfStringCheck() {
    if (!UmpManager::isEU()) {
        Adapter::getInstance()->initAdEvent(true);
        return;
    }
    // Only the first character counts: "10" passes true, while "01" or an empty string passes
    // false.
    UmpManager::GetTcfString(
        [](const std::string& consent) { Adapter::getInstance()->initAdEvent(!consent.empty() && consent[0] == '1'); });
}

}  // namespace canopy
