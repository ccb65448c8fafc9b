/*
 * Dresses one stage button of the menu map for a stage number and the current game mode. The setup
 * call draws the number as digit pictures, moves the menu's single arrow here if this is the
 * challenge stage, then hands over to the open or the locked look. Both looks read the stored
 * stage number and pick a picture from one array shared by the modes. An open button can also
 * start the replay of the stage's best clear.
 */
#include "game/ui/main/MainStageBtn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/manager/GameManager.h"
#include "game/manager/ImageNumberData.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/ServiceNotice.h"
#include "game/profile/PlayerInfo.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/ReplayStore.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/main/MainManager.h"

namespace canopy {

// Each mode owns five consecutive pictures: 0 to 3 stars, then the locked one. Hard with 2 stars
// is 5 + 2 = 7; Hard locked is 5 + 4 = 9.
int MainStageBtn::groupOffset(int mode) {
    switch (static_cast<GameMode>(mode)) {
        case GameMode::Hard:
            return 5;
        case GameMode::Strong:
            return 10;
        case GameMode::Wind:
            return 15;
        default:
            return 0;
    }
}

namespace {

GameMode currentMode() {
    GameManager* gm = GameManager::getInstance();
    return gm ? gm->getGameMode() : GameMode::Normal;
}

// Without a profile the challenge stage is 1, so only the first stage opens.
int challengeOf(GameMode mode) {
    PlayerInfo* profile = PlayerInfo::getInstance();
    return profile ? profile->getChallengeStageNumber(mode) : 1;
}

}  // namespace

void MainStageBtn::findParts() {
    if (!image) image = getComponent<engine::Image>();
    if (!button) button = getComponent<engine::Button>();
}

bool MainStageBtn::isComingSoon() const {
    GameManager* gm = GameManager::getInstance();
    return gm && !gm->isExistStage(stageNumber);
}

void MainStageBtn::setting(int _stageNumber) {
    findParts();
    stageNumber = _stageNumber;
    // Drops handlers left from an earlier stage; a click handler must therefore be added after
    // this call.
    if (button) button->onClick.removeAll();
    for (auto& slot : stageNumbers)
        if (slot) slot->gameObject().setActive(false);
    const std::string digits = std::to_string(_stageNumber);
    const int length = static_cast<int>(digits.size());
    ImageNumberData* numbers = ImageNumberData::getInstance();
    for (int i = 0; i < length && i < static_cast<int>(stageNumbers.size()); ++i) {
        engine::Image* slot = stageNumbers[static_cast<std::size_t>(i)].get();
        if (!slot) continue;
        slot->gameObject().setActive(true);
        if (numbers)
            slot->sprite = ImageNumberData::pictureOf(digits[static_cast<std::size_t>(i)], numbers->mainStageNumbers);
        // Centres the digits 20 units apart: two digits land at -10 and 10, a single one at 0.
        if (auto* r = slot->getComponent<engine::RectTransform>())
            r->anchoredPosition = {10.0f + 20.0f * static_cast<float>(i) - 10.0f * static_cast<float>(length), 0};
    }
    const int challenge = challengeOf(currentMode());
    MainManager* menu = MainManager::getInstance();
    if (_stageNumber == challenge && menu && menu->arrowTransform) {
        engine::RectTransform& arrow = *menu->arrowTransform;
        arrow.setLocalScale({1, 1, 1});
        arrow.gameObject().setActive(true);
        arrow.transform().setParent(&transform(), false);
        arrow.anchoredPosition = {0, 60};
    }
    // A stage the game ships no file for cannot be played yet, whatever the progress says.
    const bool soon = isComingSoon();
    if (comingSoon) comingSoon->setActive(soon);
    // Stages up to and including the challenge stage open: with challenge 7, stage 7 is playable
    // and 8 is locked.
    if (soon || challenge < _stageNumber)
        offSetting();
    else
        onSetting();
}

void MainStageBtn::watchBest() {
    std::string problem;
    auto best = ReplayStore::best(stageNumber, currentMode(), problem);
    // A missing replay and one that fails to start end in the same notice; the test order keeps an
    // empty result from being dereferenced.
    if (!best || !ReplaySession::watch(*best, problem)) {
        engine::Log::error("cannot watch the best clear: " + problem);
        ServiceNotice::show(LanguageText::get("replay.cannot"));
    }
}

void MainStageBtn::onSetting() {
    findParts();
    if (watchBadge) {
        watchBadge->setActive(ReplayStore::hasBest(stageNumber, currentMode()));
        if (auto* b = watchBadge->getComponent<ButtonBinding>()) b->number = stageNumber;
    }
    if (button) button->setInteractable(true);
    PlayerInfo* profile = PlayerInfo::getInstance();
    const GameMode mode = currentMode();
    int stars = profile ? profile->getStageButtonStar(stageNumber, mode) : 0;
    // Keeps the index inside the mode's group; a 4 would show the locked picture.
    stars = stars < 0 ? 0 : (stars > 3 ? 3 : stars);
    shownStars_ = stars;
    if (image) image->sprite = star[static_cast<std::size_t>(stars + groupOffset(static_cast<int>(mode)))];
}

void MainStageBtn::offSetting() {
    findParts();
    if (watchBadge) watchBadge->setActive(false);
    if (button) button->setInteractable(false);
    // -1 marks a locked button, distinct from an open one with 0 stars.
    shownStars_ = -1;
    if (image) image->sprite = star[static_cast<std::size_t>(4 + groupOffset(static_cast<int>(currentMode())))];
}

}  // namespace canopy
