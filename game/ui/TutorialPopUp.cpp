/*
 * Steps a page index through one set of tutorial pictures, taken from a table of eight. In a stage
 * onShown() finds the set by the stage number and pauses the game; in the main menu chooseSet()
 * takes it by index from a profile button. btnCallback() then moves the page and showPage() draws
 * the picture, its caption and the counter. The two places differ at the last page: the menu dims
 * the next button, a stage swaps it for the close button. onHidden() resumes the stage and frees
 * whichever router is there.
 */
#include "game/ui/TutorialPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/manager/ImageNumberData.h"
#include "game/manager/StageManager.h"
#include "game/platform/LanguageText.h"
#include "game/ui/StageRouter.h"
#include "game/ui/main/MainManager.h"

namespace canopy {

using POP = StageUIManager::STAGE_POP;

namespace {

// Skips the call when the object already has the wanted state, and accepts null for an object the
// scene does not hold.
void setShown(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// Pages are numbered from 01: skillSet(3, "gold") gives
// Tutorial/tutorial_popup_skill_gold_monkey_01 to _03 for stage 3.
TutorialSet skillSet(int stage, const char* species) {
    TutorialSet t{stage, 3, {}};
    for (int i = 1; i <= 3; ++i)
        t.fileNames.push_back(std::string("Tutorial/tutorial_popup_skill_") + species + "_monkey_0" +
                              std::to_string(i));
    return t;
}

}  // namespace

TutorialPopUp::TutorialPopUp() {
    // The count 10 must match the ten names below: the buttons go by maxPage, showPage() by the
    // length of the list.
    TutorialSet shots{1, 10, {}};
    for (const char* page : {"shot01_01", "shot01_02", "shot01_03", "shot02_01", "shot02_02", "shot02_03", "shot03_01",
                             "shot03_02", "shot03_03", "shot03_04"})
        shots.fileNames.push_back(std::string("Tutorial/tutorial_popup_") + page);
    // The order is that of the profile buttons: button 10 takes entry 0 and button 17 entry 7.
    tutorialSet = {shots,
                   skillSet(3, "gold"),
                   skillSet(6, "baboon"),
                   skillSet(9, "macaque"),
                   skillSet(12, "lemur"),
                   skillSet(15, "proboscis"),
                   skillSet(18, "gibbion"),
                   skillSet(20, "gorilla")};
}

bool TutorialPopUp::inMenu() const { return !StageManager::getInstance() && MainManager::getInstance(); }

void TutorialPopUp::drawTotal() {
    if (pageNumbers.size() >= 4)
        if (ImageNumberData* numbers = ImageNumberData::getInstance())
            ImageNumberData::twoSlotField(pageNumbers[2], pageNumbers[3], maxPage, numbers->stageBananaMissionNumbers,
                                          ImageNumberData::Pair::LeftAligned);
}

void TutorialPopUp::setButtonSprite(int index) {
    for (std::size_t i = 0; i < profileButtons.size(); ++i) {
        if (!profileButtons[i]) continue;
        if (auto* img = profileButtons[i]->getComponent<engine::Image>())
            img->sprite = static_cast<int>(i) == index ? selectProfileSprites[i] : normalProfileSprites[i];
    }
    drawTotal();
}

// The index is not checked here; callers pass 0 to 7. maxPage must be set before
// setButtonSprite(), which also draws the total.
void TutorialPopUp::chooseSet(int index) {
    nowTutorialSet = tutorialSet[static_cast<std::size_t>(index)];
    page = 0;
    maxPage = nowTutorialSet.maxPage;
    setButtonSprite(index);
    // Browsing: the close button stays, the next button goes dim on the last page.
    setShown(closeButton.get(), true);
    if (nextButton) {
        setShown(&nextButton->gameObject(), true);
        nextButton->setInteractable(maxPage > 1);
    }
    if (beforeButton) beforeButton->setInteractable(false);
    showPage();
}

void TutorialPopUp::onShown() {
    if (inMenu()) {
        chooseSet(0);
        return;
    }
    StageManager* stage = StageManager::getInstance();
    int stageNumber = stage ? stage->getNowStageNumber() : 0;
    const TutorialSet* set = nullptr;
    for (const TutorialSet& t : tutorialSet)
        if (t.stageNumber == stageNumber) set = &t;
    if (!set) {
        // A stage without a set closes at once, before pause() is reached.
        hide();
        return;
    }
    nowTutorialSet = *set;
    page = 0;
    maxPage = set->maxPage;
    if (stage) stage->pause();
    drawTotal();
    // A one-page set can be closed straight away; a longer one gets its close button on reaching
    // the last page.
    setShown(closeButton.get(), maxPage <= 1);
    if (nextButton) setShown(&nextButton->gameObject(), maxPage > 1);
    showPage();
    if (nextButton) nextButton->setInteractable(true);
    if (beforeButton) beforeButton->setInteractable(false);
}

// "Tutorial/tutorial_popup_shot01_01" becomes "tutorial.shot01_01"; a name without the prefix is
// kept whole.
std::string TutorialPopUp::captionKey(const std::string& picture) {
    const std::string_view prefix = "Tutorial/tutorial_popup_";
    std::string_view name = picture;
    if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
    return std::string("tutorial.").append(name);
}

void TutorialPopUp::showPage() {
    // A page outside the list keeps the picture and caption already there, while the counter is
    // still redrawn.
    if (page >= 0 && page < static_cast<int>(nowTutorialSet.fileNames.size())) {
        const std::string& picture = nowTutorialSet.fileNames[static_cast<std::size_t>(page)];
        if (images) {
            images->sprite = engine::SpriteLibrary::get(picture);
            setShown(&images->gameObject(), true);
        }
        if (caption) caption->text = LanguageText::get(captionKey(picture));
    }
    changePageNumber();
}

void TutorialPopUp::changePageNumber() {
    // Page 0 is shown as 1. Two digit images reach 99, so a higher number leaves the counter as it
    // was.
    int p = page + 1;
    if (pageNumbers.size() < 2 || !pageNumbers[0] || p > 99) return;
    if (ImageNumberData* numbers = ImageNumberData::getInstance())
        ImageNumberData::twoSlotField(pageNumbers[0], pageNumbers[1], p, numbers->stageBananaMissionNumbers);
}

void TutorialPopUp::btnCallback(int number) {
    const int last = maxPage - 1;
    switch (number) {
        case 0:
            if (page >= last) {
                changePageNumber();
                break;
            }
            // Tested before the step, since leaving the first page is what makes going back
            // possible.
            if (page == minPage && beforeButton) beforeButton->setInteractable(true);
            page++;
            // With three pages last is 2, so a press on page 1 arrives here with page at 2.
            if (page == last && inMenu()) {
                if (nextButton) nextButton->setInteractable(false);
            } else if (page == last) {
                if (nextButton) setShown(&nextButton->gameObject(), false);
                setShown(closeButton.get(), true);
            }
            showPage();
            break;
        case 1:
            if (page <= minPage) break;
            // Undoes what arriving at the last page did, so it must be tested before page goes
            // down.
            if (page == last && inMenu()) {
                if (nextButton) nextButton->setInteractable(true);
            } else if (page == last) {
                if (nextButton) setShown(&nextButton->gameObject(), true);
                setShown(closeButton.get(), false);
            }
            page--;
            if (page == minPage && beforeButton) beforeButton->setInteractable(false);
            showPage();
            break;
        case 2:
            hide();
            break;
        default:
            if (number >= 10 && number <= 17 && inMenu()) chooseSet(number - 10);
            break;
    }
}

void TutorialPopUp::onHidden() {
    if (StageManager* stage = StageManager::getInstance()) stage->resume();
    // Either manager may be null. The router has to return to NONE, or it would go on naming the
    // tutorial as open.
    if (StageUIManager* ui = StageUIManager::getInstance()) {
        ui->offBlind();
        ui->openPopup(POP::NONE);
    }
    if (MainManager* menu = MainManager::getInstance()) {
        menu->offBlind();
        menu->openPopup(MainManager::MAIN_POP::NONE);
    }
}

bool TutorialPopUp::routerShowsThis() const {
    // Where there is a menu its answer counts; otherwise the stage router is asked.
    if (MainManager* menu = MainManager::getInstance()) return menu->getNowPopUp() == MainManager::MAIN_POP::TUTORIAL;
    return stageRouterShows(POP::TUTORIAL);
}

}  // namespace canopy
