/*
 * Turns a JSON list of scripted steps into input events, fed to the game frame by frame. load,
 * parse and fromJson form one path in: each hands on to the next, and the first bad step rejects
 * the whole script with a message in error. beforeFrame then drives the play: it takes the step at
 * index_, checks its condition and frame, and has runStep carry it out. Steps that last several
 * frames stay current and count their progress in phaseFrame_, and next() clears that count and
 * the start times as it moves on. Timed-out waits mostly leave a warning and let the script
 * continue, while a missing button sets error_ and stops it.
 */
#include "game/replay/ScriptRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/manager/GameData.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/maptool/MapToolSession.h"
#include "game/monkeys/Monkey.h"
#include "game/objects/ShootingTree.h"
#include "game/replay/StageFrames.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/main/MainManager.h"
#include "game/ui/main/MainStageBtn.h"

namespace canopy {

using engine::Input;
using engine::Time;
using engine::Vec2;
using nlohmann::json;

namespace {
// The tail of the error text for both "if" and "until", so it has to list the same forms that
// RunCondition::parse accepts.
constexpr const char* kConditions = "result, rest, state:NAME, popup:NAME, scene:NAME or seconds:S";
}  // namespace

// Splits at the first colon only, so "state:A:B" gives the name "A:B". The two plain words refuse
// a colon, so "result:" is malformed, and the other four refuse an empty argument. NAME is not
// checked here against the known states or popups; a name that matches nothing simply never holds.
std::optional<RunCondition> RunCondition::parse(const std::string& text) {
    RunCondition c;
    auto colon = text.find(':');
    // Without a colon, find gives npos and substr takes the whole text as the head.
    std::string head = text.substr(0, colon);
    std::string arg = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (head == "result" && colon == std::string::npos)
        c.kind = Result;
    else if (head == "rest" && colon == std::string::npos)
        c.kind = Rest;
    else if (head == "state" && !arg.empty())
        c.kind = State, c.name = arg;
    else if (head == "popup" && !arg.empty())
        c.kind = Popup, c.name = arg;
    else if (head == "scene" && !arg.empty())
        c.kind = Scene, c.name = arg;
    else if (head == "seconds" && !arg.empty()) {
        c.kind = Seconds;
        // std::stod throws both when the text holds no number and when the number is out of range;
        // the catch turns either into a malformed condition.
        try {
            std::size_t used = 0;
            c.seconds = std::stod(arg, &used);
            // stod stops at the first character it cannot use: for "5s" it returns 5 with used at
            // 1 while the text is 2 long, so the text is refused. It also accepts "inf" and "nan",
            // which is why the value must be finite as well.
            if (used != arg.size() || !std::isfinite(c.seconds) || c.seconds < 0) return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
    } else
        return std::nullopt;
    return c;
}

// The checks run from cheapest to dearest: frozen time, then the stage's own flag, then the scan
// of objects. With no stage the scan alone decides. A body counts as moving above a speed of 0.1,
// so slow jitter does not keep a wait going, and kinematic bodies are not looked at.
bool stageAtRest() {
    // Frozen game time (a result, the continue offer, a pause) holds everything where it is,
    // even bodies whose last velocity still reads high.
    if (Time::timeScale() == 0) return true;
    StageManager* stage = StageManager::getInstance();
    if (stage && stage->getIsStopChacking()) return false;
    // One pass over the active objects' components, bodies told by their exact type (nothing
    // derives from Rigidbody2D): the automatic player asks this every frame of a wait.
    bool rest = true;
    engine::SceneManager::active().forEachObject([&](engine::GameObject& o) {
        // The callback has no result to end the walk with, so once one mover is found the
        // remaining objects return here at once.
        if (!rest || !o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            const engine::Component& component = *c;
            // typeid on a dereferenced component gives its dynamic type, and the exact match is
            // what makes the static_cast below valid. A class derived from Rigidbody2D would fail
            // this test and its motion would go unseen.
            if (typeid(component) == typeid(engine::Rigidbody2D)) {
                auto* body = static_cast<engine::Rigidbody2D*>(c.get());
                if (!body->isKinematic() && body->speed() > 0.1f) rest = false;
            } else if (auto* m = dynamic_cast<Monkey*>(c.get())) {
                // A monkey in either of these states keeps the stage busy even when its body is
                // slow or kinematic at that moment.
                auto st = m->getState();
                if (st == Monkey::MonkeyState::THOW || st == Monkey::MonkeyState::COLL) rest = false;
            }
            if (!rest) return;
        }
    });
    return rest;
}

// Only Seconds uses startRealtime, so "seconds:5" counts from the moment the caller passes in, not
// from the start of the step that carries the condition. Where a manager needed for the answer is
// missing, the condition does not hold.
bool RunCondition::holds(double startRealtime) const {
    StageManager* stage = StageManager::getInstance();
    StageUIManager* ui = StageUIManager::getInstance();
    switch (kind) {
        case Result:
            // The continue offer counts as a result too, so waiting for "result" ends on either
            // popup.
            return ui && (ui->getNowPopUp() == StageUIManager::STAGE_POP::RESULT ||
                          ui->getNowPopUp() == StageUIManager::STAGE_POP::GOON);
        case Rest:
            return stageAtRest();
        case State:
            return stage && StageManager::stateName(stage->getState()) == name;
        case Popup: {
            // While the stage UI exists its popup alone decides; the main menu is asked only when
            // there is no stage UI.
            if (ui) return StageUIManager::popName(ui->getNowPopUp()) == name;
            MainManager* menu = MainManager::getInstance();
            return menu && MainManager::popName(menu->getNowPopUp()) == name;
        }
        case Scene:
            // The name alone is not enough: a scene that is active but has not started does not
            // count yet.
            return engine::SceneManager::activeName() == name && engine::SceneManager::activeStarted();
        case Seconds:
            return Time::realtime() - startRealtime >= seconds;
    }
    return false;
}

// Takes the point on the plane z = 0. There is no answer without a main camera, so callers have to
// test the result before they inject anything.
std::optional<Vec2> worldToScreen(Vec2 world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    engine::Vec3 s = cam->worldToScreenPoint({world.x, world.y, 0});
    return Vec2{s.x, s.y};
}

// The file reader fills error itself on failure; after that the path serves as the source name in
// front of each message.
std::optional<std::vector<ScriptStep>> ScriptRunner::load(const std::string& path, std::string& error) {
    auto text = engine::BoundedFile::read(path, kMaxFileBytes, error);
    if (!text) return std::nullopt;
    return parse(*text, path, error);
}

std::optional<std::vector<ScriptStep>> ScriptRunner::parse(const std::string& text, const std::string& source,
                                                           std::string& error) {
    // Steps are three levels deep; a document nested far deeper is not a script.
    std::string why;
    auto doc = engine::BoundedJson::parse(text, 8, why);
    // The comma operator assigns error first and then yields std::nullopt as the returned value.
    // The same form is used for the failures below. The parser's own reason in why is not passed
    // on.
    if (!doc) return error = source + ": not valid JSON", std::nullopt;
    return fromJson(*doc, source, error);
}

// Reads the modifiers first ("if", "frame", "hold", "at"), then picks the action from one long
// else-if chain. If a step names two actions, the one tested earlier wins, so the order of the
// branches is part of the format.
std::optional<std::vector<ScriptStep>> ScriptRunner::fromJson(const json& doc, const std::string& source,
                                                              std::string& error) {
    if (!doc.is_array()) return error = source + ": not a JSON array of steps", std::nullopt;
    if (doc.size() > kMaxSteps)
        return error = source + ": more than " + std::to_string(kMaxSteps) + " steps", std::nullopt;
    std::vector<ScriptStep> steps;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const json& s = doc[i];
        // Steps are counted from 1 in messages, here and in the runner's warnings, so doc[0] is
        // step 1.
        std::string where = source + ": step " + std::to_string(i + 1);
        if (!s.is_object() || s.empty()) return error = where + " is not an object with one action", std::nullopt;
        auto finite = [](const json& v) { return v.is_number() && std::isfinite(v.get<double>()); };
        // The size is tested before the elements, because indexing a const JSON array past its end
        // is undefined.
        auto pair = [&](const json& v) { return v.is_array() && v.size() == 2 && finite(v[0]) && finite(v[1]); };
        ScriptStep st;
        if (s.contains("if")) {
            auto c = s["if"].is_string() ? RunCondition::parse(s["if"].get<std::string>()) : std::nullopt;
            if (!c) return error = where + ": \"if\" needs " + kConditions, std::nullopt;
            st.onlyIf = *c;
        }
        // The step is const here, and operator[] on a const JSON object needs the key to exist.
        // Each caller therefore tests contains before it calls count.
        auto count = [&](const char* key, std::int64_t low) -> std::optional<std::int64_t> {
            const json& v = s[key];
            if (!v.is_number_integer() || v.get<std::int64_t>() < low || v.get<std::int64_t>() > kMaxFrame)
                return std::nullopt;
            return v.get<std::int64_t>();
        };
        // Frame is only a provisional kind: an action found further down replaces it while atFrame
        // stays set. So {"frame": 120} just waits for frame 120, and {"frame": 120, "down": [5,
        // 5]} presses on it.
        if (s.contains("frame")) {
            st.atFrame = count("frame", 0);
            if (!st.atFrame)
                return error = where + ": \"frame\" needs a frame number from 0 to " + std::to_string(kMaxFrame),
                       std::nullopt;
            st.kind = ScriptStep::Frame;
        }
        // These four keys all end up as Button steps, the only kind for which runStep looks at
        // hold.
        const bool buttonLike = s.contains("button") || s.contains("item") || s.contains("skip") || s.contains("pause");
        if (s.contains("hold")) {
            auto h = count("hold", 1);
            if (!h || !buttonLike)
                return error = where + ": \"hold\" needs frames from 1 to " + std::to_string(kMaxFrame) +
                               " on a button, item, skip or pause step",
                       std::nullopt;
            st.hold = static_cast<int>(*h);
        }
        if (s.contains("at")) {
            if (!s.contains("wheel") || !pair(s["at"]))
                return error = where + ": \"at\" needs [x, y] on a wheel step", std::nullopt;
            st.at = Vec2{s["at"][0].get<float>(), s["at"][1].get<float>()};
        }
        using EK = engine::InputEvent::Kind;
        // Pointer events are looked up before all other actions. When a step holds several of
        // these keys, the first in table order is taken.
        static const std::pair<const char*, EK> kPointerEvents[] = {{"down", EK::PointerDown},
                                                                    {"move", EK::PointerMove},
                                                                    {"up", EK::PointerUp},
                                                                    {"secondaryDown", EK::SecondaryDown},
                                                                    {"secondaryUp", EK::SecondaryUp}};
        static const std::pair<const char*, EK> kFingerEvents[] = {
            {"fingerDown", EK::FingerDown}, {"fingerMove", EK::FingerMove}, {"fingerUp", EK::FingerUp}};
        const auto pointerEvent = std::find_if(std::begin(kPointerEvents), std::end(kPointerEvents),
                                               [&](const auto& e) { return s.contains(e.first); });
        const auto fingerEvent = std::find_if(std::begin(kFingerEvents), std::end(kFingerEvents),
                                              [&](const auto& e) { return s.contains(e.first); });
        if (pointerEvent != std::end(kPointerEvents)) {
            if (!pair(s[pointerEvent->first]))
                return error = where + ": \"" + pointerEvent->first + "\" needs [x, y]", std::nullopt;
            st.kind = ScriptStep::Event;
            st.event.kind = pointerEvent->second;
            st.event.position = {s[pointerEvent->first][0].get<float>(), s[pointerEvent->first][1].get<float>()};
        } else if (fingerEvent != std::end(kFingerEvents)) {
            const json& v = s[fingerEvent->first];
            // The tests rely on their order: array, then size, then integer, and only then the
            // value, since get throws on a value of the wrong type.
            if (!v.is_array() || v.size() != 3 || !v[0].is_number_integer() || v[0].get<long long>() < 0 ||
                v[0].get<long long>() > kMaxFinger || !finite(v[1]) || !finite(v[2]))
                return error = where + ": \"" + fingerEvent->first + "\" needs [finger 0-" +
                               std::to_string(kMaxFinger) + ", x, y]",
                       std::nullopt;
            st.kind = ScriptStep::Event;
            st.event.kind = fingerEvent->second;
            st.event.finger = v[0].get<std::int64_t>();
            st.event.position = {v[1].get<float>(), v[2].get<float>()};
        } else if (s.contains("focus")) {
            if (!s["focus"].is_boolean()) return error = where + ": \"focus\" needs true or false", std::nullopt;
            st.kind = ScriptStep::Focus;
            st.number = s["focus"].get<bool>() ? 1 : 0;
        } else if (s.contains("wait") || s.contains("waitReal")) {
            // "wait" runs on game time and "waitReal" on real time; if both are given, "wait" is
            // used and the other is ignored.
            const char* key = s.contains("wait") ? "wait" : "waitReal";
            if (!finite(s[key]) || s[key].get<double>() < 0)
                return error = where + ": \"" + key + "\" needs seconds >= 0", std::nullopt;
            st.kind = s.contains("wait") ? ScriptStep::Wait : ScriptStep::WaitReal;
            st.seconds = s[key].get<double>();
        } else if (s.contains("button")) {
            const json& b = s["button"];
            if (!b.is_array() || b.size() != 2 || !b[0].is_string() || b[0].get<std::string>().empty() ||
                !b[1].is_number_integer())
                return error = where + ": \"button\" needs [OWNER, N]", std::nullopt;
            st.kind = ScriptStep::Button;
            st.text = b[0].get<std::string>();
            st.number = b[1].get<int>();
        } else if (s.contains("stageButton")) {
            const json& n = s["stageButton"];
            if (!n.is_number_integer() || n.get<long long>() < 1 || n.get<long long>() > GameData::maxStage)
                return error = where + ": \"stageButton\" needs a stage number from 1 to " +
                               std::to_string(GameData::maxStage),
                       std::nullopt;
            st.kind = ScriptStep::StageButton;
            st.number = n.get<int>();
        } else if (s.contains("item")) {
            if (!s["item"].is_number_integer() || s["item"].get<int>() < 0 || s["item"].get<int>() > 2)
                return error = where + ": \"item\" needs 0, 1 or 2", std::nullopt;
            // An item step is a Button step under a fixed owner, so it shares the waiting,
            // pressing and holding of any other button. Skip and pause below do the same with
            // number 0.
            st.kind = ScriptStep::Button;
            st.text = StageUIManager::kItemOwner;
            st.number = s["item"].get<int>();
        } else if (s.contains("skip") || s.contains("pause")) {
            const char* key = s.contains("skip") ? "skip" : "pause";
            // Only the JSON value true passes; false, the number 1 and the text "true" are
            // refused.
            if (s[key] != true) return error = where + ": \"" + key + "\" needs true", std::nullopt;
            st.kind = ScriptStep::Button;
            st.text = s.contains("skip") ? StageUIManager::kSkipOwner : StageUIManager::kPauseOwner;
            st.number = 0;
        } else if (s.contains("throw") || s.contains("pull") || s.contains("tap") || s.contains("tapScreen")) {
            // The order of keys here and of kinds below must stay the same, or a step with two of
            // these keys would be checked as one action and played as another.
            const char* key = s.contains("throw")  ? "throw"
                              : s.contains("pull") ? "pull"
                              : s.contains("tap")  ? "tap"
                                                   : "tapScreen";
            if (!pair(s[key])) return error = where + ": \"" + key + "\" needs [x, y]", std::nullopt;
            st.kind = s.contains("throw")  ? ScriptStep::Throw
                      : s.contains("pull") ? ScriptStep::Pull
                      : s.contains("tap")  ? ScriptStep::Tap
                                           : ScriptStep::TapScreen;
            st.vec = {s[key][0].get<float>(), s[key][1].get<float>()};
        } else if (s.contains("release")) {
            if (s["release"] != true) return error = where + ": \"release\" must be true", std::nullopt;
            st.kind = ScriptStep::Release;
        } else if (s.contains("wheel")) {
            // Zero is refused because it would turn nothing; negative notches are allowed and turn
            // the other way.
            if (!finite(s["wheel"]) || s["wheel"].get<double>() == 0 || std::fabs(s["wheel"].get<double>()) > 100)
                return error = where + ": \"wheel\" needs notches from -100 to 100, not 0", std::nullopt;
            st.kind = ScriptStep::Wheel;
            st.seconds = s["wheel"].get<double>();
        } else if (s.contains("type")) {
            // The limit counts bytes, so text with multi-byte UTF-8 characters reaches it with
            // fewer than 1000 characters.
            if (!s["type"].is_string() || s["type"].get<std::string>().size() > 1000)
                return error = where + ": \"type\" needs a text of at most 1000 bytes", std::nullopt;
            st.kind = ScriptStep::Type;
            st.text = s["type"].get<std::string>();
        } else if (s.contains("key")) {
            const json& k = s["key"];
            if (!k.is_string() || (k != "back" && k != "pause" && k != "skip" && k != "fullscreen"))
                return error = where + ": \"key\" must be \"back\", \"pause\", \"skip\" or \"fullscreen\"",
                       std::nullopt;
            st.kind = ScriptStep::Key;
            st.text = k.get<std::string>();
        } else if (s.contains("press")) {
            if (!s["press"].is_string() || s["press"].get<std::string>().empty())
                return error = where + ": \"press\" needs an object name", std::nullopt;
            st.kind = ScriptStep::Press;
            st.text = s["press"].get<std::string>();
        } else if (s.contains("tool")) {
            static const char* const kCommands[] = {"load", "save", "reset", "totals", "play", "stop"};
            const json& t = s["tool"];
            // The type test has to come first: get<std::string>() in the lambda throws on anything
            // but a string.
            if (!t.is_string() || std::none_of(std::begin(kCommands), std::end(kCommands),
                                               [&](const char* c) { return t.get<std::string>() == c; }))
                return error =
                           where + ": \"tool\" must be \"load\", \"save\", \"reset\", \"totals\", \"play\" or \"stop\"",
                       std::nullopt;
            st.kind = ScriptStep::Tool;
            st.text = t.get<std::string>();
        } else if (s.contains("until")) {
            auto c = s["until"].is_string() ? RunCondition::parse(s["until"].get<std::string>()) : std::nullopt;
            if (!c) return error = where + ": \"until\" needs " + kConditions, std::nullopt;
            st.kind = ScriptStep::Until;
            st.condition = *c;
            // The default limit in game seconds. runStep also derives a real-time limit from it,
            // four times the value plus 5, so 60 gives 245 real seconds.
            st.seconds = 60;
            if (s.contains("timeout")) {
                if (!finite(s["timeout"]) || s["timeout"].get<double>() <= 0)
                    return error = where + ": \"timeout\" needs seconds > 0", std::nullopt;
                st.seconds = s["timeout"].get<double>();
            }
        } else if (st.kind != ScriptStep::Frame || s.size() > (s.contains("if") ? 2u : 1u)) {
            // No known action was found. A bare frame step with at most an "if" beside it does not
            // come in here; {"frame": 5, "foo": 1} does, because it has 2 keys where 1 is allowed,
            // and the message names "foo".
            std::string key;
            for (auto it = s.begin(); it != s.end() && key.empty(); ++it)
                if (it.key() != "if" && it.key() != "frame") key = it.key();
            return error = where + ": unknown action \"" + key + "\"", std::nullopt;
        }
        steps.push_back(st);
    }
    return steps;
}

void ScriptRunner::append(const std::vector<ScriptStep>& more, double startGame, double startReal) {
    // Has to be read before the steps are added, because adding them makes done() false. If the
    // runner was still inside a step, that step keeps its own start times and the given ones are
    // not used.
    const bool through = done();
    append(more);
    if (through && !more.empty()) {
        stepStartGame_ = startGame;
        stepStartReal_ = startReal;
    }
}

// Leaves from_, to_ and held_ alone. held_ in particular has to outlive its pull step, since a
// later release step reads it.
void ScriptRunner::next() {
    index_++;
    phaseFrame_ = 0;
    // Negative start times mean that the step has not begun; beforeFrame tests for this before it
    // checks a condition, waits for a frame or stamps the start.
    stepStartGame_ = stepStartReal_ = -1;
}

// Each pass skips steps whose condition fails, stops at the end or on an error, waits for the
// step's frame, stamps its start and runs it. A condition no longer matters once its step has
// begun. A step still waiting for its frame has not begun, so its condition is tested again on
// each call. A true result asks to be called again next frame.
bool ScriptRunner::beforeFrame(double startRealtime) {
    // Recorded steps that fall on the same frame all act in it; a step of any other kind ends
    // the frame's work as it always has.
    for (std::size_t acted = 0; acted < kMaxSteps; ++acted) {
        // Steps whose condition does not hold as they come up are passed over at once.
        while (!done() && stepStartGame_ < 0 && steps_[index_].onlyIf && !steps_[index_].onlyIf->holds(startRealtime))
            next();
        if (done() || !error_.empty()) return false;
        // next() only moves index_, so this reference still points to the same step after it; the
        // Key case in runStep depends on that.
        const ScriptStep& s = steps_[index_];
        if (s.atFrame && stepStartGame_ < 0) {
            const std::int64_t now = StageFrames::upcoming();
            // Too early, or the stage's frames are not running yet: the step stays current with
            // its start unset, so the wait for the frame does not count towards its time limits.
            if (!StageFrames::started() || now < *s.atFrame) return true;
            // A late step is still played. With frame 100 asked for and 103 coming up, it leaves a
            // warning and acts on 103.
            if (now > *s.atFrame)
                warnings_.push_back("step " + std::to_string(index_ + 1) + ": frame " + std::to_string(*s.atFrame) +
                                    " had passed (now " + std::to_string(now) + ")");
        }
        // Stamped once, on the call in which the step first acts. Waits and timeouts count from
        // here, unless append has already set the times.
        if (stepStartGame_ < 0) {
            stepStartGame_ = Time::time();
            stepStartReal_ = Time::realtime();
        }
        const std::size_t before = index_;
        const bool chains = runStep(s, startRealtime);
        // Another step may start now only if this one finished and its kind chains. Three recorded
        // events for frame 50 therefore go in together, and a fourth for frame 51 ends the call at
        // the frame check. A finished Wait does not chain, so the step after it starts on the next
        // frame.
        if (index_ == before || !chains) break;
    }
    return !done() && error_.empty();
}

// A case that is not finished leaves index_ alone, and the same step runs again on the next frame.
// Leaving the switch by break gives false, which ends the work for this frame whether or not the
// step finished.
bool ScriptRunner::runStep(const ScriptStep& s, double startRealtime) {
    switch (s.kind) {
        case ScriptStep::Frame:
            next();
            return true;
        case ScriptStep::Event:
            Input::inject(s.event);
            next();
            return true;
        case ScriptStep::Focus:
            // As the window reports a lost focus: the touches end, then the game hears of it.
            if (s.number == 0) Input::cancelAllTouches();
            engine::GameLoop::applicationFocus(s.number != 0);
            next();
            return true;
        case ScriptStep::Wait:
            // The small margin absorbs rounding in the summed clock: ten steps of 0.1 add up to
            // just under 1, and without it a one-second wait would last a frame longer.
            if (Time::time() - stepStartGame_ + 1e-9 >= s.seconds) next();
            break;
        case ScriptStep::WaitReal:
            if (Time::realtime() - stepStartReal_ + 1e-9 >= s.seconds) next();
            break;
        case ScriptStep::Button:
            // A held press chains once it is released, so recorded input of the same frame can
            // follow it; an ordinary button press does not.
            if (s.hold > 0) {
                if (runHeldButton(s)) {
                    next();
                    return true;
                }
            } else if (runButton(s)) {
                next();
            }
            break;
        case ScriptStep::StageButton:
            if (runStageButton(s)) next();
            break;
        case ScriptStep::Until:
            // The condition is tested before the limits, so one that comes true on the last frame
            // ends the step without a warning. The limit in real time, 45 seconds for a timeout of
            // 10, ends the wait even when game time stands still.
            if (s.condition.holds(startRealtime))
                next();
            else if (Time::time() - stepStartGame_ >= s.seconds ||
                     Time::realtime() - stepStartReal_ >= s.seconds * 4 + 5) {
                warnings_.push_back("step " + std::to_string(index_ + 1) + ": until timed out");
                next();
            }
            break;
        case ScriptStep::Throw:
            if (runThrow(s, false)) next();
            break;
        case ScriptStep::Pull:
            if (runThrow(s, true)) next();
            break;
        case ScriptStep::Release:
            // Lets go at the point where the pull stopped. Without a pull in progress the step
            // only leaves a warning, and the script goes on.
            if (held_)
                Input::injectPointerUp(*held_);
            else
                warnings_.push_back("step " + std::to_string(index_ + 1) + ": release with nothing pulled");
            held_.reset();
            next();
            break;
        case ScriptStep::Wheel:
            // With a position the turn goes in as one event that carries its own point, so the
            // pointer is not moved first, and the step chains like other recorded input.
            if (s.at) {
                engine::InputEvent e;
                e.kind = engine::InputEvent::Kind::Wheel;
                e.position = *s.at;
                e.steps = static_cast<float>(s.seconds);
                Input::inject(e);
                next();
                return true;
            }
            // At the window centre; a pull in progress keeps the pointer where it is.
            if (!held_)
                Input::injectPointerMove({static_cast<float>(engine::Screen::width()) / 2,
                                          static_cast<float>(engine::Screen::height()) / 2});
            Input::injectWheel(static_cast<float>(s.seconds));
            next();
            break;
        case ScriptStep::Tool:
            if (runTool(s)) next();
            break;
        case ScriptStep::Tap:
        case ScriptStep::TapScreen: {
            // TapScreen takes the vector as a window point; Tap converts it from the world on both
            // frames, so the release follows the camera if it moves in between.
            std::optional<Vec2> p = s.kind == ScriptStep::TapScreen ? std::optional<Vec2>(s.vec) : worldToScreen(s.vec);
            if (!p) break;
            // The first frame presses and the second releases, with phaseFrame_ telling them
            // apart.
            if (phaseFrame_ == 0)
                Input::injectPointerDown(*p);
            else {
                Input::injectPointerUp(*p);
                next();
                break;
            }
            phaseFrame_++;
            break;
        }
        case ScriptStep::Key:
            if (s.text == "back") {
                Input::injectBackKey();
            } else if (s.text == "pause" || s.text == "skip") {
                Input::injectKeyAction(s.text == "pause" ? engine::KeyAction::Pause : engine::KeyAction::Skip);
            } else if (SDL_WasInit(SDL_INIT_EVENTS)) {
                // The full-screen key as the keyboard sends it: the window takes it with the
                // events of the next frame (headless there is no window to switch).
                const auto code = static_cast<SDL_Scancode>(Input::keyBinding(engine::KeyAction::FullScreen));
                // Value-initialised, so the fields not set below are zero. The key symbol is
                // looked up from the scancode, so that both agree with the current keyboard
                // layout.
                SDL_Event key{};
                key.type = SDL_KEYDOWN;
                key.key.state = SDL_PRESSED;
                key.key.keysym.sym = SDL_GetKeyFromScancode(code);
                key.key.keysym.scancode = code;
                SDL_PushEvent(&key);
            }
            next();
            // A recorded key falls on its frame among the other recorded input.
            return s.atFrame.has_value();
        case ScriptStep::Type:
            // Typed as the keyboard would: the selected text field takes it this frame.
            Input::injectText(s.text);
            next();
            break;
        case ScriptStep::Press: {
            // Looked up afresh on each frame, so the object may appear after the step has begun.
            // After 10 real seconds without it the step is given up with a warning, and the script
            // continues.
            engine::GameObject* o = engine::SceneManager::find(s.text);
            auto* rect = o ? o->getComponent<engine::RectTransform>() : nullptr;
            if (!rect) {
                if (Time::realtime() - stepStartReal_ > 10) {
                    warnings_.push_back("step " + std::to_string(index_ + 1) + ": no interface object \"" + s.text +
                                        "\"");
                    next();
                }
                break;
            }
            // Aims at the centre: a rectangle at x 100 with width 80 is pressed at x 140.
            engine::Rect r = rect->screenRect();
            if (runPress({r.x + r.w / 2, r.y + r.h / 2})) next();
            break;
        }
    }
    return false;
}

// Pressed at once where the button shows, let go `hold` frames later at the same point. A
// button that is not shown when its press comes up means the play went another way: the
// script stops there.
bool ScriptRunner::runHeldButton(const ScriptStep& s) {
    // With hold at 3, the first call presses at phase 0, the next two only count, and the fourth
    // finds phase 3 and releases. The button is looked up for the press alone; the release uses
    // from_, so it works even if the button has gone by then.
    if (phaseFrame_ == 0) {
        ButtonBinding* b = ButtonBinding::find(s.text, s.number);
        if (!b) {
            // Setting error_ is what stops the script: beforeFrame returns false from then on, and
            // index_ stays on this step.
            error_ = "step " + std::to_string(index_ + 1) + ": no button " + s.text + " " + std::to_string(s.number) +
                     " was shown at frame " + std::to_string(StageFrames::upcoming());
            return false;
        }
        from_ = b->centre();
        Input::injectPointerDown(from_);
    } else if (phaseFrame_ >= s.hold) {
        Input::injectPointerUp(from_);
        return true;
    }
    phaseFrame_++;
    return false;
}

// A press and a release at one window pixel, over two frames. True once released.
bool ScriptRunner::runPress(Vec2 at) {
    // The first call sees 0 and leaves 1 behind, so the second call takes the release path. The
    // release uses the stored point and ignores at, which keeps both halves on one pixel even if
    // the target has moved.
    if (phaseFrame_++ == 0) {
        from_ = at;
        Input::injectPointerDown(at);
        return false;
    }
    Input::injectPointerUp(from_);
    return true;
}

// Waits for the bound button to be shown and usable, then presses it at its centre. A button
// that shows but stays unusable is pressed anyway when the wait runs out, as a player would.
bool ScriptRunner::runButton(const ScriptStep& s) {
    // phaseFrame_ stays 0 during the wait, so a higher value means that the pointer is already
    // down. The release then needs no button, which matters when the press itself hides it.
    if (phaseFrame_ > 0) return runPress(from_);
    ButtonBinding* b = ButtonBinding::find(s.text, s.number);
    bool waited = Time::realtime() - stepStartReal_ >= kButtonWait;
    if (b && (b->usable() || waited)) return runPress(b->centre());
    // Reached after the wait only when there is no button at all, since one that is shown has been
    // pressed just above.
    if (waited)
        error_ = "step " + std::to_string(index_ + 1) + ": no button " + s.text + " " + std::to_string(s.number) +
                 " was shown within " + std::to_string(static_cast<int>(kButtonWait)) + " s";
    return false;
}

// The map tool's command, once the tool is ready; done once the command has taken effect.
bool ScriptRunner::runTool(const ScriptStep& s) {
    MapToolSession& tool = MapToolSession::get();
    const std::string step = "step " + std::to_string(index_ + 1) + ": tool " + s.text;
    // Phase 1 means that the command has been given; from then on the step is done as soon as the
    // tool is not busy.
    if (phaseFrame_ > 0) return !tool.busy();
    if (!MapToolSession::editor() || tool.busy()) {
        if (Time::realtime() - stepStartReal_ > 30) {
            // Returning true here gives the step up, so the script goes on without the command.
            warnings_.push_back(step + ": " + (MapToolSession::editor() ? "the tool stayed busy" : "no map tool here"));
            return true;
        }
        return false;
    }
    // A refused command, or one that leaves a problem text, is only warned about. The step then
    // still waits for the tool to be idle, so it ends on the next frame at the earliest.
    if (!tool.command(s.text) || !tool.problem().empty()) warnings_.push_back(step + ": " + tool.problem());
    phaseFrame_ = 1;
    return false;
}

// Waits for the main menu, scrolls its map to the stage and taps the stage's button where it
// shows (a locked one takes the tap and does nothing, as it would for a player).
bool ScriptRunner::runStageButton(const ScriptStep& s) {
    if (phaseFrame_ > 0) return runPress(from_);
    MainManager* menu = MainManager::getInstance();
    const bool waited = Time::realtime() - stepStartReal_ >= kButtonWait;
    // The scroll is repeated on each frame of the wait, until the press is made. Without a menu,
    // or before the scene has started, there is no button yet.
    MainStageBtn* btn = menu && engine::SceneManager::activeStarted() ? menu->scrollToStage(s.number) : nullptr;
    auto* rect = btn ? btn->getComponent<engine::RectTransform>() : nullptr;
    // An open popup holds the press back until the wait runs out; then the tap is made regardless.
    // A rect implies a button and so a menu, which is why menu needs no test of its own here.
    if (rect && (menu->getNowPopUp() == MainManager::MAIN_POP::NONE || waited)) {
        engine::Rect r = rect->screenRect();
        return runPress({r.x + r.w / 2, r.y + r.h / 2});
    }
    // Only a button that could not be found gets here after the wait, and it stops the script as a
    // missing bound button does.
    if (waited)
        error_ = "step " + std::to_string(index_ + 1) + ": the main menu's stage button " + std::to_string(s.number) +
                 " was not shown within " + std::to_string(static_cast<int>(kButtonWait)) + " s";
    return false;
}

bool ScriptRunner::monkeyReady() {
    StageManager* stage = StageManager::getInstance();
    auto* tree = engine::SceneManager::active().findObjectOfType<ShootingTree>();
    Monkey* m = tree ? tree->getMonkey(tree->getCurMonkeyIndex()) : nullptr;
    StageUIManager* ui = StageUIManager::getInstance();
    // Each pointer is tested before it is used, so the order of the terms matters. A missing stage
    // UI is accepted, but one with an open popup is not, and neither is frozen time.
    return stage && stage->getState() == StageManager::StageState::PLAY && tree &&
           tree->getState() == ShootingTree::TreeState::IDLE && m && m->getState() == Monkey::MonkeyState::SHOT &&
           Time::timeScale() > 0 && (!ui || ui->getNowPopUp() == StageUIManager::STAGE_POP::NONE);
}

// Press on the loaded monkey at the rest point, drag over six frames, hold one frame, release
// (or keep holding).
bool ScriptRunner::runThrow(const ScriptStep& s, bool hold) {
    // Phase 0 presses, phases 1 to 6 drag, phase 7 stays at the end point and phase 8 releases,
    // nine calls in all. With hold set the step ends in phase 7 with the pointer still down.
    constexpr int kDragFrames = 6;
    if (phaseFrame_ == 0) {
        auto* tree = engine::SceneManager::active().findObjectOfType<ShootingTree>();
        if (!monkeyReady()) {
            // After 30 real seconds the throw is dropped with a warning and the script moves on.
            // monkeyReady makes the same tree lookup, so past this block tree is not null.
            if (Time::realtime() - stepStartReal_ > 30) {
                warnings_.push_back("step " + std::to_string(index_ + 1) + ": no monkey ready to throw");
                return true;
            }
            return false;
        }
        Vec2 rest = tree->restPoint().xy();
        // The step's vector is an offset in world units from the rest point: rest (2, 3) with (-1,
        // -0.5) ends at (1, 2.5). Both ends are converted once, at the press, so the drag keeps
        // its path on the screen even if the camera moves.
        auto a = worldToScreen(rest), b = worldToScreen(rest + s.vec);
        if (!a || !b) return true;
        from_ = *a;
        to_ = *b;
        // The callback is optional, and calling an empty std::function would throw. It runs before
        // the press is injected, so it sees the state before the throw.
        if (onThrow) onThrow();
        Input::injectPointerDown(from_);
    } else if (phaseFrame_ <= kDragFrames) {
        // The cast forces a float division; with integers t would stay 0 until phase 6. Phase 3
        // gives 0.5, half of the way.
        float t = static_cast<float>(phaseFrame_) / kDragFrames;
        Input::injectPointerMove(from_ + (to_ - from_) * t);
    } else if (phaseFrame_ == kDragFrames + 1) {
        Input::injectPointerMove(to_);
        if (hold) {
            // Tells later steps that the pointer is down: a release step lets go at this point,
            // and a wheel step without a position leaves the pointer where it is.
            held_ = to_;
            return true;
        }
    } else {
        Input::injectPointerUp(to_);
        return true;
    }
    phaseFrame_++;
    return false;
}

}  // namespace canopy
