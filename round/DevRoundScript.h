// Development play (the --autoplay flag): clicks Play, then keeps tapping the car that has waited
// longest at the crossroad's edge, one tap every tapInterval seconds, through injected pointer input,
// so a whole round (scores, near misses, the crash and the slow-motion game over) plays by itself.
// After the game-over card it starts the next round when replay is set; a prize the game over gives
// (a full gift meter) is taken and its costume screen left with Play, as a player does, so the rounds
// go on. With a shot path it saves the
// finished frame once the score reaches shotAtScore, or a moment into the game-over sequence, and
// quits; a moment the sequence never reaches quits with exit code 1. Lives across the scene load.
#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace BriskoTools {
class BriskoCar_Root;
}
class GameMode_Zorvik;
class InGameUI;
class PrizeFlow;

class DevRoundScript : public engine::Component {
  public:
    float tapInterval = 0.7f;
    bool replay = true;
    int roundsStarted = 0;
    int carsTapped = 0;
    std::string shotPath;
    // -1: the shot waits for the game over instead.
    int shotAtScore = -1;
    // Real seconds into the game over.
    float shotIntoGameOver = 0.5f;
    // Spends the time-out as soon as the meter is full.
    bool useTimeOut = false;
    // Shares the round once, at its first score, and quits once the share has answered.
    bool useShare = false;
    // Game seconds into an emergency (its warning shows after 1, its cars set off after 3); -1: not this way.
    float shotIntoEmergency = -1.0f;
    // Real seconds into a time-out (with useTimeOut); -1: not this way.
    float shotIntoTimeOut = -1.0f;

    void onFrame() override;
    // The live car waiting at the centre's edge with the least patience left, or nullptr.
    static BriskoTools::BriskoCar_Root* LongestWaitingCar();

  private:
    void Click(const engine::Vec2& screenPoint);
    // False while the Play button is not there to click.
    bool ClickPlay();
    bool ClickTimeOut();
    bool ClickShare();
    // True while a prize or its costume screen is up: the script is busy with it.
    bool ClickThroughPrize();
    void QuitAfterShare();
    bool ShotDue(const GameMode_Zorvik& mode);
    bool WaitsForGameOverShot() const;
    engine::Routine SaveShotAndQuit();

    float _sinceTap = 0.0f;
    float _intoGameOver = 0.0f;
    float _intoEmergency = 0.0f;
    float _sincePrizeClick = 0.0f;
    static constexpr float kCardClickInterval = 1.0f;
    float _sinceCardClick = kCardClickInterval;
    bool _shooting = false;
    bool _released = true;
    bool _shareClicked = false;
    bool _shareSeen = false;
    engine::Handle<InGameUI> _ui;
    engine::Handle<PrizeFlow> _prizes;
};
