#pragma once
// The map tool's half of the stage-file format: gathers the laid-out scene into records in the
// writer's order (background, the three score records, ground, ice, wood, stone, iron,
// monkeys, bouncing blocks, bonus pick-ups, targets, the launcher), with the values the reader
// and builder expect back.
#include <vector>

#include "engine/core/Object.h"
#include "game/stage/ObjectData.h"

namespace engine {
class GameObject;
}

namespace canopy {

class EditInformation;

struct GatheredLayout {
    std::vector<ObjectData> records;
    // objects[i] is what records[i] was gathered from; null for the background and score records.
    std::vector<engine::Ref<engine::GameObject>> objects;
};

class MapWriter {
public:
    // Every object the writer would write, in its order (the pieces of the layout).
    static std::vector<engine::GameObject*> layoutObjects();
    // The layout with the editor's score values and chain membership.
    static GatheredLayout gather(const EditInformation& info);
    // The record of one layout object (blocks take their name from their hinges or from
    // `inChain`); nothing for an object the writer does not write.
    static std::optional<ObjectData> recordOf(engine::GameObject& object, bool inChain);

    // The rotation made positive: 0 to below 360 degrees.
    static float positiveAngle(float degrees);
    // The alternate-art flag of a ground piece as the writer sees it.
    static bool groundShowsAlternate(const engine::GameObject& ground);
    // The number of pads of a bouncing block.
    static int padSegments(const engine::GameObject& block);
};

}  // namespace canopy
