/*
 * One enabled, non-interactable group anywhere from the object up to its root blocks interaction;
 * disabled groups are ignored, as is nesting order.
 */
#include "engine/ui/UiInteractive.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGroup.h"

namespace engine::ui {

bool UiInteractive::groupsAllowInteraction() const {
    if (!running()) return false;
    for (SceneObject* o = &object(); o; o = o->parent())
        for (UiGroup* g : o->getAll<UiGroup>())
            if (g->enabled() && !g->interactable()) return false;
    return true;
}

}  // namespace engine::ui
