#pragma once
// The map tool's scene opened headless in design mode, with a private data folder, driven
// frame by frame through the tool's own operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Vec.h"
#include "game/manager/EditInformation.h"
#include "game/maptool/MapToolSession.h"

namespace canopy::testing {

class MapToolFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:  // also for the edit tables' lambdas
    // Opens the tool on an empty layout with the given stage number and lets it start.
    void openTool(int stageNumber = 12);
    void frames(int n);
    // Runs frames until the tool has finished its last command.
    void settle();
    MapToolSession& tool() { return MapToolSession::get(); }
    EditInformation& info();
    // The first palette entry of a kind (and template index).
    PaletteItem item(PieceKind kind, int type = 0, const std::string& tag = "");
    // The layout as the writer would gather it now (design mode, without chains).
    LayoutSnapshot layout();
    std::string readFile(const std::filesystem::path& p);
    void writeFile(const std::filesystem::path& p, const std::string& text);

    std::filesystem::path dir_;
};

}  // namespace canopy::testing
