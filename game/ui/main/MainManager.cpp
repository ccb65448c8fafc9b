/*
 * Runs the main menu: a sideways stage map drawn with a few reused page objects and background
 * tiles, the look of each game mode, and the router that opens pop-ups. start() builds the map
 * around a focus stage; later movement goes through changeScroll(), which moves pageIndex one page
 * at a time while pageStep() refills the page objects. The content's x runs from 0 at the first
 * page down to -contentWidth_, so a place on the map and the content x that shows it have opposite
 * signs. nowPopup names the open pop-up, and update() moves the flyers, the wheel scroll and the
 * back key only while it is NONE.
 */
#include "game/ui/main/MainManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SkeletonGraphic.h"
#include "game/manager/Adapter.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/ImageNumberData.h"
#include "game/manager/SoundManager.h"
#include "game/platform/PlayerOptions.h"
#include "game/platform/services/UmpManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/ProfileTransaction.h"
#include "game/ui/DimmingLayer.h"
#include "game/ui/PopupLog.h"
#include "game/ui/main/AdvertButton.h"
#include "game/ui/main/Bob.h"
#include "game/ui/main/EveryDayPopUp.h"
#include "game/ui/main/GameCenterPopUp.h"
#include "game/ui/main/MainStageBtn.h"
#include "game/ui/main/OptionPopUp.h"
#include "game/ui/main/RewardPopUp.h"
#include "game/ui/main/ShopPopUp.h"

namespace canopy {

using engine::RectTransform;
using engine::Vec2;

namespace {

// In canvas units; the pages of the map and the background tiles are both laid out at this pitch.
constexpr float kPageWidth = 1280;
constexpr float kBlindAlpha = 0.7f;

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

Vec2 positionOf(const engine::Ref<RectTransform>& r) { return r ? r->anchoredPosition : Vec2{}; }

bool shown(const engine::Ref<RectTransform>& r) { return r && r->gameObject().activeSelf(); }

void setShown(const engine::Ref<RectTransform>& r, bool on) {
    if (r && r->gameObject().activeSelf() != on) r->gameObject().setActive(on);
}

// Rounds up for a of zero or more and a positive b: ceilDiv(47, 10) is 56 / 10, which is 5.
int ceilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

std::string_view MainManager::popName(MAIN_POP p) {
    // Indexed by the enum's value, so a new pop-up needs its name at the matching place and the
    // bound of 10 below raised.
    static constexpr std::string_view names[] = {"NONE", "SHOP", "GDPR",       "REWARD",   "EXIT",
                                                 "DAY",  "SIDE", "GAMECENTER", "ITEMFAIL", "TUTORIAL"};
    int i = static_cast<int>(p);
    return i >= 0 && i < 10 ? names[i] : "UNKNOWN";
}

MainManager* MainManager::getInstance() {
    // The cached pointer counts only while its object is alive; otherwise the scene is searched
    // again and the result kept.
    if (instance_ && instance_->alive()) return instance_;
    instance_ = engine::SceneManager::findObjectOfType<MainManager>(true);
    return instance_;
}

std::string MainManager::today() {
    // A set todayOverride replaces the clock. Otherwise the day is the player's local one, so the
    // daily gift turns over at local midnight.
    if (todayOverride) return *todayOverride;
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

void MainManager::awake() { instance_ = this; }

void MainManager::onDestroy() {
    // Another menu may have registered itself in awake() already; its pointer must not be wiped by
    // the old one leaving.
    if (instance_ == this) instance_ = nullptr;
}

Vec2 MainManager::referenceResolution() const {
    return canvasScaler ? canvasScaler->referenceResolution : Vec2{1280, 720};
}

void MainManager::start() {
    // 1. One finger steers the menu; the first opening is remembered.
    engine::Input::setMultiTouchEnabled(false);
    engine::SettingsStore::setInt("QTX_FIRST_OPEN", 1);
    engine::SettingsStore::save();

    // 2.
    if (!canvasScaler) canvasScaler = engine::SceneManager::findObjectOfType<engine::CanvasScaler>();
    if (maptoolButton) maptoolButton->setActive(false);
    optionPopUp = optionPopUps[0];
    if (gameCenterButton && gameCenter_AOS)
        if (auto* img = gameCenterButton->getComponent<engine::Image>()) img->sprite = gameCenter_AOS;
    engine::Time::setTimeScale(1);

    // 3. The stage buttons, page-major, and the map around the focus stage.
    stageButtons.clear();
    // fillPage() finds slot s of page object o at k * o + s in this flat list. That holds while
    // each earlier page object gives its full count of buttons, and the limit keeps a page with
    // more from shifting those after it.
    for (auto& page : scrollPages) {
        if (!page) continue;
        int found = 0;
        for (engine::Transform* child : page->transform().children()) {
            if (found == pageStageButtonCount) break;
            if (auto* b = child->gameObject().getComponent<MainStageBtn>()) {
                stageButtons.emplace_back(b);
                ++found;
            }
        }
    }
    if (content) content->anchoredPosition = {0, -80};
    GameManager* gm = GameManager::getInstance();
    PlayerInfo* profile = PlayerInfo::getInstance();
    const GameMode mode = gm ? gm->getGameMode() : GameMode::Normal;
    // A nowStageNumber other than 0 wins; otherwise the map opens at the mode's challenge stage,
    // or at stage 1 without a profile.
    focusStage_ = GameManager::nowStageNumber != 0 ? GameManager::nowStageNumber
                                                   : (profile ? profile->getChallengeStageNumber(mode) : 1);
    focusStage_ = std::clamp(focusStage_, 1, GameData::maxStage);
    buildMap(focusStage_);

    // 4.
    changeAllStarTextImageText(profile ? profile->getAllStars() : 0);
    changeGoldTotemImageText(profile ? profile->getGold() : 0);

    // 5.
    scrollToFocus(focusStage_);

    // 6.
    Adapter* bus = Adapter::getInstance();
    if (admobButton) {
        dressAdvertButton(*admobButton, "ad_reward");
        admobButton->setInteractable(bus && bus->isRewardLoaded);
    }

    // 7. The daily gift: the day and its gold in one write, so a gift is never lost to the
    // day being saved alone, nor paid twice.
    if (profile) {
        // Read before the day is set, since that call replaces the empty value which marks a first
        // visit.
        const bool firstVisit = profile->getLastContactToDay().empty();
        ProfileTransaction gift(*profile);
        // The chain stops at the first call that returns false: no gold is added unless the day
        // was accepted, and the notice does not open unless the commit succeeded.
        if (profile->setLastContactToDay(today()) && profile->addGold(kDailyGold) && gift.commit()) {
            if (everyDayPopUp) everyDayPopUp->setGreeting(firstVisit);
            openPopup(MAIN_POP::DAY);
        }
    }

    // 8.
    if (subCanvas && canvasScaler) subCanvas->referenceResolution = canvasScaler->referenceResolution;
    if (gm) gm->cnavasResolution = referenceResolution();

    // 9.
    startFlyers();
    modeDressing();
    // Filling the skins after startFlyers() is early enough: its restarts are not at the edge, and
    // only edge restarts choose a skin.
    flySkinNames = {"skin_a", "skin_b", "skin_c"};

    // 10. The menu is quiet; the challenge stages are backed up.
    if (SoundManager* sound = SoundManager::getInstance()) sound->offBgm();
    if (gm) gm->savePrefab();
    if (admobButton) admobButton->setInteractable(bus && bus->isRewardLoaded);
    // The daily notice has priority: if it took the router, the options stay closed. The request
    // is dropped either way.
    if (reopenOptions && nowPopup == MAIN_POP::NONE) openPopup(MAIN_POP::SIDE);
    reopenOptions = false;
}

// --- The map ---

void MainManager::buildMap(int n) {
    // At least 1, as the page arithmetic below divides by it.
    const int k = std::max(1, pageStageButtonCount);
    const int stages = GameData::maxStage;
    const int nPrime = n > 90000 ? n - 90000 : n;
    // Rounding up puts a multiple of k on the page before the one that holds its button. With k =
    // 10, stage 23 gives page 2, but stage 20 gives page 1 while fillPage() draws it in slot 0 of
    // page 2. scrollToFocus() makes up for this by adding a page width.
    const int c = ceilDiv(std::max(nPrime, 1), k);
    pageIndex = c - 1;
    maxPage = ceilDiv(stages, k);

    // A window of up to three pages around pageIndex, shifted inwards at the ends. With ten pages,
    // page 0 gives 0 to 2, page 5 gives 4 to 6 and page 9 gives 7 to 9; the clamps below cut it
    // for shorter maps.
    int first = 0, last = 0;
    if (pageIndex <= 0) {
        first = 0;
        last = pageIndex < maxPage - 1 ? c + 1 : pageIndex;
    } else if (pageIndex < maxPage - 1) {
        first = pageIndex - 1;
        last = pageIndex + 1;
    } else {
        first = pageIndex - 2;
        last = pageIndex;
    }
    first = std::max(first, 0);
    last = std::min(last, maxPage - 1);

    // The content x at which each page is in place: 0, -1280, -2560 and so on. changeScroll()
    // picks the nearest of these.
    centerPosXList.clear();
    for (int p = 0; p < maxPage; ++p) centerPosXList.push_back(-kPageWidth * static_cast<float>(p));

    float width = 0;
    if (stages % k == 0) {
        width = static_cast<float>(maxPage) * kPageWidth - 1180;
        defaultResolutionX = width;
    } else {
        // The last part counts the stages left over after the full pages. With 47 stages and k =
        // 10 there are 5 pages and 7 left over: 3 * 1280 + 7 * 155 + 300 = 5225.
        width =
            static_cast<float>(maxPage - 2) * kPageWidth + static_cast<float>(stages - k * (stages / k)) * 155 + 300;
        // Kept before the correction for wide views, so applyResolution() can start afresh from it
        // and corrections never add up.
        defaultResolutionX = width;
        if (canvasScaler) {
            Vec2 ref = referenceResolution();
            float m = ref.x / ref.y - 16.0f / 9.0f;
            if (m > 0) width -= 620 * m;
        }
    }
    setContentWidth(width);

    int used = 0;
    for (int p = first; p <= last && used < static_cast<int>(scrollPages.size()); ++p, ++used) fillPage(used, p);
    // Page objects without a page are hidden, which also marks them as free for pageStep() to
    // fill.
    for (int j = used; j < static_cast<int>(scrollPages.size()); ++j) hidePage(j);

    // Tile 0 lies one page before pageIndex, tile 1 on it and the rest after it, so there is
    // background on both sides at the first scroll.
    for (int t = 0; t < static_cast<int>(backgrounds1.size()); ++t) {
        if (!backgrounds1[static_cast<std::size_t>(t)]) continue;
        backgrounds1[static_cast<std::size_t>(t)]->anchoredPosition = {
            kPageWidth * static_cast<float>(pageIndex - 1 + t), backgroundPositionY};
        setShown(backgrounds1[static_cast<std::size_t>(t)], true);
    }
}

void MainManager::fillPage(int pageObject, int page) {
    auto& obj = scrollPages[static_cast<std::size_t>(pageObject)];
    if (!obj) return;
    // Pages lie at positive x inside the content, the reverse of the content's own position: page
    // 2 sits at 2560.
    obj->anchoredPosition = {-centerPosXList[static_cast<std::size_t>(page)], 0};
    obj->transform().setSiblingIndex(6);
    setShown(obj, true);
    const int k = pageStageButtonCount;
    GameManager* gm = GameManager::getInstance();
    for (int s = 0; s < k; ++s) {
        const std::size_t index = static_cast<std::size_t>(k * pageObject + s);
        if (index >= stageButtons.size() || !stageButtons[index]) continue;
        MainStageBtn& btn = *stageButtons[index];
        const int stage = page * k + s;
        // The slots count from stage 0, which does not exist, so slot 0 of page 0 stays empty.
        // With k = 10, slot 3 of page 2 is stage 23; slots beyond the last stage are hidden too.
        if (stage == 0 || stage > GameData::maxStage) {
            btn.gameObject().setActive(false);
            continue;
        }
        btn.gameObject().setActive(true);
        btn.setting(stage);
        if (btn.button && gm) {
            engine::Ref<GameManager> manager(gm);
            btn.button->onClick.add([manager, stage] {
                if (manager) manager->gotoStage(stage);
            });
        }
    }
}

void MainManager::hidePage(int pageObject) {
    auto& obj = scrollPages[static_cast<std::size_t>(pageObject)];
    setShown(obj, false);
    // The arrow goes with the page it stood on.
    if (arrowTransform && content) {
        // The arrow's grandparent is taken as its page. It is tested after the page was hidden
        // above, so an arrow on another, visible page stays where it is.
        engine::Transform* parent = arrowTransform->transform().parent();
        engine::Transform* grand = parent ? parent->parent() : nullptr;
        if (grand && !grand->gameObject().activeSelf()) {
            arrowTransform->transform().setParent(&content->transform(), false);
            arrowTransform->gameObject().setActive(false);
        }
    }
}

void MainManager::setContentWidth(float width) {
    contentWidth_ = width;
    if (!content) return;
    // The scroll range is the content width; the content itself is that much wider than the
    // view, so the view stops where the last page's buttons end.
    float view = referenceResolution().x;
    if (scrollRect)
        if (RectTransform* viewport =
                scrollRect->viewport ? scrollRect->viewport.get() : scrollRect->getComponent<RectTransform>()) {
            // The viewport is measured in screen pixels and divided by pixels per canvas unit:
            // 1920 pixels at 1.5 give 1280. If the scale is not positive yet, the reference width
            // stands in.
            Vec2 ppu = content->pixelsPerUnit();
            if (ppu.x > 0) view = viewport->screenRect().w / ppu.x;
        }
    content->sizeDelta.x = width + view;
}

float MainManager::contentWidth() const { return contentWidth_; }

// Puts the focus stage at a fixed place in the view. For k = 10, stage 23 and a button at x 400,
// x0 is 450 and the content goes to -2560 - 450 + 875.5 = -2134.5, as long as that is within the
// scroll range.
void MainManager::scrollToFocus(int n) {
    if (!content) return;
    const int k = pageStageButtonCount;
    const int s = n % k;
    float x0 = 50;
    if (scrollPages[0]) {
        engine::Transform* child = scrollPages[0]->transform().child(s);
        if (auto* r = child ? child->gameObject().getComponent<RectTransform>() : nullptr) x0 += r->anchoredPosition.x;
    }
    // Slot 0 belongs to the page after pageIndex, because buildMap() rounds a multiple of k down
    // to the page before.
    if (s == 0) x0 += kPageWidth;
    Vec2 ref = referenceResolution();
    // A wider view moves the stage by half of the extra width: at 1600 units x0 falls by 160.
    if (ref.y == 720) x0 += (ref.x - kPageWidth) * -0.5f;
    float x = centerPosXList.empty() ? 0 : centerPosXList[static_cast<std::size_t>(pageIndex)] - x0 + 875.5f;
    content->anchoredPosition = {std::clamp(x, -contentWidth_, 0.0f), -80};
    // Remembered so the next scroll measures its direction from here and not from an older
    // position.
    oldContentPosX = content->anchoredPosition.x;
}

// The argument is ignored; the position is read from the content, so code that moves the map sets
// the content's x first and then calls this.
void MainManager::changeScroll(Vec2) {
    if (!content || centerPosXList.empty()) return;
    const int oldPage = pageIndex;
    const float x = content->anchoredPosition.x;
    // The page changes halfway between two centres: at x = -700 page 1 is 580 away and page 0 is
    // 700, so page 1 wins. On a tie the lower page stays.
    int nearest = 0;
    for (int p = 1; p < static_cast<int>(centerPosXList.size()); ++p)
        if (std::abs(centerPosXList[static_cast<std::size_t>(p)] - x) <
            std::abs(centerPosXList[static_cast<std::size_t>(nearest)] - x))
            nearest = p;
    recycleBackgrounds();
    // A fast fling can cross several pages in one frame; the page window follows it one page
    // at a time, as it would while scrolling slowly.
    while (pageIndex != nearest) {
        // pageStep() works out the direction from the old page and the already changed pageIndex,
        // so the old value is kept here.
        const int from = pageIndex;
        pageIndex += nearest > pageIndex ? 1 : -1;
        pageStep(from);
    }
    (void)oldPage;
}

void MainManager::recycleBackgrounds() {
    const float x = content->anchoredPosition.x;
    // The map position at the left edge of the view, in the same coordinates as the tiles.
    const Vec2 view{-x, -content->anchoredPosition.y};
    // Moves tiles from behind the view to the front of the movement; later is true when scrolling
    // towards higher stages. At most one tile is retired per call, and it must be far off on the
    // side being left: beyond 2000 units going forward, 3000 going back.
    auto recycle = [&](bool later) {
        engine::Ref<RectTransform> pick;
        float pickDistance = 500000;
        const Vec2 reference = later ? Vec2{-1000, 0} : Vec2{contentWidth_, 0};
        for (auto& tile : backgrounds1) {
            if (!shown(tile)) continue;
            Vec2 p = positionOf(tile);
            const bool far = distance(p, view) > (later ? 2000.0f : 3000.0f);
            const bool side = later ? view.x - p.x > 0 : view.x - p.x < 0;
            if (!far || !side) continue;
            if (distance(p, reference) < pickDistance) {
                pick = tile;
                pickDistance = distance(p, later ? Vec2{} : reference);
            }
        }
        if (pick) setShown(pick, false);
        // Finds the outermost visible tile in the direction of travel: the rightmost going
        // forward, the leftmost going back.
        float edge = later ? 0.0f : 500000.0f;
        bool any = false;
        for (auto& tile : backgrounds1) {
            if (!shown(tile)) continue;
            float tx = positionOf(tile).x;
            if (!any) {
                edge = tx;
                any = true;
            } else {
                edge = later ? std::max(edge, tx) : std::min(edge, tx);
            }
        }
        if (later && edge < 0) edge = 0;
        // Up to two hidden tiles continue the row from that edge. Going forward from an edge at
        // 2560 they land at 3840 and 5120.
        int placed = 0;
        for (auto& tile : backgrounds1) {
            if (placed == 2) break;
            if (!tile || shown(tile)) continue;
            ++placed;
            tile->anchoredPosition = {edge + (later ? 1.0f : -1.0f) * kPageWidth * static_cast<float>(placed),
                                      backgroundPositionY};
            setShown(tile, true);
        }
    };
    // The content's x falls as the player moves to higher stages. An unchanged x recycles nothing.
    if (x < oldContentPosX)
        recycle(true);
    else if (x > oldContentPosX)
        recycle(false);
    oldContentPosX = x;

    // After a jump the tiles may all lie behind the view: lay them out around it again.
    bool covered = false;
    // A tile covers from its own x to one page width further, and the left edge of the view is the
    // point tested.
    for (auto& tile : backgrounds1)
        if (shown(tile) && positionOf(tile).x <= view.x && positionOf(tile).x + kPageWidth > view.x) covered = true;
    if (!covered) {
        // Laid out as buildMap() does it, from one page before the view: at 3000 the page is 2 and
        // the tiles start at 1280, 2560 and 3840.
        const int page = static_cast<int>(std::floor(view.x / kPageWidth));
        for (int t = 0; t < static_cast<int>(backgrounds1.size()); ++t) {
            auto& tile = backgrounds1[static_cast<std::size_t>(t)];
            if (!tile) continue;
            tile->anchoredPosition = {kPageWidth * static_cast<float>(page - 1 + t), backgroundPositionY};
            setShown(tile, true);
        }
    }
}

// Shifts the window of page objects after pageIndex moved by one. A page object left behind is
// hidden first and then refilled on the other side, so hiding must come before filling: the fill
// looks for hidden objects.
void MainManager::pageStep(int oldPage) {
    auto pageAt = [&](int page) -> int {
        // Finds the visible object standing at a page, with a tolerance of one unit for float
        // positions; -1 when the page is not on the map now.
        for (int j = 0; j < static_cast<int>(scrollPages.size()); ++j)
            if (shown(scrollPages[static_cast<std::size_t>(j)]) &&
                std::abs(scrollPages[static_cast<std::size_t>(j)]->anchoredPosition.x - kPageWidth * page) < 1)
                return j;
        return -1;
    };
    // Distance is measured from the start of the map, not from the view. Pages have no negative x,
    // so the farthest is the rightmost page and the nearest the leftmost.
    auto shownByDistance = [&](bool farthest) {
        int best = -1;
        for (int j = 0; j < static_cast<int>(scrollPages.size()); ++j) {
            if (!shown(scrollPages[static_cast<std::size_t>(j)])) continue;
            float d = std::abs(scrollPages[static_cast<std::size_t>(j)]->anchoredPosition.x);
            float bd = best < 0 ? 0 : std::abs(scrollPages[static_cast<std::size_t>(best)]->anchoredPosition.x);
            if (best < 0 || (farthest ? d > bd : d < bd)) best = j;
        }
        return best;
    };
    if (pageIndex < oldPage) {
        // Stepping back from page 5 to 4 leaves page 6 two away; its object is hidden and then
        // serves page 3.
        if (pageIndex + 2 < maxPage && pageAt(pageIndex + 2) >= 0) {
            int j = shownByDistance(true);
            if (j >= 0) hidePage(j);
        }
        // Page 0 has nothing before it, so no page is filled there.
        if (pageIndex > 0)
            for (int j = 0; j < static_cast<int>(scrollPages.size()); ++j)
                if (scrollPages[static_cast<std::size_t>(j)] && !shown(scrollPages[static_cast<std::size_t>(j)]))
                    fillPage(j, pageIndex - 1);
        // A page further right draws above a page further left.
        std::vector<int> order;
        for (int j = 0; j < static_cast<int>(scrollPages.size()); ++j)
            if (scrollPages[static_cast<std::size_t>(j)]) order.push_back(j);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return scrollPages[static_cast<std::size_t>(a)]->anchoredPosition.x <
                   scrollPages[static_cast<std::size_t>(b)]->anchoredPosition.x;
        });
        for (std::size_t i = 0; i < order.size(); ++i)
            scrollPages[static_cast<std::size_t>(order[i])]->transform().setSiblingIndex(4 + static_cast<int>(i));
    } else if (pageIndex > oldPage) {
        // Stepping forward from page 5 to 6 leaves page 4 two behind; its object is hidden and
        // then serves page 7, if the map has one.
        if (pageAt(pageIndex - 2) >= 0) {
            int j = shownByDistance(false);
            if (j >= 0) hidePage(j);
        }
        if (pageIndex + 1 < maxPage)
            for (int j = 0; j < static_cast<int>(scrollPages.size()); ++j)
                if (scrollPages[static_cast<std::size_t>(j)] && !shown(scrollPages[static_cast<std::size_t>(j)])) {
                    fillPage(j, pageIndex + 1);
                    break;
                }
    }
}

MainStageBtn* MainManager::stageButton(int stage) const {
    // A hidden button keeps the stage number of its last use, so only buttons active on the map
    // count. Null means the stage is outside the current page window.
    for (const auto& b : stageButtons)
        if (b && b->gameObject().activeInHierarchy() && b->stageNumber == stage) return b.get();
    return nullptr;
}

// Brings a stage into view and returns its button, or null for a number outside 1 to maxStage or a
// stage without a visible button.
MainStageBtn* MainManager::scrollToStage(int stage) {
    if (!content || stage < 1 || stage > GameData::maxStage) return nullptr;
    const int k = pageStageButtonCount;
    // Rounds down to match fillPage(), where stage 20 with k = 10 stands on page 2.
    const int page = stage / k;
    // Whole pages at a time, so the page window is recycled on the way, then the exact place.
    while (pageIndex != page) {
        // Placing the content exactly on the neighbour's centre makes changeScroll() move
        // pageIndex there, and this is what lets the loop advance.
        content->anchoredPosition.x = centerPosXList[static_cast<std::size_t>(pageIndex + (page > pageIndex ? 1 : -1))];
        changeScroll(content->anchoredPosition);
    }
    MainStageBtn* btn = stageButton(stage);
    if (!btn) return nullptr;
    if (auto* r = btn->getComponent<RectTransform>()) {
        // The button in the middle of the view, as far as the ends of the map allow.
        float view = referenceResolution().x;
        // For page 2, a button at 400 and a view 1280 wide: -(2560 + 400) + 640 = -2320.
        float x = -(kPageWidth * static_cast<float>(page) + r->anchoredPosition.x) + view / 2;
        content->anchoredPosition.x = std::clamp(x, -contentWidth_, 0.0f);
        // Leftover scroll speed would otherwise carry the map away from the stage again.
        if (scrollRect) scrollRect->stopMovement();
        changeScroll(content->anchoredPosition);
    }
    // Looked up afresh, because the last changeScroll() may have refilled page objects and given
    // the earlier button another stage.
    return stageButton(stage);
}

void MainManager::applyResolution() {
    // A defaultResolutionX of 0 means buildMap() has not set a width yet.
    if (!canvasScaler || defaultResolutionX == 0) return;
    Vec2 ref = canvasScaler->referenceResolution;
    if (ref.x != v2resolution.x || ref.y != v2resolution.y) {
        v2resolution = ref;
        if (subCanvas) subCanvas->referenceResolution = ref;
        if (GameManager* gm = GameManager::getInstance()) gm->cnavasResolution = ref;
        // How much wider than 16:9 the view is. At 1600 by 720 this is about 0.444, which shortens
        // the scroll range by about 276 units; a narrower view keeps the full range.
        float m = ref.x / ref.y - 16.0f / 9.0f;
        setContentWidth(m > 0 ? defaultResolutionX - 620 * m : defaultResolutionX);
        return;
    }
    // The window may have changed shape: keep the content that much wider than the view.
    setContentWidth(contentWidth_);
}

// --- Modes ---

void MainManager::showNewModeBadge(engine::Button* button, GameMode mode) {
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!button || !profile || button->transform().childCount() < 2) return;
    // Child 1 of the button is the badge; it shows until the player's challenge stage in that mode
    // has passed 1.
    button->transform().child(1)->gameObject().setActive(profile->getChallengeStageNumber(mode) <= 1);
}

// Dresses each background tile and the road pictures, which are the children of the tile's child
// 0. A null tile is skipped, and one without children gets the background alone.
void MainManager::dressTiles(const engine::Sprite& tile, const engine::Sprite& road) {
    for (auto& bg : backgrounds1) {
        if (!bg) continue;
        if (auto* img = bg->getComponent<engine::Image>()) img->sprite = tile;
        if (bg->transform().childCount() < 1) continue;
        for (engine::Transform* r : bg->transform().child(0)->children())
            if (auto* img = r->gameObject().getComponent<engine::Image>()) img->sprite = road;
    }
}

// Applies the current mode's button picture, scenery and flyers once, from start(). Without a game
// manager or a profile the scene keeps the look it was built with.
void MainManager::modeDressing() {
    GameManager* gm = GameManager::getInstance();
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!gm || !profile) return;
    auto setPicture = [](engine::Button* b, const engine::Sprite& s) {
        if (!b) return;
        if (auto* img = b->getComponent<engine::Image>()) img->sprite = s;
    };
    switch (gm->getGameMode()) {
        case GameMode::Normal:
            setPicture(normalModeButton.get(), normalOnSprite);
            if (modeLockedNotice) modeLockedNotice->setActive(profile->getChallengeStageNumber(GameMode::Normal) < 100);
            // The other modes open when the Normal challenge stage reaches 100: at 99 their
            // buttons are locked, at 100 they show their badges instead.
            if (profile->getChallengeStageNumber(GameMode::Normal) < 100) {
                for (auto [b, locked] : {std::pair{hardModeButton.get(), &hardUnlockSprite},
                                         std::pair{windModeButton.get(), &windUnlockSprite},
                                         std::pair{strongModeButton.get(), &strUnlockSprite}}) {
                    if (!b) continue;
                    b->setInteractable(false);
                    setPicture(b, *locked);
                }
            } else {
                showNewModeBadge(hardModeButton.get(), GameMode::Hard);
                showNewModeBadge(windModeButton.get(), GameMode::Wind);
                showNewModeBadge(strongModeButton.get(), GameMode::Strong);
            }
            break;
        case GameMode::Hard:
            setPicture(hardModeButton.get(), hardOnSprite);
            if (frontBgImage) frontBgImage->sprite = hardFrontSprite;
            flyerGliders(true, nullptr);
            showNewModeBadge(strongModeButton.get(), GameMode::Strong);
            showNewModeBadge(windModeButton.get(), GameMode::Wind);
            dressTiles(hardBgSprite, hardRoadSprite);
            break;
        case GameMode::Wind:
            setPicture(windModeButton.get(), windOnSprite);
            if (frontBgImage) frontBgImage->sprite = hardFrontSprite;
            if (windFlyObject) windFlyObject->setActive(true);
            // Wind has its own flying object, so the shared flyers are switched off.
            for (auto& fly : flyObjects)
                if (fly._rectTr) fly._rectTr->gameObject().setActive(false);
            showNewModeBadge(hardModeButton.get(), GameMode::Hard);
            showNewModeBadge(strongModeButton.get(), GameMode::Strong);
            dressTiles(windBgSprite, windRoadSprite);
            break;
        case GameMode::Strong:
            setPicture(strongModeButton.get(), strOnSprite);
            if (frontBgImage) frontBgImage->sprite = hardFrontSprite;
            flyerGliders(true, &strongFlySprite);
            showNewModeBadge(hardModeButton.get(), GameMode::Hard);
            showNewModeBadge(windModeButton.get(), GameMode::Wind);
            dressTiles(strongBgSprite, strongRoadSprite);
            break;
    }
}

// --- Flyers ---

namespace {

// The flyers draw from the looks' stream, so the menu never shifts the rules' random numbers.
engine::RandomStream& looks() { return engine::Random::stream("looks"); }

}  // namespace

// Each flyer's child 0 is a glider picture with its own bob; the rigged bird flies in Normal
// mode, the gliders in Hard and Strong.
void MainManager::flyerGliders(bool random, const engine::Sprite* picture) {
    for (auto& fly : flyObjects) {
        if (!fly._rectTr || fly._rectTr->transform().childCount() < 1) continue;
        engine::GameObject& glider = fly._rectTr->transform().child(0)->gameObject();
        // A bob speed of its own for each glider keeps them from moving in step.
        if (random)
            if (auto* bob = glider.getComponent<Bob>()) bob->speed = looks().range(0.5f, 1.0f);
        // Null keeps the glider's own picture, as Hard does; Strong passes one.
        if (picture)
            if (auto* img = glider.getComponent<engine::Image>()) img->sprite = *picture;
    }
}

// Gives a flyer a new speed, direction, place and size. At the first placement it may appear
// within the middle 80 percent of the width; with atEdge it enters from the side it flies away
// from and also gets a new skin.
void MainManager::restartFlyer(FlyObject& fly, bool atEdge) {
    if (!fly._rectTr) return;
    const Vec2 ref = referenceResolution();
    // Sets the pace of the wings and, through moveFlyers(), of the flight, so a faster bird also
    // flaps faster.
    if (fly._skeleton) fly._skeleton->timeScale = looks().range(0.7f, 2.0f);
    const int pick = looks().range(0, 10);
    const float h = static_cast<float>(looks().range(4, 8));
    const float v = looks().range(-1.5f, 1.5f);
    const bool rightward = pick % 2 == 1;
    const float length = std::hypot(h, v);
    // Divided by its length, so the slope does not change the speed. The horizontal part is at
    // least 4 and the vertical at most 1.5, which keeps the flight within about 21 degrees of
    // level.
    fly._dir = {(rightward ? h : -h) / length, v / length, 0};
    float x = looks().range(-0.4f, 0.4f) * ref.x;
    if (atEdge) x = (rightward ? -0.5f : 0.5f) * ref.x;
    const float y = looks().range(-0.4f, 0.35f) * ref.y;
    fly._rectTr->anchoredPosition = {x, y};
    const float size = looks().range(0.8f, 1.2f);
    // A flyer going right is mirrored by a negative x scale; the size applies to all three axes.
    fly._rectTr->setLocalScale({(rightward ? -1.0f : 1.0f) * size, size, size});
    if (atEdge && fly._skeleton) fly._skeleton->setSkin(flySkinNames[static_cast<std::size_t>(looks().range(0, 3))]);
}

void MainManager::startFlyers() {
    GameManager* gm = GameManager::getInstance();
    const bool normal = !gm || gm->getGameMode() == GameMode::Normal;
    for (auto& fly : flyObjects) {
        if (!fly._rectTr) continue;
        fly._skeleton = fly._rectTr->getComponent<engine::SkeletonGraphic>();
        restartFlyer(fly, false);
        // Child 0 is the glider, shown outside Normal mode, where the rigged bird is disabled
        // instead.
        if (fly._rectTr->transform().childCount() > 0)
            fly._rectTr->transform().child(0)->gameObject().setActive(!normal);
        // The skeleton is disabled but stays on the flyer, as moveFlyers() needs its timeScale to
        // move a glider too.
        if (fly._skeleton) fly._skeleton->setEnabled(normal);
    }
}

void MainManager::moveFlyers() {
    const float halfWidth = referenceResolution().x / 2 + 100;
    const float dt = engine::Time::deltaTime();
    for (auto& fly : flyObjects) {
        if (!fly._skeleton || !fly._rectTr) continue;
        Vec2& p = fly._rectTr->anchoredPosition;
        const float k = dt * fly._skeleton->timeScale * kFlySpeed;
        p.x += fly._dir.x * k;
        p.y += fly._dir.y * k;
        // The limit lies 100 units beyond the view's edge, 740 for a width of 1280. A restart at
        // 640 is inside it and heads inwards, so it does not trigger again in the next frame.
        if (std::abs(p.x) > halfWidth) restartFlyer(fly, true);
    }
}

// --- Each frame ---

void MainManager::update() {
    // Runs each frame, also under a pop-up, so the scroll range is right before the wheel code
    // clamps to it.
    applyResolution();
    if (nowPopup == MAIN_POP::NONE && !PlayerOptions::reducedMotion()) moveFlyers();
    // Desktop: the mouse wheel scrolls the map.
    if (nowPopup == MAIN_POP::NONE && content && scrollRect) {
        float wheel = engine::Input::mouseScrollDelta();
        if (wheel != 0) {
            // The position is set directly below, so movement left from a drag must not add to it.
            scrollRect->stopMovement();
            // A wheel step of 1 moves the map 160 units towards the first stage: -1000 becomes
            // -840. The clamp keeps it within the scroll range.
            content->anchoredPosition.x =
                std::clamp(content->anchoredPosition.x + wheel * 160.0f, -contentWidth_, 0.0f);
            changeScroll(content->anchoredPosition);
        }
    }
    bool pressStarted = false;
    engine::EventSystem* events = engine::EventSystem::current();
    if (events && events->currentSelectedGameObject() && engine::Input::touchCount() > 0 &&
        engine::Input::getTouch(0).phase == engine::TouchPhase::Began) {
        engine::GameObject* selected = events->currentSelectedGameObject();
        auto* rect = selected->getComponent<RectTransform>();
        // Gives the press animation to a selected button when a touch begins; objects with "Mode"
        // in their name are left out.
        if (selected->getComponent<engine::Button>() && rect && selected->name.find("Mode") == std::string::npos) {
            // One animation at a time: a second one would take the half-shrunk size as its normal
            // one. The touch still counts as a press.
            if (!isButtonAnimPlaying) startSequence(pressAnimation(rect));
            pressStarted = true;
        }
    }
#ifdef __EMSCRIPTEN__
    (void)pressStarted;  // a page has nothing to quit to: the back key leaves the menu as it is
#else
    // takeBackKey() comes last in the test, so while a pop-up is open or a press begins the key is
    // not taken here and stays for others.
    if (!pressStarted && nowPopup == MAIN_POP::NONE && engine::Input::takeBackKey()) openPopup(MAIN_POP::EXIT);
#endif
}

// Shrinks the button by 0.05 in five steps and grows it back, from 1 to 0.95 to 1. The target is
// tested after each wait, since it may be gone by then.
engine::Sequence MainManager::pressAnimation(engine::Ref<RectTransform> target) {
    isButtonAnimPlaying = true;
    const float s = target ? target->localScale().x : 1;
    auto scaleBy = [&](float d) {
        if (!target) return;
        engine::Vec3 v = target->localScale();
        target->setLocalScale({v.x + d, v.y + d, v.z + d});
    };
    for (int i = 0; i < 5; ++i) {
        scaleBy(-0.01f);
        co_await engine::waitSeconds(0.01);
    }
    // Setting the exact size here and at the end removes the rounding of the small steps. Both use
    // the x scale for all axes, so the target should be scaled evenly.
    if (target) target->setLocalScale({s - 0.05f, s - 0.05f, s - 0.05f});
    for (int i = 0; i < 5; ++i) {
        scaleBy(0.01f);
        co_await engine::waitSeconds(0.01);
    }
    if (target) target->setLocalScale({s, s, s});
    isButtonAnimPlaying = false;
}

// --- Router and buttons ---

PopUp* MainManager::popupFor(MAIN_POP pop) const {
    switch (pop) {
        case MAIN_POP::SHOP:
            return shopPopUp.get();
        case MAIN_POP::REWARD:
            return rewardPopUp.get();
        case MAIN_POP::EXIT:
            return exitPopUp.get();
        case MAIN_POP::DAY:
            return everyDayPopUp.get();
        case MAIN_POP::SIDE:
            return optionPopUp.get();
        case MAIN_POP::GAMECENTER:
            return gameCenterPopUp.get();
        case MAIN_POP::ITEMFAIL:
            return itemFailPopUp.get();
        case MAIN_POP::TUTORIAL:
            return tutorialPopUp.get();
        // NONE and GDPR have no pop-up object here; openPopup() handles them before asking.
        default:
            return nullptr;
    }
}

// The single place that changes nowPopup. A request that is refused returns before the change and
// is not logged.
void MainManager::openPopup(MAIN_POP _pop) {
    switch (_pop) {
        case MAIN_POP::NONE:
            // Frees the router and nothing more: hiding the pop-up and taking away the dimming are
            // left to whoever closes it.
            nowPopup = MAIN_POP::NONE;
            return;
        case MAIN_POP::GDPR: {
            nowPopup = MAIN_POP::GDPR;
            onBlind(kBlindAlpha);
            // Once the form is answered the menu is free again.
            engine::Ref<MainManager> self(this);
            UmpManager::ShowPrivacyOptions([self](bool) {
                // The answer comes through a callback, when the menu may be gone or the router may
                // have moved on; then its state is left alone.
                if (!self || self->nowPopup != MAIN_POP::GDPR) return;
                self->offBlind();
                self->openPopup(MAIN_POP::NONE);
            });
            break;
        }
        case MAIN_POP::REWARD: {
            // The coupon notice only opens over the fully open options panel.
            if (nowPopup != MAIN_POP::SIDE || !optionPopUp || !optionPopUp->isShown() || optionPopUp->getIsOpening() ||
                optionPopUp->getIsClosing())
                return;
            // No onBlind() here: this opens over the options panel, whose own opening already
            // dimmed the menu.
            nowPopup = MAIN_POP::REWARD;
            if (rewardPopUp) rewardPopUp->show();
            break;
        }
        default: {
            PopUp* popup = popupFor(_pop);
            // A pop-up this scene does not hold opens nothing.
            if (!popup) return;
            // Set before show(), because pop-ups compare the router's current value with their own
            // to know whether they are the open one.
            nowPopup = _pop;
            onBlind(kBlindAlpha);
            popup->show();
            break;
        }
    }
    PopupLog::record(popName(_pop));
}

// Plays the click sound and carries out one menu button. Without an adapter no button works,
// including those that send no message.
void MainManager::btnCallback(int _index) {
    Adapter* bus = Adapter::getInstance();
    if (!bus) return;
    if (SoundManager* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::Button);
    GameManager* gm = GameManager::getInstance();
    switch (_index) {
        case 0:
            openPopup(MAIN_POP::EXIT);
            break;
        case 1:
            openPopup(MAIN_POP::SHOP);
            break;
        case 2:
            openPopup(MAIN_POP::SIDE);
            break;
        case 3:
            openPopup(MAIN_POP::GAMECENTER);
            break;
        case 4:
            engine::Log::info("SEND ACHI SHOW");
            bus->send(MESSAGE::ACHIEVEMENTS_SHOW);
            break;
        case 5:
            engine::Log::info("SEND LEADER SHOW");
            bus->send(MESSAGE::LEADERBOARDS_SHOW);
            break;
        case 6:
            if (gm) gm->gotoMoreGames();
            break;
        case 7:
            bus->send(MESSAGE::ADMOB_MIDDLE_HIDE);
            bus->send(MESSAGE::SHARE);
            break;
        case 8:
            bus->send(MESSAGE::ADMOB_REWARD_SHOW);
            // Stays disabled until onRewardButton() enables it again, so one loaded advert is not
            // asked for twice.
            if (admobButton) admobButton->setInteractable(false);
            break;
        case 9:
            openPopup(MAIN_POP::TUTORIAL);
            break;
        case 10:
            if (gm) gm->changeMain(GameMode::Hard);
            break;
        case 11:
            if (gm) gm->changeMain(GameMode::Wind);
            break;
        case 12:
            if (gm) gm->changeMain(GameMode::Strong);
            break;
        case 13:
            if (gm) gm->changeMain(GameMode::Normal);
            break;
        default:
            break;
    }
}

// --- Counters and layers ---

void MainManager::changeGoldText() {
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!profile) return;
    changeGoldTotemImageText(profile->getGold());
    if (shopPopUp) shopPopUp->changeGoldTotemImageText(profile->getGold());
}

void MainManager::changeAllStarTextImageText(int _number) {
    if (ImageNumberData* numbers = ImageNumberData::getInstance())
        ImageNumberData::rightAligned(allStarTextImages, _number, numbers->stageScoreNumbers);
}

void MainManager::changeGoldTotemImageText(int _number) {
    // The pitch and gap given here space the gold digits in groups, which the star counter does
    // without.
    if (ImageNumberData* numbers = ImageNumberData::getInstance())
        ImageNumberData::rightAligned(goldTotemTextImages, _number, numbers->stageScoreNumbers,
                                      ImageNumberData::Grouping{goldPitch, goldGap});
}

// The three layer calls pass straight on to Blind and do nothing in a scene without one.
void MainManager::onBlind(float _a) {
    if (Blind) Blind->onBlind(_a);
}

void MainManager::offBlind() {
    if (Blind) Blind->offBlind();
}

void MainManager::sortingBlind(int _index) {
    if (Blind) Blind->sortingBlind(_index);
}

// The counterpart of button 8, which disables the advert button when the advert is requested.
void MainManager::onRewardButton() {
    if (admobButton) admobButton->setInteractable(true);
}

}  // namespace canopy
