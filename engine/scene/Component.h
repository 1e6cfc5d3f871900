// Base of every behaviour on a scene object: lifecycle callbacks, routines and delayed calls by name.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/RoutineHandle.h"

namespace engine {

class SceneObject;
class Transform;
class Routine;
struct Contact;
class Collider;

// Which per-frame walks and contact callbacks a component takes part in; worked out from its type
// when it is added.
enum CallbackBits : uint32_t {
    kCbFrame = 1u << 0,
    kCbLateFrame = 1u << 1,
    kCbPhysicsStep = 1u << 2,
    kCbContactBegin = 1u << 3,
    kCbContactStay = 1u << 4,
    kCbContactEnd = 1u << 5,
    kCbTriggerBegin = 1u << 6,
    kCbTriggerStay = 1u << 7,
    kCbTriggerEnd = 1u << 8,
};

class Component : public Object {
public:
    // Lower runs first in every pass and phase; ties go by creation order.
    static constexpr int order = 0;

    ~Component() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    // Demangled dynamic type name, for log lines.
    std::string typeName() const;

    // The CallbackBits of the callbacks its type overrides.
    uint32_t callbackBits() const { return callbacks_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, alive and its object active in the scene.
    bool running() const { return running_; }
    bool created() const { return created_; }

    // Lifecycle callbacks, all optional.
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onContactBegin(const Contact&) {}
    virtual void onContactStay(const Contact&) {}
    virtual void onContactEnd(const Contact&) {}
    virtual void onTriggerBegin(const Collider&) {}
    virtual void onTriggerStay(const Collider&) {}
    virtual void onTriggerEnd(const Collider&) {}
    virtual void onDestroyed() {}
    virtual void onQuit() {}

    // Timed sequences owned by this component: run at once to their first wait.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::string_view name, Routine routine);
    // Starts a routine method registered with ENGINE_ROUTINE under this name.
    RoutineHandle startRoutine(std::string_view name);
    void stopRoutine(const RoutineHandle& handle);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // Delayed calls of methods registered with ENGINE_CALLABLE, on the game clock.
    void callLater(std::string_view name, float delay);
    void callLater(std::string_view name, float delay, std::function<void()> bound);
    void callRepeating(std::string_view name, float first, float rate);
    void cancelCalls(std::string_view name);
    void cancelCalls();
    bool isCallPending(std::string_view name) const;

protected:
    Component() = default;
    Component(const Component& other);

private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    Component* (*cloner_)(const Component&) = nullptr;
    uint32_t callbacks_ = 0;
    int order_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool running_ = false;
    bool listed_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
