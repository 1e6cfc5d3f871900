/*
 * Implements the component side of the scene: copying, enabling, and the routine and delayed-call
 * requests. Routines and calls are not kept here; each request goes to the current World with this
 * component as owner, which is how stopping and cancelling find their targets. Routine methods
 * started by name are first looked up in CallRegistry.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/SceneClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/scene/CallRegistry.h"
#include "engine/scene/Routine.h"

namespace engine {

// Reached from Handle's -> and * when the target does not resolve. Id 0 in the log means the
// handle was never set; another id belongs to a target that is gone or not yet constructed.
[[noreturn]] void handleDereferenceFailed(int32_t id) {
    Log::error("Dereferenced an empty handle (target id " + std::to_string(id) + ").");
    std::abort();
}

// Copies the type's traits and settings but not its life: object_ stays null and created_,
// started_, running_, listed_ and destroyed_ stay false, so the copy has to go through its own
// lifecycle. The Object base gives it a new identity.
Component::Component(const Component& other)
    : Object(other),
      cloner_(other.cloner_),
      callbacks_(other.callbacks_),
      order_(other.order_),
      enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. If it fails, the
    // mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    noteStructureChange();
    // enabled_ is already updated here, as refreshRunning() is given just the component. A
    // template, or a component not yet on an object, merely remembers the flag.
    if (object_ && !object_->isTemplate() && World::exists()) World::current().refreshRunning(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return World::current().routines().start(*this, std::move(routine), {});
}

// The name is a label for stopRoutine(name); it need not be registered with ENGINE_ROUTINE.
RoutineHandle Component::startRoutine(std::string_view name, Routine routine) {
    return World::current().routines().start(*this, std::move(routine), name);
}

RoutineHandle Component::startRoutine(std::string_view name) {
    detail::RoutineFn make = CallRegistry::findRoutine(*this, name);
    if (!make) {
        Log::error("Coroutine '" + std::string(name) + "' couldn't be started: " + typeName() +
                   " has no routine of that name.");
        return {};
    }
    // make(*this) calls the registered method to get the Routine, which is then started under the
    // same name so that stopRoutine(name) can find it.
    return World::current().routines().start(*this, make(*this), name);
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (handle) World::current().routines().stop(handle.id());
}

void Component::stopRoutine(std::string_view name) { World::current().routines().stopNamed(*this, name); }

void Component::stopAllRoutines() { World::current().routines().stopAllOf(*this); }

void Component::callLater(std::string_view name, float delay) { World::current().callLater(*this, name, delay, {}); }

void Component::callLater(std::string_view name, float delay, std::function<void()> bound) {
    World::current().callLater(*this, name, delay, std::move(bound));
}

void Component::callRepeating(std::string_view name, float first, float rate) {
    World::current().callRepeating(*this, name, first, rate);
}

void Component::cancelCalls(std::string_view name) { World::current().cancelCalls(*this, name, false); }

// With an empty name, the last argument alone sets this request apart from cancelCalls("").
void Component::cancelCalls() { World::current().cancelCalls(*this, {}, true); }

bool Component::isCallPending(std::string_view name) const { return World::current().isCallPending(*this, name); }

}  // namespace engine
