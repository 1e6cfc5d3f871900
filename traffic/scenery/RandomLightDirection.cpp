/*
 * On the first frame, draws one live handle at random from the list, which a Crossroad_Visual in
 * the scene replaces outright, even with an empty one.
 */
#include "traffic/scenery/RandomLightDirection.h"

#include "core/Extensions.h"
#include "engine//core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "traffic/scenery/Crossroad_Visual.h"

void RandomLightDirection::onFirstFrame() {
    if (const auto* visual = engine::Scene::findFirst<Crossroad_Visual>()) _directions = visual->GetLightingTransforms();
    std::vector<engine::Handle<engine::SceneObject>> live;
    for (const auto& d : _directions)
        if (d) live.push_back(d);
    if (live.empty()) return;
    _targetTransform = live[static_cast<size_t>(Extensions::rng().below(static_cast<int>(live.size())))];
    const engine::Vec3 to = _targetTransform->transform().position() - transform().position();
    // A target at this object's own position gives no direction to look along, so the rotation is
    // then left alone.
    if (engine::math::distance(to, engine::Vec3(0.0f)) > 1e-5f) transform().setRotation(engine::math::looking(to));
}
