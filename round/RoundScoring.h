// The round's score: cars scored with the costume's multipliers, the near misses between two
// crossing cars from different roads, and the coins, gems and candy that crashes, near misses and
// stopped cars drop.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"

namespace BriskoTools {
class BriskoCar_Root;
}
class CollectableObject;
class GameMode_Zorvik;

class RoundScoring {
  public:
    using Car = BriskoTools::BriskoCar_Root;
    static constexpr float kNearMissDistance = 3.5f;

    void Reset() { _gameScore = 0.0f; }
    // The score as counted, fractions of multipliers included.
    float Score() const { return _gameScore; }
    void SetScore(float score) { _gameScore = score; }
    // The score rounded half to even.
    int GetScore() const;
    // Adds to the score; false when the round no longer counts.
    bool IncrementScore(GameMode_Zorvik& mode, int amt, Car* car);
    float _GetScoreIncrementWithMultipliers(const GameMode_Zorvik& mode, int baseAmount, Car* scoringCar) const;

    void TriggerCollisionCoin(const GameMode_Zorvik& mode, const engine::Vec3& pos) const;
    void TriggerCollisionCandy(const GameMode_Zorvik& mode, const engine::Vec3& pos) const;

    // Near misses: the pair being watched.
    void ForgetNearMiss();
    void UpdateNearMissCamera(GameMode_Zorvik& mode);
    bool ShouldZoom() const { return shouldZoom; }
    float MinimumDistance() const { return minimum_dist; }
    Car* First() const;
    Car* Second() const;

  private:
    void SearchNearMissPair();
    void RewardNearMiss(GameMode_Zorvik& mode, Car& a, Car& b);
    static void DropPickUp(const engine::Handle<CollectableObject>& templ, const engine::Vec3& pos, float spread,
                           float lift);

    float _gameScore = 0.0f;
    engine::Handle<Car> first, second;
    bool shouldZoom = false;
    float minimum_dist = kNearMissDistance;
};
