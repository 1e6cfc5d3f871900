#include "core/components/EnableRandomChild.h"

#include "engine/core/Random.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"

void EnableRandomChild::onCreated() {
    auto meshes = object().findAllInChildren<engine::MeshVisual>(engine::Inactive::Include);
    if (meshes.empty()) return;
    const int keep = engine::Random::shared().below(static_cast<int>(meshes.size()));
    // A mesh on this object itself is switched off rather than hiding the whole set with it.
    for (int i = 0; i < static_cast<int>(meshes.size()); ++i) {
        if (i == keep) continue;
        if (&meshes[i]->object() == &object())
            meshes[i]->setEnabled(false);
        else
            meshes[i]->object().setActive(false);
    }
    meshes[keep]->object().setActive(true);
}
