#include "core/PersistentData.h"

#include "engine/scene/Singleton.h"

namespace Managers {

PersistentData* PersistentData::Instance() { return engine::Singleton<PersistentData>::cached(); }

void PersistentData::OnPreFirstUpdate() {
    if (PersistentData* p = Instance()) p->_introPlayed = true;
}

void PersistentData::onCreated() {
    // The first copy lives for the whole launch; a scene's own copy removes itself.
    if (engine::Singleton<PersistentData>::claim(*this)) engine::Scene::keepAcrossScenes(object());
}

}  // namespace Managers
