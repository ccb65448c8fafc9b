/*
 * Runs a stage from generated text without a player: the records go to a file, the file is set as
 * the override for a stage number, and loading the scene follows. Time then moves only when a test
 * asks for frames of 1/60 s. Pointer helpers take world points, convert them through the main
 * camera and spend one frame per event, so they need a loaded stage. The text helpers build single
 * records and comma-separated lists, and `stageText` adds the brackets at the end.
 */
#include "StageFixture.h"

#include <fstream>

#include "../TestWorld.h"
#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/manager/GameManager.h"
#include "game/objects/ShootingTree.h"
#include "game/scenes/StageScene.h"
#include "game/stage/StageFile.h"

namespace canopy::testing {

void StageFixture::SetUp() {
    dir_ = openTestWorld("canopy-stage-");
    registerStageScene();
}

void StageFixture::TearDown() { closeTestWorld(dir_); }

void StageFixture::loadStage(const std::string& records, int number) {
    auto file = dir_ / "stage.json";
    // The temporary stream closes at the end of this statement, so the text is fully written
    // before the scene load can read it.
    std::ofstream(file) << records;
    StageFile::setOverride(number, file.string());
    ASSERT_NE(GameManager::getInstance(), nullptr);
    // The override and the current stage number must both be set before the load and must name the
    // same stage.
    GameManager::nowStageNumber = number;
    engine::SceneManager::loadNow("StageScene");
}

void StageFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Input::beginFrame();
        engine::GameLoop::frame(1.0f / 60.0f);
    }
}

namespace {
engine::Vec2 screenOf(engine::Vec2 w) {
    engine::Vec3 s = engine::Camera::main()->worldToScreenPoint({w.x, w.y, 0});
    return {s.x, s.y};
}
}  // namespace

void StageFixture::pointerDown(engine::Vec2 w) {
    engine::Input::beginFrame();
    // Injected between `beginFrame` and the frame, so the event belongs to the input of the frame
    // that follows.
    engine::Input::injectPointerDown(screenOf(w));
    engine::GameLoop::frame(1.0f / 60.0f);
}
void StageFixture::pointerMove(engine::Vec2 w) {
    engine::Input::beginFrame();
    engine::Input::injectPointerMove(screenOf(w));
    engine::GameLoop::frame(1.0f / 60.0f);
}
void StageFixture::pointerUp(engine::Vec2 w) {
    engine::Input::beginFrame();
    engine::Input::injectPointerUp(screenOf(w));
    engine::GameLoop::frame(1.0f / 60.0f);
}

void StageFixture::throwBy(engine::Vec2 pull) {
    auto* tree = engine::SceneManager::active().findObjectOfType<ShootingTree>();
    ASSERT_NE(tree, nullptr);
    engine::Vec2 rest = tree->restPoint().xy();
    pointerDown(rest);
    // Moves in sixths, the last of which reaches the whole pull; the move after the loop holds it
    // for one more frame. With the press and the release a throw takes nine frames.
    for (int i = 1; i <= 6; ++i) pointerMove(rest + pull * (static_cast<float>(i) / 6.0f));
    pointerMove(rest + pull);
    pointerUp(rest + pull);
}

std::string StageFixture::rec(const std::string& tag, int type, float x, float y, float dir, const char* name,
                              const char* joint, int freeze) {
    // Built by appending: GCC 12 reads a literal + std::string as an overlapping copy once inlined.
    auto quoted = [](const char* s) {
        // A null pointer becomes the bare word null, not a quoted string, so the record has no
        // name. Other text goes in as it is and must need no JSON escaping.
        if (!s) return std::string("null");
        std::string q(1, '"');
        return q.append(s).append(1, '"');
    };
    std::string r = "{\"objectTag\":\"";
    r.append(tag).append("\",\"objectType\":").append(std::to_string(type));
    r.append(",\"posX\":\"").append(ObjectData::floatText(x));
    r.append("\",\"posY\":\"").append(ObjectData::floatText(y));
    r.append("\",\"dir\":\"").append(ObjectData::floatText(dir));
    r.append("\",\"name\":").append(quoted(name)).append(",\"jointName\":").append(quoted(joint));
    r.append(",\"sizeX\":\"1\",\"sizeY\":\"1\",\"freeze\":").append(std::to_string(freeze)).append("}");
    return r;
}

std::string StageFixture::stageText(std::initializer_list<std::string> parts) {
    std::string list;
    for (const std::string& p : parts) append(list, p);
    std::string s = "[";
    return s.append(list).append("]");
}

void StageFixture::append(std::string& list, const std::string& record) {
    // Without this an empty part would leave a stray comma and break the array.
    if (record.empty()) return;
    if (!list.empty()) list += ',';
    list += record;
}

std::string StageFixture::basics(int monkeys) {
    std::string s = rec("GroundObject", 26, 0, -4.55f);
    append(s, rec("ShootingTree", 0, -7, -3.8f));
    // Monkeys queue to the left at 0.85 apart: three of them stand at -8, -8.85 and -9.7.
    for (int i = 0; i < monkeys; ++i) append(s, rec("Monkey", 0, -8.0f - 0.85f * static_cast<float>(i), -3.4f));
    return s;
}

}  // namespace canopy::testing
