/*
 * Chooses which of the scene's ready-placed buildings, gardens and lampposts are visible by
 * switching them on and off. The first frame gathers the children of the eight roots into lists
 * and makes the first roll. A roll hides everything, shows buildings, swaps some corners for
 * gardens, picks a lamppost set and then has the batches rebuilt. It can be repeated at will,
 * since it begins from a cleared town.
 */
#include "traffic/scenery/Crossroad_Visual.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/Extensions.h"
#include "engine/core/Random.h"
#include "engine/scene/CallRegistry.h"
#include "traffic/scenery/SceneryBatches.h"

ENGINE_CALLABLE(Crossroad_Visual, RollRandomEnvironment);

namespace {

using Node = Crossroad_Visual::Node;

// An unset root gives an empty list, which the draws below simply pass over.
std::vector<Node> childrenOf(const Node& root) {
    std::vector<Node> out;
    if (const engine::SceneObject* r = root.get())
        for (engine::SceneObject* c : r->children()) out.emplace_back(*c);
    return out;
}

void setShown(const Node& n, bool on) {
    if (engine::SceneObject* o = n.get()) o->setActive(on);
}

// Filters first and draws afterwards, so each allowed entry is equally likely. With none left the
// result is an empty handle, which callers test before use.
template <class Pred>
Node drawOne(const std::vector<Node>& list, Pred allowed) {
    std::vector<Node> candidates;
    for (const Node& n : list)
        if (n && allowed(*n)) candidates.push_back(n);
    if (candidates.empty()) return {};
    return candidates[static_cast<size_t>(Extensions::rng().below(static_cast<int>(candidates.size())))];
}

}  // namespace

void Crossroad_Visual::onFirstFrame() {
    northWestObjects = childrenOf(northWestBuildingRoot);
    northEastObjects = childrenOf(northEastBuildingRoot);
    southWestObjects = childrenOf(southWestBuildingRoot);
    southEastObjects = childrenOf(southEastBuildingRoot);
    northWestGardenObjects = childrenOf(northWestGardenRoot);
    northEastGardenObjects = childrenOf(northEastGardenRoot);
    southWestGardenObjects = childrenOf(southWestGardenRoot);
    southEastGardenObjects = childrenOf(southEastGardenRoot);
    everyObject.clear();
    for (const auto* list : {&northWestObjects, &northEastObjects, &southWestObjects, &southEastObjects,
                             &northWestGardenObjects, &northEastGardenObjects, &southWestGardenObjects,
                             &southEastGardenObjects})
        everyObject.insert(everyObject.end(), list->begin(), list->end());
    // Set only once the lists are full: the roll returns at once without it.
    _listsBuilt = true;
    RollRandomEnvironment();
    if (DEBUG_VISUAL) callRepeating("RollRandomEnvironment", kDebugRollInterval, kDebugRollInterval);
}

void Crossroad_Visual::RollRandomEnvironment() {
    if (!_listsBuilt) return;
    for (const Node& n : everyObject) setShown(n, false);
    for (const Node& n : lampostConfigs) setShown(n, false);
    std::set<std::string> used;
    auto unused = [&](const engine::SceneObject& o) { return !used.count(o.name()); };
    auto showOne = [&](const std::vector<Node>& list) {
        // A corner whose names are all taken already shows no building.
        if (const Node pick = drawOne(list, unused)) {
            setShown(pick, true);
            used.insert(pick->name());
        }
    };
    // North-west first, then the rest in this order, each avoiding the names already up.
    for (const auto* corner : {&northWestObjects, &northEastObjects, &southWestObjects, &southEastObjects})
        showOne(*corner);

    const float r = Extensions::rng().value01();
    std::vector<int> corners{0, 1, 2, 3};
    Extensions::Shuffle(corners);
    // Both tables must keep the same corner order, as c indexes both: 0 north-east, 1 north-west,
    // 2 south-east, 3 south-west. With corners shuffled to 2, 0, 3, 1 and r at 0.5, south-east and
    // north-east get gardens; r at 0.9 adds south-west.
    const std::vector<Node>* gardens[] = {&northEastGardenObjects, &northWestGardenObjects, &southEastGardenObjects,
                                          &southWestGardenObjects};
    const std::vector<Node>* buildings[] = {&northEastObjects, &northWestObjects, &southEastObjects, &southWestObjects};
    const int gardenCount = r > kThreeGardenChance ? 3 : 2;
    for (int i = 0; i < gardenCount; ++i) {
        const int c = corners[static_cast<size_t>(i)];
        if (const Node garden = drawOne(*gardens[c], [](const engine::SceneObject&) { return true; })) {
            setShown(garden, true);
            used.insert(garden->name());
        }
        // Hides the corner's whole list, since the building shown there was not kept. This happens
        // even when the corner has no garden to show.
        for (const Node& b : *buildings[c]) setShown(b, false);
    }
    if (!lampostConfigs.empty())
        setShown(lampostConfigs[static_cast<size_t>(Extensions::rng().below(static_cast<int>(lampostConfigs.size())))], true);
    // Comes last, after the final change of visibility.
    if (SceneryBatches* batches = object().get<SceneryBatches>()) batches->Rebuild();
}
