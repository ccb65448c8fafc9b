#pragma once
// The map tool's interface over the live stage view: a palette of every template on the left,
// the stage, the selection and the hinge chains on the right, a menu bar with the commands and
// a status bar with the grid; during test play only a small bar to stop it. Everything it does
// goes through the tool's session, the same operations the script step "tool" uses.
#include <vector>

#include "editor/ImGuiLayer.h"
#include "editor/MapToolViewport.h"
#include "game/maptool/AutoPlayer.h"
#include "game/maptool/MapLayout.h"

namespace canopy {
class MapToolSession;
}

namespace canopy::editor {

class MapToolPanels : public ImGuiLayer {
protected:
    bool shown() const override;
    void buildInterface() override;

private:
    void menuBar(MapToolSession& tool);
    void palette(MapToolSession& tool, float top, float height);
    void inspector(MapToolSession& tool, float top, float height);
    void stageSection(MapToolSession& tool);
    void autoPlaySection(MapToolSession& tool);
    void selectionSection(MapToolSession& tool);
    void chainSection(MapToolSession& tool);
    void messages(const MapToolSession& tool);
    void statusBar(MapToolSession& tool, float height);
    void playBar(MapToolSession& tool);
    void shortcuts(MapToolSession& tool);
    void askAutoPlayer(MapToolSession& tool);
    const std::vector<PaletteItem>& items();

    MapToolViewport viewport_;
    AutoPlayer autoPlayer_;
    std::vector<PaletteItem> items_;
    int material_ = 1;  // the palette's block material: wood
    char name_[64] = {};
    const void* nameOf_ = nullptr;  // the piece name_ was filled from
};

}  // namespace canopy::editor
