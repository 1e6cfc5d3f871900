// What the menu shell, its screens, the jobs and the onboarding may ask of the round and tell it: the
// round's state, whether clicks are held, the Play button, the conductor's mood, and the stage directions of the boot sequence (the camera,
// the conductor, the time-out's show). The game mode implements it and hands itself over with each
// per-frame call; with no round running, Current() is nullptr.
#pragma once
#include "core/GameState.h"
#include "engine/math/Math.h"

namespace engine {
class SceneObject;
}
class UI;

class RoundControl {
  public:
    // The round that runs now, through the lookup the round installs.
    static RoundControl* Current();
    static void SetLookup(RoundControl* (*lookup)());

    virtual BriskoTools::GameState GetGameState() const = 0;
    virtual void PlayWasPressed() = 0;
    // A screen over the round (the prize screen, settings, the jobs screen) holds every click.
    virtual bool InputLocked() const = 0;
    virtual void SetInputLocked(bool locked) = 0;
    // Playing, or ending with the pick-up window open.
    virtual bool IsGameplayInteractable() const = 0;
    // The menu shell the round drives; nullptr without one.
    virtual UI* MenuShell() const = 0;
    // From the idle menu straight to the round's start, as Play would without its sound.
    virtual void StartRound() = 0;

    // The menu banners slid out: the game over's coin-tap prompt ends with them.
    virtual void OnHideBanners() = 0;
    // Every car off the road at once (a costume tried from the menu).
    virtual void ClearRoad() = 0;

    // The conductor's happy or sad voice line.
    virtual void PlayConductorMood(bool happy) = 0;

    // The boot sequence's stage directions.
    virtual void OnTimeOutStart(bool animationOnly) = 0;
    virtual void OnTimeOutEnd(bool animationOnly) = 0;
    // The view eased to a world point, the size to the default times zoomMulti.
    virtual void FrameCamera(const engine::Vec3& pos, float zoomMulti, float speedMulti) = 0;
    virtual void ZoomCamera(float targetSizeMultiplier, float duration) = 0;
    virtual void ConductorWave() = 0;
    virtual void ConductorLookAtCamera() = 0;
    virtual void ConductorResetEyes() = 0;
    // False holds back the conductor's idle animations (the intro dances instead).
    virtual void ConductorAllowIdle(bool allow) = 0;
    // The conductor thrown where he stands, and shown again.
    virtual void ConductorRagdoll() = 0;
    virtual void ConductorResetRagdoll() = 0;
    // A dropped pick-up only to look at: it is never picked up and counts for no job.
    virtual void MakeDud(engine::SceneObject& pickup) = 0;

  protected:
    ~RoundControl() = default;
};
