// Game-facing entry points to the current world: create, find, destroy, instantiate, load scenes.
#pragma once
#include <string>

#include "engine/scene/World.h"

namespace engine {

// Stateless static forwarders to the current world. The two find functions check that a world
// exists and return null or an empty list without one; the others call World::current() directly
// and so need a world.
class Scene {
public:
    static SceneObject& create(std::string name, SceneObject* parent = nullptr) {
        return World::current().create(std::move(name), parent);
    }
    template <class T>
    static T* findFirst(Inactive inactive = Inactive::Exclude) {
        return World::exists() ? World::current().findFirst<T>(inactive) : nullptr;
    }
    template <class T>
    static std::vector<T*> findAll(Inactive inactive = Inactive::Exclude) {
        return World::exists() ? World::current().findAll<T>(inactive) : std::vector<T*>{};
    }
    static SceneObject& instantiate(SceneObject& templ, SceneObject* parent = nullptr, bool active = true) {
        return World::current().instantiate(templ, parent, active);
    }
    // Passes a position and rotation along; the overload above leaves the pose to the world.
    static SceneObject& instantiate(SceneObject& templ, const glm::vec3& pos, const glm::quat& rot,
                                    SceneObject* parent = nullptr, bool active = true) {
        return World::current().instantiate(templ, pos, rot, parent, active);
    }
    static SceneObject* findTemplate(const std::string& name) { return World::current().findTemplate(name); }
    static void keepAcrossScenes(SceneObject& obj) { World::current().keepAcrossScenes(obj); }
};

class Scenes {
public:
    static void load(const std::string& name) { World::current().loadScene(name); }
    static const std::string& activeName() { return World::current().activeSceneName(); }
    // Registration is static on World, so it does not go through the current world as load() does.
    // The builder is moved into the call.
    static void add(const std::string& name, std::function<void(World&)> build) {
        World::registerScene(name, std::move(build));
    }
};

// The argument type picks the target: pass a component to name just that component, or its
// object() to name the whole object. Both forms need a current world.
inline void destroy(SceneObject& obj) { World::current().destroy(obj); }
inline void destroy(Component& c) { World::current().destroy(c); }
inline void destroyAfter(SceneObject& obj, float seconds) { World::current().destroyAfter(obj, seconds); }
inline void destroyAfter(Component& c, float seconds) { World::current().destroyAfter(c, seconds); }

}  // namespace engine
