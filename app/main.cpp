#include "app/Application.h"
#include "editor/MapToolPanels.h"

int main(int argc, char** argv) {
    // The map tool's panels, drawn over the game whenever the map tool's scene is open.
    canopy::editor::MapToolPanels panels;
    canopy::Application::setWindowLayer(&panels);
    return canopy::Application::run(argc, argv);
}
