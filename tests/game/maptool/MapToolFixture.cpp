/*
 * Runs the map tool headless for its tests, one fixed step of a sixtieth of a second at a time. A
 * test starts from SetUp, which opens a temporary world and registers both scenes, and then calls
 * openTool, which loads the tool's scene and waits for it. Both SetUp and TearDown clear the
 * output folder and restart the session, because these outlive a single test and would carry over
 * into the next.
 */
#include "MapToolFixture.h"

#include <fstream>
#include <sstream>

#include "../TestWorld.h"
#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/manager/GameManager.h"
#include "game/scenes/MapToolScene.h"
#include "game/scenes/StageScene.h"

namespace canopy::testing {

void MapToolFixture::SetUp() {
    dir_ = openTestWorld("canopy-maptool-");
    GameManager::setToolDataDir({});
    MapToolSession::restart();
    registerStageScene();
    registerMapToolScene();
}

void MapToolFixture::TearDown() {
    closeTestWorld(dir_);
    GameManager::setToolDataDir({});
    MapToolSession::restart();
}

void MapToolFixture::openTool(int stageNumber) {
    // A failed ASSERT leaves only openTool, not the test that called it.
    ASSERT_NE(GameManager::getInstance(), nullptr);
    tool().setStageNumber(stageNumber);
    engine::SceneManager::loadNow("MapToolScene");
    settle();
    ASSERT_NE(EditInformation::getInstance(), nullptr);
}

void MapToolFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Input::beginFrame();
        engine::GameLoop::frame(1.0f / 60.0f);
    }
}

void MapToolFixture::settle() {
    frames(1);
    // At most eleven frames run in all, and running out is not reported here, so a tool that stays
    // busy shows up in the caller's next check.
    for (int i = 0; i < 10 && tool().busy(); ++i) frames(1);
}

EditInformation& MapToolFixture::info() { return *EditInformation::getInstance(); }

PaletteItem MapToolFixture::item(PieceKind kind, int type, const std::string& tag) {
    for (const PaletteItem& p : MapLayout::palette())
        if (p.kind == kind && p.type == type && (tag.empty() || p.tag == tag)) return p;
    // This marks the test as failed but does not stop it; the caller goes on with a default item.
    ADD_FAILURE() << "no palette item " << MapLayout::kindName(kind) << " " << type << " " << tag;
    return {};
}

LayoutSnapshot MapToolFixture::layout() { return LayoutSnapshot::capture(info(), nullptr); }

std::string MapToolFixture::readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void MapToolFixture::writeFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace canopy::testing
