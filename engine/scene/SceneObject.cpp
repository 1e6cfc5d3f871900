/*
 * Implements the scene node's changes of state and its place in the tree. Changes to the layer,
 * the active flag and the component list move the structure clock, so answers cached from the
 * hierarchy can be renewed. Objects outside templates also report to the World, which carries out
 * detaching and attaching when the parent changes.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneClock.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go before children, mirroring the top-down teardown.
    components_.clear();
    // The raw views go before the owners, so they do not point to destroyed children.
    childViews_.clear();
    children_.clear();
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::error("Layer " + std::to_string(layer) + " is out of range 0-31 for \"" + name_ + "\".");
        return;
    }
    if (layer_ != layer) noteStructureChange();
    layer_ = layer;
}

void SceneObject::setActive(bool on) {
    if (activeOwn_ == on) return;
    activeOwn_ = on;
    noteStructureChange();
    if (!template_ && alive()) World::current().objectActivityChanged(*this);
}

// For "arm/hand" it takes the first live child named "arm", then searches only that one for
// "hand", without trying a second "arm". Inactive children match too; an empty path gives null.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* c : at->childViews_)
            if (c->alive() && c->name_ == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

SceneObject& SceneObject::root() {
    SceneObject* r = this;
    while (r->parent_) r = r->parent_;
    return *r;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_ || !alive()) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::error("Cannot parent \"" + name_ + "\" under its own descendant \"" + newParent->name_ + "\".");
            return;
        }
    // The world pose must be read before detaching, while the old parent still counts.
    glm::vec3 worldPos = transform_.position();
    glm::quat worldRot = transform_.rotation();
    glm::vec3 worldScale = transform_.lossyScale();
    World& world = World::current();
    auto owned = world.detach(*this);
    world.attach(std::move(owned), newParent);
    if (keepWorld) {
        glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        glm::vec3 scale = worldScale;
        // World scale 6 under a parent scale of 2 gives local 3; an axis with parent scale 0 keeps
        // the world value.
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0.0f) scale[i] = worldScale[i] / parentScale[i];
        transform_.localScale_ = scale;
        transform_.setPose(worldPos, worldRot);
    }
    transform_.markDirty();
    if (!template_) world.objectActivityChanged(*this);
}

// The component knows its object and is in the list before the World hears of it.
void SceneObject::attachComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    noteStructureChange();
    components_.push_back(std::move(c));
    if (!template_ && World::exists()) World::current().onComponentAttached(ref);
}

}  // namespace engine
