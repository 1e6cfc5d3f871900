/*
 * Keeps the list of cars in play, makes new ones from templates and drives their per-frame and
 * physics updates. A car enters the list at the end of SpawnVehicleAtPosition and leaves it
 * through TakeOut or a full reset; once out, it gets no more updates even if its object lives on.
 * Other code can also queue objects for deletion, and one of them is taken out each frame after
 * the updates. The remaining methods pass an order, such as stopping or losing patience, on to the
 * listed cars or answer questions about them.
 */
#include "traffic/VehicleManager.h"

#include "core/DeviceRotationManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "traffic/car/BriskoCar_Collision.h"
#include "traffic/car/BriskoCar_Motion.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"
#include "traffic/crossroad/RoadLogic.h"
#include "traffic/RoundLink.h"
#include "traffic/Zorvik_InputController.h"

using BriskoTools::BriskoCar_Root;
using engine::SceneObject;
using engine::Vec3;

namespace {


}  // namespace

VehicleManager* VehicleManager::Instance() {
    return engine::Singleton<VehicleManager>::cached();
}

void VehicleManager::onCreated() {
    engine::Singleton<VehicleManager>::claim(*this);
}

void VehicleManager::onFirstFrame() {
    _roadLogic = engine::Scene::findFirst<RoadLogic>();
}

// Deletion comes after the updates, so a queued car that is still listed gets its last update in
// the frame in which it goes.
void VehicleManager::onFrame() {
    UpdateCars(engine::Time::delta());
    ProcessDeletionQueue();
}

void VehicleManager::onPhysicsStep() {
    UpdateCarsFixed(engine::Time::fixedStep());
}

// Last to first over the list as it stood when the walk began: a car that leaves the list during an
// update (its own or another's) is neither skipped nor repeated, cars spawned meanwhile wait for the
// next frame, and a car destroyed meanwhile is never touched.
void VehicleManager::UpdateCars(float deltaTime) {
    walk_ = list;
    for (size_t i = walk_.size(); i-- > 0;) {
        BriskoCar_Root* car = walk_[i].get();
        // A live handle is not enough: TakeOut can drop a car from the list without destroying it,
        // and such a car must not be updated either.
        if (!car || std::find(list.begin(), list.end(), walk_[i]) == list.end()) continue;
        car->UpdateFunctions(deltaTime);
    }
}

void VehicleManager::UpdateCarsFixed(float fixedDelta) {
    // This walks the live list, so a car's fixed update must not add or remove cars; either could
    // invalidate the loop.
    for (auto& entry : list)
        if (BriskoCar_Root* car = entry.get()) car->UpdateFixedFunctions(fixedDelta);
}

// Takes one entry per frame, so five queued cars need five frames. An entry whose object is
// already gone still uses up its frame.
void VehicleManager::ProcessDeletionQueue() {
    if (deletion_queue.empty()) return;
    const engine::Handle<SceneObject> head = deletion_queue.front();
    deletion_queue.erase(deletion_queue.begin());
    if (SceneObject* obj = head.get()) TakeOut(obj, true);
}

void VehicleManager::TakeOut(const SceneObject* carObject, bool destroyIt) {
    // The walk goes over a copy because the list shrinks inside the loop. It also keeps the entry
    // handed to std::erase outside the vector being changed.
    const std::vector<Car> copy = list;
    for (const Car& entry : copy) {
        BriskoCar_Root* car = entry.get();
        if (!car || &car->object() != carObject) continue;
        std::erase(list, entry);
        // Without destroyIt the object stays in the scene and only leaves the registry's care.
        if (destroyIt) engine::destroy(car->object());
    }
}

BriskoCar_Root* VehicleManager::SpawnVehicleAtPosition(const Vec3& position, const engine::Quat& rotation,
                                                       BriskoCar_Root* templ) {
    if (!templ) templ = VehiclePrefab.get();
    if (!templ) {
        engine::Log::error("[VehicleManager] No car template to spawn from; no car spawned.");
        return nullptr;
    }
    SceneObject& obj = engine::World::current().instantiate(templ->object(), vehicleFolder.get());
    // The pose has to be set before the ground marker is read below, since the marker's world
    // height depends on it.
    obj.transform().setLocalPose(position, rotation);
    auto* car = obj.get<BriskoCar_Root>();
    if (!car) {
        engine::Log::error("[VehicleManager] Template \"" + templ->object().name() + "\" has no car on its root.");
        engine::destroy(obj);
        return nullptr;
    }
    car->InitializeComponents();
    const auto* motion = car->motion.get();
    // Moves the car up or down so that its wheel marker ends at kGroundMarkerHeight, whatever
    // height the caller passed. A marker 0.2 too high lowers the whole car by 0.2; a car without a
    // marker keeps the given height.
    if (const SceneObject* marker = motion ? motion->wheelCenterGroundTransform.get() : nullptr)
        obj.transform().translate(Vec3(0.0f, kGroundMarkerHeight - marker->transform().position().y, 0.0f));
    // The car is listed only after every check has passed, so a failed spawn leaves no entry
    // behind.
    list.emplace_back(car);
    if (RoundLink* round = RoundLink::Current()) round->OnVehicleSpawned();
    return car;
}

void VehicleManager::RemoveCarImmediately(BriskoCar_Root* car) {
    if (car) TakeOut(&car->object(), true);
}

void VehicleManager::RemoveVehicle(SceneObject* toRemove, bool remove) {
    if (toRemove) TakeOut(toRemove, remove);
}

// Destroys the cars first and then clears the list in one go, so nothing is erased during the
// walk.
void VehicleManager::ResetVehicleArray() {
    for (auto& entry : list)
        if (BriskoCar_Root* car = entry.get()) engine::destroy(car->object());
    list.clear();
}

void VehicleManager::OnGameOver() {
    for (auto& entry : list)
        if (BriskoCar_Root* car = entry.get()) car->OnGameOver();
}

void VehicleManager::ForceStopAllVehicles() {
    for (auto& entry : list) {
        BriskoCar_Root* car = entry.get();
        // Crashed cars are left out, so they neither tilt nor play notes.
        if (!car || !car->IsAlive()) continue;
        if (auto* driver = car->Driver()) driver->TryForceStop(true);
        if (auto* feedback = car->visualFeedback.get()) {
            feedback->TriggerTilt(2.0f, 0.9f, false);
            feedback->TriggerMusicalNotes();
        }
    }
}

// Reaches every listed car with a driver, crashed or not, while EnableAllPatience gives patience
// back only to cars that are alive.
void VehicleManager::DisableAllPatience() {
    for (auto& entry : list)
        if (BriskoCar_Root* car = entry.get())
            if (auto* driver = car->Driver()) driver->DisablePatience();
}

void VehicleManager::EnableAllPatience(float override_multiplier) {
    for (auto& entry : list)
        if (BriskoCar_Root* car = entry.get(); car && car->IsAlive())
            if (auto* driver = car->Driver()) driver->EnablePatience(override_multiplier);
}

void VehicleManager::ResumeVehicleMovement() {
    for (auto& entry : list) {
        BriskoCar_Root* car = entry.get();
        if (!car || !car->IsAlive()) continue;
        if (auto* driver = car->Driver()) driver->ResumeMovement();
        // Ends the notes that ForceStopAllVehicles started.
        if (auto* feedback = car->visualFeedback.get()) feedback->StopMusicalNotes();
    }
}

void VehicleManager::UpdateDeviceRotationFunctions(int orientation) {
    for (auto& entry : list)
        if (BriskoCar_Root* car = entry.get()) car->UpdateDeviceRotationFunctions(orientation);
}

int VehicleManager::GetTotalCarsAlive() const {
    int n = 0;
    for (auto& entry : list)
        if (const BriskoCar_Root* car = entry.get(); car && car->IsAlive()) ++n;
    return n;
}

// Finds the nearest car in the half-space ahead of the target, meaning less than 90 degrees off
// its forward axis. With cars 5 units ahead and 3 behind and a dist of 10, it returns the one
// ahead. Crashed cars that are still listed count too.
SceneObject* VehicleManager::GetClosestCarInfrontOfTransform(const SceneObject& target, float dist) const {
    const Vec3 from = target.transform().position();
    const Vec3 forward = target.transform().forward();
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (auto& entry : list) {
        BriskoCar_Root* car = entry.get();
        if (!car) continue;
        const Vec3 to = car->transform().position() - from;
        const float d = glm::length(to);
        // A car at the target's own position gets a zero direction, which avoids dividing by zero
        // and makes the test below reject it. This also keeps a target that is itself a listed car
        // from finding itself.
        const Vec3 dir = d < 0.00001f ? Vec3(0.0f) : to / d;
        if (glm::dot(dir, forward) <= 0.0f || d >= bestDistance) continue;
        bestDistance = d;
        best = &car->object();
    }
    // The limit is strict: a nearest car exactly dist away gives nullptr.
    return best && bestDistance < dist ? best : nullptr;
}

// Can be called without a registry at hand. It answers false when there is no registry or no
// RoadLogic, and so also before onFirstFrame has looked the RoadLogic up.
bool VehicleManager::IsVehicleWithinCenter(const Vec3& worldPosition) {
    const VehicleManager* self = Instance();
    const RoadLogic* logic = self ? self->_roadLogic.get() : nullptr;
    return logic && logic->IsVehicleWithinCenter(worldPosition);
}

// The registry hears only the device-rotation event, and passes it on to every car.
void VehicleManager::onEnabled() { Managers::DeviceRotationManager::OnDeviceRotateDelegate.add(this, &VehicleManager::OnDeviceRotated); }

// Removes the same object and method pair that onEnabled added, so a disabled registry hears no
// more rotations.
void VehicleManager::onDisabled() {
    Managers::DeviceRotationManager::OnDeviceRotateDelegate.remove(this, &VehicleManager::OnDeviceRotated);
}

void VehicleManager::OnDeviceRotated(engine::DeviceOrientation orientation) {
    UpdateDeviceRotationFunctions(static_cast<int>(orientation));
}
