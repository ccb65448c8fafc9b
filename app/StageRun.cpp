#include "app/StageRun.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "app/Application.h"
#include "app/Platform.h"
#include "app/RunReport.h"
#include "app/SandboxScene.h"
#include "app/ScriptBranch.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/content/GameContent.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageManager.h"
#include "game/maptool/MapToolSession.h"
#include "game/platform/ServiceStart.h"
#include "game/platform/Util.h"
#include "game/platform/services/SupportTools.h"
#include "game/replay/ReplayPlayback.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/ScriptRunner.h"
#include "game/replay/ShareText.h"
#include "game/scenes/AgreeScene.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MapToolScene.h"
#include "game/scenes/MoreGamesScene.h"
#include "game/scenes/StageScene.h"
#include "game/stage/StageFile.h"
#include "game/ui/StageSceneChangeBtns.h"
#include "game/ui/main/MainManager.h"

namespace canopy {

namespace {

GameMode modeFromName(const std::string& m) {
    if (m == "hard") return GameMode::Hard;
    if (m == "wind") return GameMode::Wind;
    if (m == "strong") return GameMode::Strong;
    return GameMode::Normal;
}

int badInput(const std::string& line) {
    std::fprintf(stderr, "canopysling: %s\n", line.c_str());
    return 2;
}

// Reads and checks the stage before the scene is built, so a broken file is refused with its
// name and the problem rather than played as an empty stage.
std::string checkStage(int stage, const std::string& stageFile) {
    std::filesystem::path file = stageFile;
    if (file.empty()) {
        std::string name = GameManager::getStageFileName(stage, false);
        auto path = engine::Resources::textPath(name);
        if (!path)
            return "stage " + std::to_string(stage) + ": no stage file " + name + " under " +
                   engine::Resources::root().string();
        file = *path;
    }
    StageFile::Result r = StageFile::read(file);
    if (!r.ok()) return r.error;
    GameData* data = GameData::getInstance();
    if (!data) return "game data missing";
    return StageFile::checkIndices(r.records, *data, file.string());
}

// One line a frame, in milliseconds.
bool writeFrameLog(const std::string& file, const std::vector<double>& samples) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    bool ok = f != nullptr;
    for (std::size_t i = 0; ok && i < samples.size(); ++i) ok = std::fprintf(f, "%.3f\n", samples[i]) > 0;
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "canopysling: cannot write the frame log %s\n", file.c_str());
    return ok;
}

// --replay's argument: a replay file, a file holding a shared code, or the code itself.
std::optional<Replay> readReplay(const std::string& arg, std::string& error) {
    std::error_code ec;
    if (ShareText::holdsCode(arg) && !std::filesystem::exists(arg, ec)) return ShareText::decode(arg, error);
    auto text = engine::BoundedFile::read(arg, ReplayFile::kMaxFileBytes, error);
    if (!text) return std::nullopt;
    const std::size_t first = text->find_first_not_of(" \t\r\n");
    if (first != std::string::npos && (*text)[first] != '{' && ShareText::holdsCode(*text)) {
        auto r = ShareText::decode(*text, error);
        if (!r) error = arg + ": " + error;
        return r;
    }
    return ReplayFile::parse(*text, arg, error);
}

}  // namespace

int StageRun::run(const Options& o, ScriptBranch* branch) {
    registerStageScene();
    registerMapToolScene();
    registerMainScene();
    registerSandboxScene();
    registerBootScene();
    registerIntroScene();
    registerAgreeScene();
    registerMoreGamesScene();
    if (!o.language.empty()) Util::setLanguageOverride(o.language);

    // Without its tuning there is nothing to build stages from: say which member is wrong and stop.
    {
        GameData probe;
        std::string problem;
        if (!content::loadGameData(probe, problem)) return badInput(problem);
    }

    std::unique_ptr<ScriptRunner> script;
    if (branch) {
        script = std::make_unique<ScriptRunner>(branch->prefix());
        script->onThrow = [branch] { branch->throwStarts(); };
    } else if (!o.script.empty()) {
        std::string error;
        auto steps = ScriptRunner::load(o.script, error);
        if (!steps) return badInput(error);
        script = std::make_unique<ScriptRunner>(std::move(*steps));
    }
    // A replay plays its own stage in its own mode, with its own input.
    std::optional<Replay> replay;
    if (!o.replay.empty()) {
        if (o.stage || !o.mode.empty() || !o.script.empty() || !o.scene.empty())
            return badInput("--replay plays its own stage and input: leave out --stage, --mode, --scene and --script");
        std::string error;
        replay = readReplay(o.replay, error);
        if (!replay) return badInput(error);
    }
    std::optional<RunCondition> until;
    if (!o.until.empty()) {
        until = RunCondition::parse(o.until);
        if (!until)
            return badInput("--until needs result, rest, state:NAME, popup:NAME, scene:NAME or seconds:S, not \"" +
                            o.until + "\"");
    }

    engine::Time::reset();
    engine::Input::reset();
    ReplaySession::reset();
    if (!o.today.empty()) MainManager::todayOverride = o.today;
    StageSceneChangeBtns::offered = o.stageButtons;
    StageManager::windOverride.reset();
    if (o.wind)
        StageManager::windOverride =
            StageManager::WindChoice{static_cast<float>(o.wind->angle), static_cast<float>(o.wind->power)};
    // A normal start goes through the whole start-up sequence.
    std::string firstScene = "BootScene";
    MapToolSession::restart();
    GameManager::setToolDataDir(o.toolOut);
    const bool mapTool = o.scene == "MapToolScene";
#ifdef __EMSCRIPTEN__
    if (mapTool) return badInput("the map tool is a desktop tool; the browser build has none");
#endif
    if (mapTool) {
        // The tool opens on an empty layout; the stage number only says where to save and
        // what to load.
        if (!GameManager::getInstance()) return badInput("the game manager could not be created");
        if (o.stage) MapToolSession::get().setStageNumber(*o.stage);
        // --stage-file gives the tool a file to load in place of the stage's own.
        StageFile::setOverride(o.stage.value_or(1), o.stageFile);
        firstScene = o.scene;
    } else if (o.stage) {
        GameManager* gm = GameManager::getInstance();
        if (!gm) return badInput("the game manager could not be created");
        // Without --mode the stage is played in the mode the profile saved.
        if (!o.mode.empty()) gm->setGameMode(modeFromName(o.mode));
        std::string problem = checkStage(*o.stage, o.stageFile);
        if (!problem.empty()) return badInput(problem);
        StageFile::setOverride(*o.stage, o.stageFile);
        GameManager::nowStageNumber = *o.stage;
        firstScene = "StageScene";
    } else if (replay) {
        if (!GameManager::getInstance()) return badInput("the game manager could not be created");
        std::string problem;
        if (!ReplaySession::check(*replay, problem)) return badInput(o.replay + ": " + problem);
        ReplaySession::prepare(*replay);
        firstScene = "StageScene";
    } else if (!o.scene.empty()) {
        if (!engine::SceneManager::hasScene(o.scene)) return badInput("unknown scene \"" + o.scene + "\"");
        firstScene = o.scene;
    }

    const bool stageRun = (o.stage.has_value() && !mapTool) || replay;
    const bool automatic = o.headless || script || until;
    // Automatic runs never reach out of the process: web pages and the clipboard are recorded.
    if (automatic) SupportTools::setSystem(SupportTools::recordingSystem());
    const double startReal = 0;
    std::uint64_t frames = 0;
    bool scriptDone = !script;
    bool timedOut = false;  // the run met its time limit before its own end

    // Decides after each frame whether the run goes on.
    const RunCondition resultShown{};  // the default condition: the result or continue offer
    RunCondition menuShown;
    menuShown.kind = RunCondition::Scene;
    menuShown.name = "MainScene";
    auto keepGoing = [&]() {
        frames++;
        if (o.frames >= 0 && frames >= static_cast<std::uint64_t>(o.frames)) return false;
        if (engine::GameLoop::quitRequested()) return false;
        if (script && !script->error().empty()) return false;
        // An orderly quit under way runs to its end (within the time limits below).
        GameManager* gm = GameManager::existing();
        const bool quitting = gm && gm->isExiting();
        if (!automatic) return true;
        if (engine::Time::time() >= o.timeout) return timedOut = true, false;
        // Game time stops while a pop-up is open; real time bounds such a run too.
        if (engine::Time::realtime() >= o.timeout * 4 + 60) return timedOut = true, false;
        if (quitting) return true;
        if (until) return !until->holds(startReal);
        if (script) return !scriptDone;
        // A replay runs to its result, or until it went off course.
        if (replay) {
            const ReplaySession::Outcome& watched = ReplaySession::lastOutcome();
            return !(watched.ended && (!watched.problem.empty() || resultShown.holds(startReal)));
        }
        if (stageRun) return !resultShown.holds(startReal);
        // A plain run goes the way a player's start does, up to the main menu.
        return o.frames >= 0 || !menuShown.holds(startReal);
    };
    // A branching run branches on the frame its prefix is through, or, when the branch is not
    // ready then, on a later frame, as if its first step had been waiting since the frame it
    // would have begun on (whose clocks are kept).
    bool branched = false, branchWaits = false;
    std::optional<std::pair<double, double>> nextStepAt;
    auto beforeFrame = [&]() {
        if (branchWaits) {
            if (!nextStepAt) nextStepAt.emplace(engine::Time::time(), engine::Time::realtime());
            if (!branch->readyToBranch()) return;
            branchWaits = false;
            script->append(branch->branch(), nextStepAt->first, nextStepAt->second);
            scriptDone = false;
        }
        if (script && !scriptDone) scriptDone = !script->beforeFrame(startReal);
        if (branch && !branched && scriptDone && script->error().empty()) {
            branched = true;
            if (branch->readyToBranch()) {
                script->append(branch->branch());
                scriptDone = script->done();
            } else {
                branchWaits = true;
                scriptDone = false;  // the run goes on into the branches
            }
        }
        ReplayPlayback::beforeFrame();
    };

    // The run's outcome is taken while its scene and devices still exist (the music, for one,
    // stops with the audio device).
    engine::FrameStats stats;
    if (!o.frameLog.empty()) stats.keepSamples();
    engine::FrameFigures figures;
    bool finished = false;
    std::string report, scriptError;
    auto finish = [&]() {
        if (finished) return;
        finished = true;
        if (script) {
            for (const auto& w : script->warnings()) engine::Log::error("script " + o.script + ": " + w);
            if (!script->error().empty()) {
                scriptError = "script " + o.script + ": " + script->error();
                engine::Log::error(scriptError);
            }
        }
        if (timedOut) {
            // Still status 0: the report says where the run stood, and callers read it.
            std::string goal = until ? "--until " + o.until : !scriptDone ? "the end of the script" : "its end";
            std::fprintf(stderr, "canopysling: stopped at the time limit (--timeout %g s of game time) before %s\n",
                         o.timeout, goal.c_str());
        }
        figures = stats.figures();
        if (o.report) report = RunReport::build(frames, o.stats ? &figures : nullptr);
    };

    // A start straight into a scene has the services of a normal start, without its screens.
    if (firstScene != "BootScene" && firstScene != "IntroScene") ServiceStart::withoutScreens();
    engine::SceneManager::loadNow(firstScene);
    // The hook runs before each game frame: it ends the run once the previous frame met an end
    // condition, else feeds the script's input for this frame.
    bool first = true;
    FrameHook hook = [&]() {
        if (!first && !keepGoing()) {
            finish();
            return false;
        }
        first = false;
        beforeFrame();
        return true;
    };
    // After the last frame: the report, the figures, and the scenes' teardown.
    auto complete = [&](int loopStatus) {
        if (loopStatus != 0) return loopStatus;
        finish();
        if (branch) branch->finished(report, scriptError.empty() ? 0 : 2);
        if (o.stats)
            std::fprintf(stderr, "frame ms: p50 %.2f  p99 %.2f  max %.2f  over16ms %llu  (%llu frames)\n", figures.p50,
                         figures.p99, figures.max, static_cast<unsigned long long>(figures.over16ms),
                         static_cast<unsigned long long>(figures.frames));
        if (!o.frameLog.empty() && !writeFrameLog(o.frameLog, stats.samples())) return 1;
        if (o.report) std::cout << report << std::endl;
        // Tear the scenes down here, while every service they use still exists.
        engine::SceneManager::reset();
        // The error line is already on stderr (and in the report's log).
        if (!scriptError.empty()) return 2;
        // A replay whose input could not be played is refused as such a script is.
        if (replay && ReplaySession::lastOutcome().inputFailed) return 2;
        return 0;
    };
    if (o.headless) {
        HeadlessOptions h;
        // A replay is seen as it was played: its view's size decides what the camera takes in.
        h.width = replay ? replay->viewWidth : o.width;
        h.height = replay ? replay->viewHeight : o.height;
        h.onFrame = hook;
        h.stats = &stats;
        runHeadless(h);
        return complete(0);
    }
    WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.fullscreen = o.fullscreen;
    w.screenshot = o.screenshot;
    w.screenshotAfter = o.screenshotAfter;
    w.onFrame = hook;
    w.stats = &stats;
    // A replay in the window must end as it does headless.
    w.fixedStep = script != nullptr;
    w.layer = Application::windowLayer();
    // In the browser the loop runs on after this function has handed it over.
    w.onEnd = [complete](int status) { complete(status); };
    return complete(runWindowed(w));
}

}  // namespace canopy
