/*
 * Draws a popup over the current scene with either the achievements or the leaderboards, chosen by
 * the view given to open(). The fixed parts (panel, title, buttons) are laid out once by build(),
 * while showPage() clears and refills the rows. Rows come from AchievementCatalog and are joined
 * by id with the player's state from GamesService, so the lists still appear when no service
 * object exists. Button numbers arrive in btnCallback(), which closes, signs out or moves page_
 * and calls showPage() again. Closing destroys the whole object, so each open() starts from a new
 * screen.
 */
#include "game/platform/services/GamesServiceScreen.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/manager/Adapter.h"
#include "game/manager/MESSAGE.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/AchievementCatalog.h"
#include "game/platform/services/GamesService.h"
#include "game/platform/services/ServiceNotice.h"
#include "game/platform/services/ServiceUi.h"

namespace canopy {

using namespace ServiceUi;

namespace {

// Indexed by page_, so the order has to match the numbers pageOf() returns. Raising kPageCount
// without adding a key still compiles and leaves a null pointer at the end.
constexpr std::array<const char*, GamesServiceScreen::kPageCount> kPageKeys = {
    "games.page.normal", "games.page.hard", "games.page.strong", "games.page.wind", "games.page.stars"};

// The goal outranks the mode: star goals go to page 4 and OpenHard to page 0 whatever mode the
// entry carries. The remaining goals are placed by mode.
int pageOf(const AchievementInfo& a) {
    if (a.goal == AchievementInfo::Goal::CollectStars) return 4;
    if (a.goal == AchievementInfo::Goal::OpenHard) return 0;
    switch (a.mode) {
        case GameMode::Normal:
            return 0;
        case GameMode::Hard:
            return 1;
        case GameMode::Strong:
            return 2;
        case GameMode::Wind:
            return 3;
    }
    // Reached only by a mode value outside the four cases, which then lands on the normal page.
    return 0;
}

// Gives the last part of a text key, for example "wind" in "achi.clear.wind", so the words used
// here must match the keys of the language data.
const char* modeKey(GameMode m) {
    switch (m) {
        case GameMode::Hard:
            return "hard";
        case GameMode::Strong:
            return "strong";
        case GameMode::Wind:
            return "wind";
        default:
            return "normal";
    }
}

// Clearing a single stage has a text of its own without a number: for Hard, a count of 1 reads
// "achi.first.hard", while 10 reads "achi.clear.hard" with "10" filled in.
std::string goalText(const AchievementInfo& a) {
    switch (a.goal) {
        case AchievementInfo::Goal::OpenHard:
            return LanguageText::get("achi.open_hard");
        case AchievementInfo::Goal::CollectStars:
            return LanguageText::format("achi.stars", {std::to_string(a.count)});
        case AchievementInfo::Goal::ClearStages:
            if (a.count == 1) return LanguageText::get(std::string("achi.first.") + modeKey(a.mode));
            return LanguageText::format(std::string("achi.clear.") + modeKey(a.mode), {std::to_string(a.count)});
    }
    return "";
}

std::string boardText(const LeaderboardInfo& b) {
    if (b.measure == LeaderboardInfo::Measure::Stars) return LanguageText::get("board.stars");
    return LanguageText::get(std::string("board.") + modeKey(b.mode));
}

}  // namespace

// The view has to be set before build(), which reads it for the title, the page buttons and the
// first rows.
GamesServiceScreen& GamesServiceScreen::open(engine::GameObject& host, View view) {
    auto& root = canvas(host, "GamesServiceScreen", 820);
    auto& screen = root.addComponent<GamesServiceScreen>();
    screen.view_ = view;
    screen.build();
    screen.show();
    return screen;
}

void GamesServiceScreen::build() {
    image(fill(gameObject(), "Backdrop"), "", {0, 0, 0, 0.6f});
    auto& panel = node(gameObject(), "Panel", {0, 0}, {1140, 660});
    image(panel, "Sprites/UI/panel");
    // The popup's tween target is the panel, not the canvas that also holds the backdrop.
    tweenTarget = panel.getComponent<engine::RectTransform>();
    label(node(panel, "Title", {0, 262}, {800, 64}),
          LanguageText::get(view_ == View::Achievements ? "games.achievements" : "games.leaderboards"), 44);
    auto& close = node(panel, "CloseButton", {520, 270}, {84, 84});
    bindButton(button(close, "Sprites/UI/btn_close"), 0);
    auto& signOut = node(panel, "SignOutButton", {400, -270}, {260, 70});
    bindButton(button(signOut, "Sprites/UI/btn_wide"), 1);
    buttonLabel(signOut, LanguageText::get("games.sign_out"), 24);
    // Page title and arrows exist for achievements alone; on the leaderboards pageTitle_ stays
    // unset.
    if (view_ == View::Achievements) {
        pageTitle_ = &label(node(panel, "PageTitle", {0, 204}, {600, 44}), "", 28);
        auto& prev = node(panel, "PrevButton", {-120, -270}, {76, 76});
        prev.transform().setLocalScale({-1, 1, 1});  // the next arrow, mirrored
        bindButton(button(prev, "Sprites/UI/btn_next"), 2);
        auto& next = node(panel, "NextButton", {120, -270}, {76, 76});
        bindButton(button(next, "Sprites/UI/btn_next"), 3);
    }
    // The rows get a parent of their own so that showPage() can clear them without touching the
    // title or buttons. It must exist before showPage(), which does nothing without it.
    rows_ = &node(panel, "Rows", {0, -20}, {1000, 420});
    showPage();
}

void GamesServiceScreen::showPage() {
    if (!rows_) return;
    // The children are put in a local first, so the loop does not walk the parent's list while its
    // members are being destroyed.
    const auto old = rows_->transform().children();
    for (auto* child : old) engine::SceneManager::destroy(child->gameObject());
    GamesService* games = GamesService::existing();
    if (view_ == View::Leaderboards) {
        const auto best = games ? games->bestScores() : std::map<std::string, std::int64_t>{};
        float y = 160;
        for (const auto& b : AchievementCatalog::leaderboards()) {
            auto& row = node(*rows_, b.id, {0, y}, {900, 70});
            image(row, "", {1, 1, 1, 0.35f}).raycastTarget = false;
            label(node(row, "Name", {-140, 0}, {560, 60}), boardText(b), 28).alignment = engine::TextAlign::Left;
            // A board without a recorded score shows "-", which keeps it apart from a real score
            // of 0.
            auto it = best.find(b.id);
            label(node(row, "Best", {330, 0}, {200, 60}), it == best.end() ? "-" : std::to_string(it->second), 32)
                .alignment = engine::TextAlign::Right;
            y -= 82;
        }
        return;
    }
    if (pageTitle_)
        pageTitle_->text = LanguageText::get(kPageKeys[static_cast<std::size_t>(page_)]) + "  " +
                           std::to_string(page_ + 1) + "/" + std::to_string(kPageCount);
    const auto states = games ? games->achievements() : std::map<std::string, GamesService::AchievementState>{};
    // Counts the rows placed on this page, not the position in the catalogue, so skipped entries
    // leave no gaps.
    int i = 0;
    for (const auto& a : AchievementCatalog::all()) {
        if (pageOf(a) != page_) continue;
        // Two columns of five rows, 82 apart: i = 7 gives x = 250 and y = 160 - 2 * 82 = -4. Ten
        // rows fill a page; i = 10 would get the same place as i = 5.
        const float x = i < 5 ? -250.0f : 250.0f;
        const float y = 160.0f - static_cast<float>(i % 5) * 82.0f;
        ++i;
        auto& row = node(*rows_, std::string(a.name), {x, y}, {480, 72});
        image(row, "", {1, 1, 1, 0.35f}).raycastTarget = false;
        auto it = states.find(a.id);
        // An achievement the service has no state for counts as locked.
        const bool unlocked = it != states.end() && it->second.unlocked;
        image(node(row, "Star", {-208, 0}, {50, 50}),
              unlocked ? "Sprites/UI/star_small_on" : "Sprites/UI/star_small_off")
            .raycastTarget = false;
        label(node(row, "Goal", {-20, 0}, {310, 64}), goalText(a), 22).alignment = engine::TextAlign::Left;
        // An unlocked entry shows a tick, a locked one with steps shows for example "12/50", and a
        // locked one without steps shows nothing.
        std::string progress = unlocked ? "✓" : "";
        if (!unlocked && a.steps > 0)
            progress = std::to_string(it == states.end() ? 0 : it->second.steps) + "/" + std::to_string(a.steps);
        label(node(row, "Progress", {180, 0}, {100, 64}), progress, 22).alignment = engine::TextAlign::Right;
    }
}

void GamesServiceScreen::btnCallback(int number) {
    switch (number) {
        case 0:
            hide();
            break;
        case 1:
            // existing() is used so that signing out does not depend on the service or the bus
            // being there; the notice and the close follow either way.
            if (GamesService* games = GamesService::existing()) games->signOut();
            if (Adapter* bus = Adapter::existing()) bus->receive(static_cast<int>(MESSAGE::SIGNOUT));
            ServiceNotice::show(LanguageText::get("games.signed_out"));
            hide();
            break;
        case 2:
        case 3:
            if (view_ != View::Achievements) return;
            // Previous adds kPageCount - 1 instead of subtracting 1, which keeps the remainder
            // from going negative: from page 0 it gives (0 + 4) % 5 = 4, and next from page 4
            // gives 0.
            page_ = (page_ + (number == 3 ? 1 : kPageCount - 1)) % kPageCount;
            showPage();
            break;
        default:
            break;
    }
}

// The reference returned by open() must not be used after this.
void GamesServiceScreen::onClosed() { engine::SceneManager::destroy(gameObject()); }

}  // namespace canopy
