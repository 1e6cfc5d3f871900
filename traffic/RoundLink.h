// What the traffic asks of the round it runs in, and what it reports back. The round's game mode
// implements it; with no round running, Current() is nullptr and the traffic asks nothing.
#pragma once
#include "core/GameState.h"
#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"
#include "traffic/TrafficOptions.h"
#include "traffic/crossroad/CardinalDirection.h"

namespace engine {
struct Contact;
class SceneObject;
}
namespace BriskoTools {
class BriskoCar_Root;
}

class RoundLink {
  public:
    using Car = BriskoTools::BriskoCar_Root;

    // The round that runs now, through the lookup the round installs.
    static RoundLink* Current();
    static void SetLookup(RoundLink* (*lookup)());

    // Questions.
    virtual BriskoTools::GameState GetGameState() const = 0;
    virtual bool AllowVehicleMovement() = 0;
    virtual bool IsRushHour() const = 0;
    virtual bool IsEmergencyEvent() const = 0;
    // The emergency's road, and whether its lane is held back for it.
    virtual BriskoTools::CardinalDirection EmergencyDirection() const = 0;
    virtual bool IsDelayingEmergencyLane(BriskoTools::CardinalDirection dir) const = 0;
    virtual bool IsMidTutorial() const = 0;
    virtual bool IsTimedOut() const = 0;
    // A new player's first round, before the first car was sent.
    virtual bool IsPreFirstGame() const = 0;
    virtual PatienceSetting GetPatienceSetting() const = 0;
    virtual StopCarsSetting GetStopCarsSetting() const = 0;
    // Crashes throw the drivers out.
    virtual bool RagdollsOn() const = 0;
    // A car's emitter drops nothing from this template (test rounds drop no coins).
    virtual bool SkipsDrop(const engine::SceneObject& templ) const = 0;
    // A random cached leaderboard photo for a car's bubble; an empty sprite when none is cached.
    virtual engine::ui::Sprite RandomCachedPhoto() const = 0;
    // The pick-up lying in the round that the hit object belongs to, or nullptr (the saucer takes them).
    virtual engine::SceneObject* PickUpOf(engine::SceneObject& hit) const = 0;

    // Reports.
    virtual void IncrementScore(int amt, Car* car) = 0;
    virtual void RemoveCarFromPlay(Car* removalCar, bool instantly) = 0;
    // The crash's contact point and, when the crash came from a contact, that contact.
    virtual void SetLatestCarCollision(const engine::Vec3& point, const engine::Contact* contact) = 0;
    virtual void TriggerGameOver() = 0;
    virtual void TriggerCollisionCoin(const engine::Vec3& pos) = 0;
    virtual void TriggerCollisionCandy(const engine::Vec3& pos) = 0;
    virtual void OnTutorialCarSpawned(Car& car) = 0;
    virtual void TryTriggerTutorialEmergency() = 0;
    // A hard hit while crashes throw the drivers out: the conductor reacts.
    virtual void OnHardCarHit() = 0;

  protected:
    ~RoundLink() = default;
};
