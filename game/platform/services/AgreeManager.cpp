/*
 * Keeps the two callbacks while the agreement scene is open and runs the one that fits the answer.
 * Only a yes is stored, so after a refusal the agreement is still due.
 */
#include "game/platform/services/AgreeManager.h"

#include "engine/core/SettingsStore.h"
#include "game/platform/ConstantData.h"

namespace canopy {

bool AgreeManager::IsAgreeSceneView() { return engine::SettingsStore::getInt(ConstantData::KEY_AGREE, 0) != 1; }

void AgreeManager::LoadAgreeScene(std::function<void()> agree, std::function<void()> disagree) {
    AgreeManager* m = instance();
    m->agree_ = std::move(agree);
    m->disagree_ = std::move(disagree);
    engine::SceneManager::load(ConstantData::SCENE_AGREE);
}

void AgreeManager::answer(bool agreed) {
    // Both are taken out before either runs, so a callback may call LoadAgreeScene again without
    // its new pair being cleared, and a second answer runs neither.
    auto agree = std::exchange(agree_, nullptr);
    auto disagree = std::exchange(disagree_, nullptr);
    if (agreed) {
        engine::SettingsStore::setInt(ConstantData::KEY_AGREE, 1);
        engine::SettingsStore::save();
        if (agree) agree();
    } else if (disagree) {
        disagree();
    }
}

}  // namespace canopy
