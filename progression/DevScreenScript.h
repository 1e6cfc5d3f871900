// Development (the --screen and --language flags): a moment into the game, opens a screen to look at
// it: settings ("settings"), the jobs screen ("jobs") or the prize vendor ("vendor") from the menu, the
// pause screen once a round plays ("pause"), a rewarded ad from the menu ("ad"), or the debug menu in
// builds that have one ("debug"); the costume screen ("costume", or "costume=N" stepping N costumes on,
// one every 0.6 s), or the costume screen with its camera button pressed a second after it opened
// ("photo"); "banners" brings the ad service up and slides in all three banner rows (the coin ad,
// the rival, with a beaten stand-in when the leaderboard offers none, and the prize); "timeout" and
// "share" are the autoplay's (it spends the time-out once the meter is full; it shares the round at its
// first score and quits once the share has answered); with the autoplay, "jobs" opens the jobs screen
// from the menu at the first round's end instead (once the card is tapped away) and closes it two
// seconds later, so the card comes back.
// --language shows the game in another language without storing it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class DevScreenScript : public engine::Component {
  public:
    enum class Screen { None, Settings, Pause, Jobs, Ad, TimeOut, PrizeVendor, Costume, CostumePhoto, Share, Banners, Debug };

    Screen screen = Screen::None;
    std::string language;
    float delay = 3.0f;
    // The autoplay plays: the jobs screen waits for the menu at the first round's end.
    bool atRoundEnd = false;
    static constexpr float kJobsOpenSeconds = 2.0f;
    // Set: the screen is saved there once the card is back at rest after the jobs screen, and the run quits.
    std::string shotPath;
    // Costumes the costume screen steps on after it opens.
    int costumeSteps = 0;

    static std::optional<Screen> Parse(std::string_view text);
    // The N of "costume=N" (0 for any other text; nullopt when N is not a number from 0 to 50).
    static std::optional<int> CostumeSteps(std::string_view text);
    // The language's index in the settings' list, or nullopt.
    static std::optional<int> LanguageIndex(std::string_view id);
    void onFrame() override;

  private:
    static constexpr float kAdLoadWait = 0.5f;
    static constexpr float kPhotoWait = 1.0f;
    float _elapsed = 0.0f;
    float _readyFor = 0.0f;
    bool _languageSet = false;
    bool _done = false;
    float _sinceStep = 0.0f;
    int _stepsTaken = 0;
    void StepCostumes();
    // The jobs screen over the round's end: opened once the card shows, closed a while later.
    void JobsOverTheCard();
    bool _jobsOpened = false;
    float _jobsOpenFor = 0.0f;
    bool _jobsClosed = false;
    engine::Routine SaveShotAndQuit();
    void PressCamera();
    bool _photoPressed = false;
    bool _adsAsked = false;
};
