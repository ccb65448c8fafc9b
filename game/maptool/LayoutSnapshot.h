#pragma once
// A laid-out stage in the map tool, as data: the records the writer gathers (design mode: no
// hinges, no chain names yet), each piece's own name and the chain table by record. Restoring
// builds the pieces again through the map builder, so undo, redo and the return from test play
// give back exactly the layout a save would have written.
#include <string>
#include <vector>

#include "game/stage/HingeModel.h"
#include "game/stage/ObjectData.h"

namespace engine {
class GameObject;
}

namespace canopy {

class EditInformation;

struct LayoutSnapshot {
    std::vector<ObjectData> records;
    std::vector<std::string> names;         // the name of each record's piece
    std::vector<HingeModel::Chain> chains;  // the chain table by record index (-1: none)
    int selected = -1;                      // record index of the selected piece
    bool operator==(const LayoutSnapshot&) const = default;

    static LayoutSnapshot capture(EditInformation& info, const engine::GameObject* selected);
    // Replaces the scene's layout with this one; returns the piece of each record (or null).
    std::vector<engine::GameObject*> restore(EditInformation& info) const;
    // The same layout without the selection (what an edit must change to count).
    bool sameLayout(const LayoutSnapshot& other) const;
};

}  // namespace canopy
