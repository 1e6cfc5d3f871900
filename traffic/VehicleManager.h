// The registry of live cars: spawns them from templates, keeps them in spawn order, pumps every car's
// per-frame (last to first) and per-step updates, removes cars at once or one a frame from a queue, and
// offers the round-wide operations and traffic queries. Cars destroyed behind its back are skipped and
// never touched.
#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}
#include "engine/platform/Device.h"

namespace BriskoTools {
class BriskoCar_Root;
}
class RoadLogic;

class VehicleManager : public engine::Component {
public:
    using Car = engine::Handle<BriskoTools::BriskoCar_Root>;

    // Where the spawn puts each car's wheel-centre ground marker.
    static constexpr float kGroundMarkerHeight = -0.3f;

    static VehicleManager* Instance();

    std::vector<Car> list;
    // Car objects waiting for removal, one a frame from the head.
    std::vector<engine::Handle<engine::SceneObject>> deletion_queue;
    // The template used when a spawn names none.
    Car VehiclePrefab;
    engine::Handle<engine::SceneObject> vehicleFolder;
    engine::Handle<RoadLogic> _roadLogic;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;

    // Position and rotation relative to the vehicle folder. nullptr when neither the template nor
    // VehiclePrefab exists.
    BriskoTools::BriskoCar_Root* SpawnVehicleAtPosition(const engine::Vec3& position, const engine::Quat& rotation,
                                                        BriskoTools::BriskoCar_Root* templ = nullptr);
    void RemoveCarImmediately(BriskoTools::BriskoCar_Root* car);
    // Takes the cars on this object out of the list; destroys them only with remove.
    void RemoveVehicle(engine::SceneObject* toRemove, bool remove);
    void ResetVehicleArray();

    void OnGameOver();
    void ForceStopAllVehicles();
    void DisableAllPatience();
    void EnableAllPatience(float override_multiplier);
    void ResumeVehicleMovement();
    void UpdateDeviceRotationFunctions(int orientation);
    void OnDeviceRotated(engine::DeviceOrientation orientation);

    int GetTotalCarsAlive() const;
    engine::SceneObject* GetClosestCarInfrontOfTransform(const engine::SceneObject& target, float dist) const;
    static bool IsVehicleWithinCenter(const engine::Vec3& worldPosition);

    // The per-frame walk and the queue step of one frame, with this step.
    void UpdateCars(float deltaTime);
    void UpdateCarsFixed(float fixedDelta);
    void ProcessDeletionQueue();

private:
    // The frame walk's copy of the list, kept to spare an allocation a frame.
    std::vector<Car> walk_;
    void TakeOut(const engine::SceneObject* carObject, bool destroyIt);
};
