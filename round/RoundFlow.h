// The round's flow through a new player's tutorial and the tap prompt: which stage the tutorial is
// at, which car it is about, and whether the prompt over that car shows.
#pragma once
#include "engine/scene/Handle.h"

namespace BriskoTools {
class BriskoCar_Root;
}
class GameMode_Zorvik;
class Zorvik_InputController;

class RoundFlow {
  public:
    using Car = BriskoTools::BriskoCar_Root;

    // The round starts: the prompt waits for the first car.
    void BeginPrompt();
    // The tutorial runs when it is due.
    void BeginTutorial(GameMode_Zorvik& mode, bool due);
    // The round ends while the tutorial runs: it counts as played.
    void EndTutorial();
    void EndPrompt(GameMode_Zorvik& mode);
    void ResetForIdle() { _tutorialRoundEnding = false; }

    bool IsMidTutorial() const { return _doTutorialIntro && _tutorialStage < 3; }
    int TutorialStage() const { return _tutorialStage; }
    bool DoTutorialIntro() const { return _doTutorialIntro; }
    void SetDoTutorialIntro(bool on) { _doTutorialIntro = on; }
    void SetTutorialStage(GameMode_Zorvik& mode, int stage);
    // A tutorial-ending round: a tap after the pick-up window starts the next one.
    bool TutorialRoundEnding() const { return _tutorialRoundEnding; }
    bool TryTriggerTutorialEmergency();

    Car* TutorialCar() const;
    void SetTutorialCar(Car& car);
    bool ShowTapCarPrompt() const { return _showTapCarPrompt; }
    void SetShowTapCarPrompt(bool on) { _showTapCarPrompt = on; }
    // A tap on a live car: outside the tutorial's stop lesson the prompt is done.
    void OnCarTapped(GameMode_Zorvik& mode);
    void TapPrompt(GameMode_Zorvik& mode);
    static void HideTapIndicator(GameMode_Zorvik& mode);

  private:
    bool TapPromptShows(const Car& car, const Zorvik_InputController* driver) const;

    bool _showTapCarPrompt = false;
    bool _hasTriggeredTapPrompt = false;
    engine::Handle<Car> _tutorialCar;
    bool _doTutorialIntro = true;
    int _tutorialStage = 0;
    bool _awaitingForcedTutorialEmergency = false;
    bool _tutorialRoundEnding = false;
};
