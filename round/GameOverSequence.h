// The end of a round: the first crash recorded, the result stored, the traffic let loose into a
// pile-up whose crashes drop coins for a short while, time slowed with the camera on the crash,
// the card shown, and the prompt over a coin to tap; or a continue back into play.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace engine {
struct Contact;
class SceneObject;
}  // namespace engine
class CoinObject;
class GameMode_Zorvik;
class RagdollController_Conductor;
class Zorvik_InputController;

class GameOverSequence {
  public:
    static constexpr float kSlowMotionScale = 0.05f;
    static constexpr int kMaxGameOverCoins = 5;
    static constexpr int kContinueScore = 25;
    static constexpr const char* kBestScoreKey = "Zrv_BestScore";
    static constexpr const char* kTotalScoreKey = "Zrv_TotalScore";

    // A new round, or back to the menu.
    void Reset();
    // Back into play after a continue.
    void Continue();
    bool EndCondition() const { return _endCondition; }
    bool HasContinued() const { return _hasContinued; }
    void TriggerGameOver(const GameMode_Zorvik& mode);
    void StopSpawningDuringEnd() { spawnCarsDuringEnd = false; }
    void ForgetConductorRagdoll() { _conductorRagdoll.reset(); }

    // The crash's contact point and, when the crash came from a contact, that contact.
    void SetLatestCarCollision(GameMode_Zorvik& mode, const engine::Vec3& point, const engine::Contact* contact);
    void SetLatestCarCollision(Zorvik_InputController& inputController);
    const engine::Vec3& LatestCollisionPos() const { return latestCollisionPos; }

    bool PostScore(const GameMode_Zorvik& mode, int newScore) const;
    void Begin(GameMode_Zorvik& mode);
    void Update(GameMode_Zorvik& mode);
    bool IsGameplayInteractable(const GameMode_Zorvik& mode) const;
    // The pick-up window after the crash is open.
    bool CanPickUpDuringEnd() const { return canPickupObjectsDuringEnd; }
    engine::Routine SlowmoAfterSeconds(GameMode_Zorvik& mode, float time);
    engine::Routine EndingUISequence(GameMode_Zorvik& mode, bool newBest, float delay);
    engine::Routine DelayGameOverCamera(float duration);

    // The prompt over a coin to tap.
    void DisallowTapCoinPrompt() { _allowTapCoinPrompt = false; }
    void AllowTapCoinPrompt(const GameMode_Zorvik& mode);
    void OnAddCoin(GameMode_Zorvik& mode);
    void OnHideBanners(GameMode_Zorvik& mode);

  private:
    void CoinTapPrompt(GameMode_Zorvik& mode);

    bool _endCondition = false;
    bool _hasContinued = false;
    engine::Handle<RagdollController_Conductor> _conductorRagdoll;
    bool canPickupObjectsDuringEnd = false;
    int coinsSpawnedDuringGameOver = 0;
    engine::Vec3 latestCollisionPos{0.0f};
    engine::Handle<engine::SceneObject> gameOverCarTransform, otherGameOverCarTransform;
    float gameOverCamDuration = 1.66f;
    float _timeBeforeCoinTapPrompt = 3.0f;
    bool doGameOverCam = false;
    bool _frameAfterGameOverCam = false;
    bool spawnCarsDuringEnd = false;
    bool _allowTapCoinPrompt = false;
    float _timerCoinTapPrompt = 0.0f;
    engine::Handle<CoinObject> _coinToTap;
    bool _hadCoinToTap = false;
};
