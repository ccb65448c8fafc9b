/*
 * Gathers how a run stands at one moment into a single JSON object and returns it as text. The
 * figures are read from live managers, from the objects of the active scene and from static
 * counters, so the report has to be built before the scenes are torn down; StageRun's finish does
 * so ahead of SceneManager::reset. Small helpers each produce one part (services, monkeys, throw,
 * stars, HUD digits) and RunReport::build puts them together. Keys appear in the order they are
 * added, because ordered_json keeps insertion order. A manager that is absent yields a zero, a
 * null, a false or "NONE", or its section is left out.
 */
#include "app/RunReport.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/manager/Adapter.h"
#include "game/manager/GameManager.h"
#include "game/manager/ImageNumberData.h"
#include "game/manager/SoundManager.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/maptool/MapToolSession.h"
#include "game/monkeys/Monkey.h"
#include "game/monkeys/SubCercopithecus.h"
#include "game/objects/Brick.h"
#include "game/objects/ShootingTree.h"
#include "game/platform/PlayerOptions.h"
#include "game/platform/SocialManager.h"
#include "game/platform/services/AchievementCatalog.h"
#include "game/platform/services/AdmobManager.h"
#include "game/platform/services/AnalyticsLog.h"
#include "game/platform/services/GamesService.h"
#include "game/profile/PlayerInfo.h"
#include "game/replay/ReplaySession.h"
#include "game/ui/PopupLog.h"
#include "game/ui/main/MainManager.h"
#include "game/ui/main/MainStageBtn.h"

namespace canopy {

using nlohmann::ordered_json;

namespace {
// What the platform services did: sign-in, adverts shown and paid, packs credited, the games
// service's achievements and best scores, and the analytics lines of this run.
ordered_json servicesReport() {
    ordered_json s;
    const SocialManager* social = SocialManager::existing();
    // The null test comes first, so without a SocialManager this is false rather than a call
    // through a null pointer; the lines below guard their managers the same way.
    s["signedIn"] = social && social->IsSignin();
    const AdmobManager* ads = AdmobManager::existing();
    s["interstitials"] = ads ? ads->interstitialsShown() : 0;
    s["rewardedShown"] = ads ? ads->rewardedShown() : 0;
    const Adapter* bus = Adapter::existing();
    s["rewardsPaid"] = bus ? bus->rewardsPaid() : 0;
    s["purchases"] = bus ? bus->purchasesDelivered() : 0;
    // Given their kinds up front so that an empty result prints as [] and {}. A default
    // ordered_json would print as null when there is no games service or nothing was earned.
    ordered_json achievements = ordered_json::array(), boards = ordered_json::object();
    if (GamesService* games = GamesService::existing()) {
        const auto states = games->achievements();
        // Walks the catalogue rather than the service's states, so names come out in catalogue
        // order whatever order the states are held in. A state whose id is not in the catalogue is
        // not reported.
        for (const auto& a : AchievementCatalog::all())
            if (auto it = states.find(a.id); it != states.end() && it->second.unlocked)
                achievements.push_back(std::string(a.name));
        for (const auto& [id, best] : games->bestScores()) boards[id] = best;
    }
    s["achievements"] = achievements;
    s["leaderboards"] = boards;
    s["analytics"] = AnalyticsLog::linesThisRun();
    return s;
}

// A position becomes a two-element array such as [1.5,2.0]; a missing one becomes null, since a
// default ordered_json is null. Readers can so tell "never landed" from a landing at the origin.
ordered_json point(const std::optional<engine::Vec2>& p) {
    return p ? ordered_json::array({p->x, p->y}) : ordered_json();
}

// The queue in order: species, state, skill, where each monkey is and where it first landed.
ordered_json monkeyList() {
    // Stays an empty array in a scene without a ShootingTree, such as the menu, so the key has the
    // same type in every report.
    ordered_json list = ordered_json::array();
    if (auto* tree = engine::SceneManager::active().findObjectOfType<ShootingTree>())
        for (const Monkey::FlightRecord& m : tree->queueRecords())
            list.push_back({{"type", Monkey::typeName(m.type)},
                            {"state", Monkey::stateName(m.state)},
                            {"skillUsed", m.skillUsed},
                            {"position", point(m.position)},
                            {"firstContact", point(m.firstContact)}});
    return list;
}

// An unset line reference counts as zero points, so a reader of the report cannot tell it from a
// line that is there but empty.
int pointCount(const engine::Ref<engine::LineRenderer>& line) { return line ? line->positionCount() : 0; }

// What the throw shows: guide and trails, the main camera, split-off monkeys, and every body
// with its pose (the stage check compares them with the stage file).
void addThrowReport(ordered_json& r) {
    engine::Scene& scene = engine::SceneManager::active();
    ShootingTree* tree = scene.findObjectOfType<ShootingTree>();
    // Each tree figure falls back to 0 on its own, because this also runs for scenes that have no
    // tree.
    r["guide"] = tree ? pointCount(tree->guideLineRengerer) : 0;
    r["trails"] = {{"main", tree ? pointCount(tree->movingLineRengerer) : 0},
                   {"sub1", tree ? pointCount(tree->subMovingLineRengerer1) : 0},
                   {"sub2", tree ? pointCount(tree->subMovingLineRengerer2) : 0}};
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the position is the default vector and the size 0.
    engine::Vec3 at = cam ? cam->transform().position() : engine::Vec3{};
    r["camera"] = {{"x", at.x}, {"y", at.y}, {"size", cam ? cam->orthographicSize : 0.0f}};
    // Split-off monkeys are switched off when they leave, never destroyed.
    r["splits"] = scene.findObjectsOfType<SubCercopithecus>(true).size();
    ordered_json bodies = ordered_json::array();
    for (engine::Rigidbody2D* b : scene.findObjectsOfType<engine::Rigidbody2D>()) {
        const engine::GameObject& g = b->gameObject();
        engine::Vec3 p = g.transform().position();
        // Reported as a signed angle so that small turns either way stay near zero: a wrapped 359
        // becomes -1, and 270 becomes -90, while 180 is kept as it is.
        float a = engine::wrapDegrees(g.transform().rotation());
        if (a > 180) a -= 360;  // within (-180, 180]
        bodies.push_back({{"name", g.name}, {"tag", g.tag}, {"x", p.x}, {"y", p.y}, {"angle", a}});
    }
    r["bodies"] = bodies;
}

// The stage's stars only once it was cleared: a failed or given-up stage rates none.
int clearedStars(const StageManager& stage) {
    // The state alone does not prove a clear, so the collected targets are checked as well. Both
    // must hold before the score is turned into stars.
    auto st = stage.getState();
    bool decided = st == StageManager::StageState::CLEAR || st == StageManager::StageState::RESULT;
    // The total must be above zero, or a stage with no targets would pass as 0 >= 0 and be rated.
    bool allTargets = stage.getAllTargetsNumber() > 0 && stage.getNowGetTargets() >= stage.getAllTargetsNumber();
    return decided && allTargets ? stage.starsFor(stage.nowScore) : 0;
}

// What the HUD's digit pictures show (null where no digit shows).
ordered_json hudShown(const StageUIManager& ui) {
    ImageNumberData* numbers = ImageNumberData::getInstance();
    // The digit sets are needed to turn pictures back into numbers, so without them the whole HUD
    // entry is null.
    if (!numbers) return ordered_json();
    // Reads the number back from the pictures on the slots instead of from the game's own values,
    // so the report shows what the player sees. Slots that give no number become null, not 0.
    auto number = [](const StageUIManager::Slots& slots, const ImageNumberData::Set& set) -> ordered_json {
        auto n = ImageNumberData::read(slots, set);
        return n ? ordered_json(*n) : ordered_json();
    };
    // Copies the slots from `from` up to, but not including, `from + count`, and stops at the end
    // of the list. With four slots, from 2 and count 2 it takes slots 2 and 3; a start past the
    // end gives an empty list.
    auto part = [](const StageUIManager::Slots& slots, std::size_t from, std::size_t count) {
        StageUIManager::Slots out;
        for (std::size_t i = from; i < from + count && i < slots.size(); ++i) out.push_back(slots[i]);
        return out;
    };
    ordered_json items = ordered_json::array();
    for (int i = 0; i < 3; ++i)
        items.push_back(number(part(ui.itemSlots(static_cast<ITEM>(i)), 0, 3), numbers->stageSkillNumbers));
    // The target slots hold two numbers side by side, slots 0 and 1 then 2 and 3, and are read
    // apart so that each gives its own value. The inner braces make a JSON array, since neither
    // element is a pair led by a string.
    return {{"stage", number(ui.stageTextImages, numbers->stageNumbers)},
            {"score", number(ui.scoreTextImages, numbers->stageScoreNumbers)},
            {"targets",
             {number(part(ui.targetTextImages, 0, 2), numbers->stageBananaMissionNumbers),
              number(part(ui.targetTextImages, 2, 2), numbers->stageBananaMissionNumbers)}},
            {"items", items}};
}

}  // namespace

// Most keys are written in every report, with a fallback value where their source is absent. Only
// "window", "frameStats", "replay", "tool", "menu" and "profile" are left out when they do not
// apply, so a reader must test for those before using them.
std::string RunReport::build(std::uint64_t frames, const engine::FrameFigures* frameStats) {
    ordered_json r;
    GameManager* gm = GameManager::existing();
    StageManager* stage = StageManager::getInstance();
    StageUIManager* ui = StageUIManager::getInstance();
    r["scene"] = engine::SceneManager::activeName();
    // Without a drawable probe there is no display to compare with, and the "window" key is left
    // out.
    if (const auto& probe = engine::Screen::drawableProbe()) {
        // What the game lays out for beside what the display server shows.
        engine::Vec2 drawable = probe();
        r["window"] = {{"fullScreen", engine::Screen::fullScreen()},
                       {"layout", {engine::Screen::width(), engine::Screen::height()}},
                       {"drawable", {static_cast<int>(drawable.x), static_cast<int>(drawable.y)}}};
    }
    r["stage"] = GameManager::nowStageNumber;
    r["mode"] = std::string(gameModeName(gm ? gm->getGameMode() : GameMode::Normal));
    r["state"] = stage ? std::string(StageManager::stateName(stage->getState())) : "NONE";
    MainManager* menu = MainManager::getInstance();
    // The stage's interface is asked first; the menu's pop-up counts only when there is no stage
    // interface.
    if (ui)
        r["popup"] = std::string(StageUIManager::popName(ui->getNowPopUp()));
    else if (menu)
        r["popup"] = std::string(MainManager::popName(menu->getNowPopUp()));
    else
        r["popup"] = "NONE";
    r["popups"] = PopupLog::entries();
    r["score"] = stage ? stage->nowScore : 0;
    r["stars"] = stage ? clearedStars(*stage) : 0;
    r["twoStarScore"] = stage ? stage->getTwoStarScore() : 0;
    r["threeStarScore"] = stage ? stage->getThreeStarScore() : 0;
    r["blockScoreTotal"] = GameManager::lastBlockScoreTotal;
    r["targets"] = {{"total", stage ? stage->getAllTargetsNumber() : 0},
                    {"collected", stage ? stage->getNowGetTargets() : 0}};
    // Both stay 0 without a tree. The "done" count below comes from the stage manager instead, so
    // it can differ from "thrown" while a monkey is still under way.
    int total = 0, thrown = 0;
    if (auto* tree = engine::SceneManager::active().findObjectOfType<ShootingTree>()) {
        total = tree->getMonkeysLength();
        thrown = tree->getThrownCount();
    }
    r["monkeys"] = {
        {"total", total}, {"thrown", thrown}, {"done", stage ? stage->getNowMonkey() : 0}, {"list", monkeyList()}};
    addThrowReport(r);
    r["bonus"] = stage ? stage->getNowGetBonus() : 0;
    r["hud"] = ui ? hudShown(*ui) : ordered_json();
    r["seed"] = engine::Random::seedValue();
    r["gameSeconds"] = engine::Time::time();
    r["frames"] = frames;
    if (frameStats)
        r["frameStats"] = {{"p50", frameStats->p50},
                           {"p99", frameStats->p99},
                           {"max", frameStats->max},
                           {"over16ms", frameStats->over16ms}};
    ordered_json events = ordered_json::array();
    for (const auto& sent : Adapter::sent()) {
        ordered_json args = ordered_json::array();
        for (const auto& a : sent.args) {
            // Integers stay JSON numbers and the rest go out as strings. std::get throws if the
            // argument holds neither, so a further argument type needs its own branch here.
            if (const auto* i = std::get_if<std::int64_t>(&a))
                args.push_back(*i);
            else
                args.push_back(std::get<std::string>(a));
        }
        events.push_back({{"code", sent.code}, {"args", args}});
    }
    r["events"] = events;
    r["wind"] = {{"angle", stage ? stage->windAngle : 0.0f},
                 {"power", stage ? stage->windPower : 0.0f},
                 {"x", stage ? stage->v2Wind.x : 0.0f},
                 {"y", stage ? stage->v2Wind.y : 0.0f}};
    r["vines"] = stage ? stage->getStartingVines() : 0;
    {
        ordered_json keys;
        // The names are matched to the actions by position: kNames must follow the order of
        // KeyAction and have an entry for each of the kKeyActionCount values. Indexing the null
        // `keys` by name turns it into an object.
        for (int a = 0; a < engine::kKeyActionCount; ++a) {
            static constexpr const char* kNames[] = {"back", "pause", "skip", "fullScreen"};
            keys[kNames[a]] = PlayerOptions::keyName(engine::Input::keyBinding(static_cast<engine::KeyAction>(a)));
        }
        r["options"] = {{"interfaceScale", PlayerOptions::interfaceScale()},
                        {"reducedMotion", PlayerOptions::reducedMotion()},
                        {"markers", PlayerOptions::markers()},
                        {"keys", keys}};
    }
    // Written only once a replay has ended, so a run stopped midway has no "replay" key.
    if (const ReplaySession::Outcome& o = ReplaySession::lastOutcome(); o.ended) {
        const std::optional<Replay>& watched = ReplaySession::lastPlay();
        // Stays null when no play is kept. Otherwise it holds the recorded result, next to the
        // figures this playback reached, so that the two can be compared.
        ordered_json recorded;
        if (watched)
            recorded = {{"score", watched->result.score},
                        {"stars", watched->result.stars},
                        {"monkeys", watched->result.monkeys},
                        {"frames", watched->result.frames}};
        r["replay"] = {{"stage", watched ? watched->stage : 0},
                       {"mode", watched ? std::string(ReplayFile::modeName(watched->mode)) : std::string()},
                       {"matched", o.matched},
                       {"score", o.score},
                       {"stars", o.stars},
                       {"frames", o.frames},
                       {"recorded", recorded},
                       {"problem", o.problem}};
    }
    // Blocks left, by the material each has now (after a snow storm every one is ice).
    ordered_json blocks = {{"ice", 0}, {"wood", 0}, {"stone", 0}, {"iron", 0}};
    for (Brick* b : engine::SceneManager::active().findObjectsOfType<Brick>()) {
        // A brick already marked for destruction can still be found in the scene; counting it
        // would report a block that is as good as gone.
        if (b->gameObject().destroyRequested()) continue;
        const std::string& m = b->materialTag();
        // The tag must match exactly. Any other material gives a null key and is counted nowhere,
        // so the four counts can add up to less than the number of bricks.
        const char* key = m == "IceObject"     ? "ice"
                          : m == "WoodObject"  ? "wood"
                          : m == "StoneObject" ? "stone"
                          : m == "IronObject"  ? "iron"
                                               : nullptr;
        // Relies on the zeros set above: get<int> on a missing, null entry would throw. Two wood
        // bricks take "wood" from 0 to 1 to 2.
        if (key) blocks[key] = blocks[key].get<int>() + 1;
    }
    r["blocks"] = blocks;
    r["sounds"] = engine::AudioSystem::played();
    SoundManager* sound = SoundManager::getInstance();
    r["music"] = sound && sound->isBgmPlaying();
    r["scenes"] = engine::SceneManager::loadedScenes();
    r["services"] = servicesReport();
    // StageRun's finish logs the script's warnings and error before it calls build, which is how
    // they come to be in this list.
    r["log"] = engine::Log::errors();
    if (engine::SceneManager::activeName() == "MapToolScene") {
        const MapToolSession& tool = MapToolSession::get();
        MapToolSession::Totals t = tool.totalsShown();
        // An empty text is written as null, so "nothing saved" and "no problem" are plain to a
        // reader. The return type is the same on both paths because each wraps its value in
        // ordered_json.
        auto textOrNull = [](const std::string& s) { return s.empty() ? ordered_json(nullptr) : ordered_json(s); };
        r["tool"] = {{"stageNumber", tool.stageNumber()},
                     {"maxTarget", t.maxTarget},
                     {"maxScore", t.maxScore},
                     {"twoStarScore", t.two},
                     {"threeStarScore", t.three},
                     {"saved", textOrNull(tool.lastSaved())},
                     {"problem", textOrNull(tool.problem())},
                     {"testPlay", tool.testPlaying()}};
    }
    if (menu) {
        // What the menu's counters show, read back from their digit pictures.
        ImageNumberData* numbers = ImageNumberData::getInstance();
        // The return type is spelled out because the paths return different types, a null pointer
        // and JSON values. Gold and stars are both read with the score digit set, so their
        // pictures must come from it.
        auto shown = [&](const std::vector<engine::Ref<engine::Image>>& slots) -> ordered_json {
            if (!numbers) return nullptr;
            auto n = ImageNumberData::read(slots, numbers->stageScoreNumbers);
            return n ? ordered_json(*n) : ordered_json(nullptr);
        };
        // Lists only the buttons active in the scene and skips unset references. "open" also needs
        // the button component itself to be there, so an entry without one reads as closed.
        ordered_json buttons = ordered_json::array();
        for (const auto& b : menu->stageButtons)
            if (b && b->gameObject().activeInHierarchy())
                buttons.push_back({{"stage", b->stageNumber},
                                   {"stars", b->shownStars()},
                                   {"open", b->button && b->button->isInteractable()},
                                   {"soon", b->isComingSoon()}});
        r["menu"] = {{"mode", std::string(gameModeName(gm ? gm->getGameMode() : GameMode::Normal))},
                     {"gold", shown(menu->goldTotemTextImages)},
                     {"stars", shown(menu->allStarTextImages)},
                     {"buttons", buttons}};
    }
    r["quit"] = GameManager::quitThroughExit;
    if (PlayerInfo* p = PlayerInfo::existing()) {
        ordered_json challenge, items;
        // The loop index is both the enum value and the place in the name table, here and for the
        // items below. The two orders must agree, and a new mode or item needs these bounds
        // raised.
        for (int m = 0; m < 4; ++m)
            challenge[std::string(kGameModeNames[m])] = p->getChallengeStageNumber(static_cast<GameMode>(m));
        for (int i = 0; i < 3; ++i) items[std::string(kItemNames[i])] = p->getItem(static_cast<ITEM>(i));
        r["profile"] = {{"gold", p->getGold()}, {"challenge", challenge}, {"items", items}};
    }
    // Without an indent argument dump writes everything on one line. It throws on text that is not
    // valid UTF-8, so the strings gathered above, such as names and log lines, must be UTF-8.
    return r.dump();
}

}  // namespace canopy
