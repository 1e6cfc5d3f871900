// The town around the crossroad, rolled at random: one building per corner (no two with the same name),
// two or three corners given a garden instead, and one of the lamppost arrangements. The town's draws come
// from the shuffle source, so the look of a game never shifts the gameplay's random numbers.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class Crossroad_Visual : public engine::Component {
  public:
    using Node = engine::Handle<engine::SceneObject>;
    static constexpr float kDebugRollInterval = 0.6f;
    // Above this draw three corners get a garden, else two.
    static constexpr float kThreeGardenChance = 0.8f;

    bool DEBUG_VISUAL = false;
    Node northWestBuildingRoot, northEastBuildingRoot, southWestBuildingRoot, southEastBuildingRoot;
    Node northWestGardenRoot, northEastGardenRoot, southWestGardenRoot, southEastGardenRoot;
    std::vector<Node> northWestObjects, northEastObjects, southWestObjects, southEastObjects;
    std::vector<Node> northWestGardenObjects, northEastGardenObjects, southWestGardenObjects, southEastGardenObjects;
    std::vector<Node> everyObject;
    std::vector<Node> lightingTransform;
    std::vector<Node> lampostConfigs;

    void onFirstFrame() override;
    void RollRandomEnvironment();
    const std::vector<Node>& GetLightingTransforms() const { return lightingTransform; }

  private:
    bool _listsBuilt = false;
};
