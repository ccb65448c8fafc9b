/*
 * Turns the scene's layout into plain data and back again. Capturing swaps object pointers for
 * positions in the gathered record list, and restoring maps those positions onto the newly built
 * pieces, so a snapshot stays usable after the objects it was taken from are gone.
 */
#include "game/maptool/LayoutSnapshot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameManager.h"
#include "game/maptool/MapLayout.h"
#include "game/stage/MapWriter.h"

namespace canopy {

using engine::GameObject;

LayoutSnapshot LayoutSnapshot::capture(EditInformation& info, const GameObject* selected) {
    LayoutSnapshot s;
    GatheredLayout g = MapWriter::gather(info);
    s.records = std::move(g.records);
    // Null and pieces outside the gathered layout both give -1, which stands for no selection or a
    // chain without a start.
    auto indexOf = [&](const GameObject* o) {
        for (std::size_t i = 0; o && i < g.objects.size(); ++i)
            if (g.objects[i].get() == o) return static_cast<int>(i);
        return -1;
    };
    for (const auto& o : g.objects) s.names.push_back(o ? o->name : std::string());
    for (const HingeJointStruce& c : info.hingeObjects) {
        HingeModel::Chain chain{indexOf(c.startObject.get()), {}};
        for (const auto& link : c.objects) {
            int i = indexOf(link.get());
            if (i < 0) break;  // the list ends at the first empty slot
            chain.links.push_back(i);
        }
        s.chains.push_back(std::move(chain));
    }
    s.selected = indexOf(selected);
    return s;
}

std::vector<GameObject*> LayoutSnapshot::restore(EditInformation& info) const {
    MapLayout::clear();
    std::vector<GameObject*> built;
    GameManager::createMap(records, info.StageNumber, &built);
    for (std::size_t i = 0; i < built.size() && i < names.size(); ++i)
        if (built[i]) built[i]->name = names[i];
    // Turns a record index back into its new piece; -1 and indices past the built list become
    // null.
    auto at = [&](int i) -> GameObject* {
        return i >= 0 && static_cast<std::size_t>(i) < built.size() ? built[static_cast<std::size_t>(i)] : nullptr;
    };
    // The old table still refers to the pieces just cleared, so it is emptied and refilled with
    // the new ones.
    info.hingeObjects.clear();
    for (const HingeModel::Chain& c : chains) {
        HingeJointStruce s;
        s.startObject = at(c.start);
        for (int link : c.links) s.objects.emplace_back(at(link));
        info.hingeObjects.push_back(std::move(s));
    }
    return built;
}

bool LayoutSnapshot::sameLayout(const LayoutSnapshot& o) const {
    return records == o.records && names == o.names && chains == o.chains;
}

}  // namespace canopy
