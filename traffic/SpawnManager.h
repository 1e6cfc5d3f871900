// Decides when, where and which ordinary cars appear, and places the round's first car and the
// tutorial cars. Traffic grows denser within a traffic round as cars are spawned, and every later
// traffic round reaches full density sooner and spawns with shorter gaps. The game mode drives every
// operation; the only timer here is the gap counter, advanced by the spawn tick.
#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/crossroad/CardinalDirection.h"
#include "traffic/car/IndicatorState.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine
namespace BriskoTools {
class BriskoCar_Root;
class CrossroadTrackGroup;
}  // namespace BriskoTools
class EmergencySettings;
struct EmergencyCar;
class TrackLINE;
class Zorvik_Road;
class Zorvik_InputController;

class SpawnManager : public engine::Component {
  public:
    using Car = engine::Handle<BriskoTools::BriskoCar_Root>;
    using Direction = BriskoTools::CardinalDirection;
    using IndicatorState = BriskoTools::IndicatorState;

    static constexpr int MAX_VEHICLES_SPAWNED_DURING_GAMEOVER = 10;
    // A lane takes no new car while one of its cars stands this close to the spawn point.
    static constexpr float kSpawnClearance = 7.0f;
    static constexpr float kCloserSpawnTime = 0.15f;
    static constexpr float kStartSpawnTime = 0.03f;
    static constexpr float kPreFirstGameSpawnTime = 0.25f;
    static constexpr float kTutorialSpawnTime = 0.15f;
    static constexpr float kTutorialSpawnZ = -29.0f;
    static constexpr float kTutorialEmergencySpawnTime = 0.1f;
    static constexpr float SCORE_FIRST_THRESHOLD = 0.0f;
    static constexpr float SCORE_SECOND_THRESHOLD = 10.0f;
    static constexpr float SCORE_THIRD_THRESHOLD = 20.0f;

    struct SpawnRules {
        BriskoTools::CardinalDirection Direction = BriskoTools::CardinalDirection::CD_North;
        bool leftLane = true;
    };

    // Car templates (editor data).
    std::vector<Car> vehicleInitialSpawnedVariants;
    // The tutorial's cars use the first entry.
    std::vector<Car> vehicleVariants;
    std::vector<Car> vehicleSlowVariants, vehicleMedVariants, vehicleFastVariants;
    Car eventTutorialVehicleVariant;
    engine::Handle<BriskoTools::CrossroadTrackGroup> crossroad;

    int maxCarsPerLane = 3;
    int maxCarsSpawnedOnTick = 2;
    // Cars for full difficulty in traffic round r: initial + increment x min(r, 5).
    float initialCarsToReachMaxDifficulty = 10.0f;
    float incrementCarsToReachMaxDifficulty = 1.5f;
    // Traffic rounds beyond this no longer shorten the gaps.
    float roundStopsImpactingSpawnsAt = 7.0f;
    // Step length and count of the walk that places special cars just outside the view.
    float spawnPositionAccuracy = 4.0f;
    int spawnPositionIncrement = 10;
    float carsToReachMaxDifficulty = 10.0f;

    float _timeSinceLastSpawn = 0.0f;
    // The current gap; 0 at start, so the first tick spawns.
    float _spawnTargetTimer = 0.0f;
    // Cars spawned by ticks in the current traffic round.
    float _trafficDifficulty = 0.0f;
    int _trafficRound = 0;
    int _vehiclesSpawnedDuringGameOver = 0;
    int _vehiclesQueuedToSpawnCloser = 0;
    engine::Handle<engine::Camera> _mainCamera;
    std::vector<Direction> _allDirections, _allowedDirections;
    // Slow, medium and fast, joined.
    std::vector<Car> _allowedCarVariants;

    void onCreated() override;

    // From the game mode.
    void UpdateSpawning();
    void SpawnInitialCar();
    void SpawnTutorialCar(int stage);
    // Places an emergency layout on a road, slot by slot, and returns the cars it made.
    std::vector<BriskoTools::BriskoCar_Root*> SpawnEmergencyOnRoad(const EmergencySettings& settings,
                                                                   const std::vector<EmergencyCar>& layout,
                                                                   Zorvik_Road& road);
    void AlterSpawnTimer(float seconds) { _timeSinceLastSpawn += seconds; }
    void OnEndOfRound();
    void ResetDifficulty();
    void OnForceSpawnCar();
    Direction GetMostEmptyRoadDirection() const;
    void OnScoreChanged(int score) { (void)score; }
    void ResetAllowedDirections() {}
    void SetAllowedDirectionsForScore(int score) { (void)score; }

    int CurrentRound() const { return _trafficRound; }
    float CurrentDifficulty() const { return _trafficDifficulty; }
    float GetCarsToMaxDifficulty() const;
    float GetUnitTrafficDifficulty() const;
    float GetInverseUnitTrafficDifficulty() const;
    BriskoTools::BriskoCar_Root* GetRandomCarVariant() const;
    static BriskoTools::BriskoCar_Root* GetRandomCarFromList(const std::vector<Car>& list);

    // The lane of a road side and the route drawn for it: turning or straight on, its lights and the
    // road it leaves on.
    TrackLINE* _GetRandomTrackForLane(Zorvik_Road& road, bool leftLane, IndicatorState& state,
                                      Zorvik_Road*& targetRoad, bool turnEnabled) const;
    TrackLINE* _GetStraightTrackForLane(Zorvik_Road& road, bool leftLane, IndicatorState& state,
                                        Zorvik_Road*& targetRoad, bool turnEnabled) const;
    // The lanes with room this tick, before the shuffle.
    std::vector<SpawnRules> LaneRules(bool rush) const;
    // Where the walk from a lane's start towards the crossroad leaves the camera's view.
    engine::Vec3 PositionAtViewEdge(const TrackLINE& lane, Direction road);
    // The gap drawn after a tick at unit difficulty u.
    float DrawGap(float u, bool rush) const;

  private:
    BriskoTools::BriskoCar_Root* _SpawnEmergencyCarOnRoad(const EmergencyCar& slot, Zorvik_Road& road, bool last);
    TrackLINE* ChooseTrack(Zorvik_Road& road, bool leftLane, bool turns, IndicatorState& state,
                           Zorvik_Road*& targetRoad) const;
    int SpawnTick(bool rush, float u);
    bool SpawnOnLane(const SpawnRules& rule, bool rush);
    bool LaneBlocked(const Zorvik_Road& road, bool leftLane, const engine::Vec3& at) const;
    void SetUpDriver(BriskoTools::BriskoCar_Root& car, Zorvik_Road& road, bool leftLane, TrackLINE* lane,
                     bool curves, IndicatorState state, Zorvik_Road* target);
    static void PutNoseAt(BriskoTools::BriskoCar_Root& car, const engine::Vec3& at);
    engine::Camera* MainCamera();
};
