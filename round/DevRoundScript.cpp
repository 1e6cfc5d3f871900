/*
 * Plays whole rounds through injected pointer input, at most one press a frame. A frame first
 * checks whether a screenshot is due, then sends the release of the last press, and only after
 * that looks for something new to press. Prize and costume screens come before the switch on the
 * game state, which clicks Play, taps a waiting car or dismisses the game-over card. The handlers
 * press through Click, which clears _released, and the next frame spends itself on the release.
 * Once _shooting is set, nothing more is pressed while the app goes on to quit.
 */
#include "round/DevRoundScript.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/math/FloatText.h"
#include "engine/input/Input.h"
#include "engine/app/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "round/GameMode_Zorvik.h"
#include "progression/UI.h"
#include "round/InGameUI.h"
#include "round/TimeoutManager.h"
#include "round/share/ShareRecordButton.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/GiftExplodeSystem.h"
#include "wardrobe/PrizeFlow.h"

using BriskoTools::BriskoCar_Root;
using BriskoTools::GameState;

// Picks the car with the least patience left, which stands for the longest wait. With patience 4,
// 2.5 and 2.5 the second car wins, since the strict comparison keeps the earlier of two equals.
// Without a registry or a waiting car the result is nullptr.
BriskoCar_Root* DevRoundScript::LongestWaitingCar() {
    const VehicleManager* registry = VehicleManager::Instance();
    if (!registry) return nullptr;
    BriskoCar_Root* best = nullptr;
    float least = 0.0f;
    for (const auto& entry : registry->list) {
        BriskoCar_Root* car = entry.get();
        // A null car leaves driver null as well, so testing driver first in the condition below
        // also guards the car->IsAlive() call.
        auto* c = car ? car->inputController.get() : nullptr;
        const Zorvik_InputController* driver = c ? c->As_Zorvik() : nullptr;
        // An emergency's cars wait out of sight for their release; a player never taps them there.
        if (!driver || !car->IsAlive() || driver->IsReleased() || driver->IsApproachingCrossroad() ||
            driver->IsEmergencyVehicle())
            continue;
        // The first candidate is taken whatever its patience, so the starting 0 in least is not
        // compared with anything.
        if (!best || driver->GetPatience() < least) {
            best = car;
            least = driver->GetPatience();
        }
    }
    return best;
}

// False means nothing was pressed, and onFrame then goes on to share or tap a car in the same
// frame.
bool DevRoundScript::ClickTimeOut() {
    const TimeoutManager* meter = TimeoutManager::Instance();
    const engine::SceneObject* ring = meter ? meter->_rootTransform.get() : nullptr;
    auto* rect = ring ? ring->get<engine::ui::UiRect>() : nullptr;
    if (!meter || !meter->_canPress || meter->_triggered || !rect) return false;
    // Two opposite corners give the rectangle: one from (100, 200) to (300, 400) is pressed at
    // (200, 216), halfway across and 8% of its height from the first corner.
    const auto c = rect->worldCorners();
    // On the ring itself, not its middle.
    Click(engine::Vec2(0.5f * (c[0].x + c[2].x), c[0].y + 0.08f * (c[2].y - c[0].y)));
    return true;
}

namespace {

// Empty for a null or inactive object or one without a rectangle. ClickThroughPrize relies on the
// inactive case to turn from Play to the back button.
std::optional<engine::Vec2> CentreOf(const engine::SceneObject* o) {
    auto* rect = o && o->activeInScene() ? o->get<engine::ui::UiRect>() : nullptr;
    if (!rect) return std::nullopt;
    const auto c = rect->worldCorners();
    return engine::Vec2(0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y));
}

// A point of the screen's middle column with no button under it: a press there takes an opened
// gift, where one on the double offer's banner would start an advert instead.
std::optional<engine::Vec2> FreePoint() {
    // The middle is tried first, then points ever further from it: on a screen 1000 high y is 500,
    // 350, 650, 200 and 800. If buttons cover all five, the result is empty and the caller presses
    // nothing.
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    for (const float y : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f}) {
        const engine::Vec2 p(0.5f * w, y * h);
        bool overButton = false;
        // A hit may be a label or picture inside a button, so its parents are searched too.
        for (const engine::ui::UiHit& hit : engine::ui::Ui::hitsAt(p))
            for (engine::SceneObject* o = hit.object.get(); o && !overButton; o = o->parent())
                overButton = o->get<engine::ui::UiButton>() != nullptr;
        if (!overButton) return p;
    }
    return std::nullopt;
}

}  // namespace

// Returns true as long as either screen is up, even in frames without a press, so that onFrame
// does not tap cars or Play behind it.
bool DevRoundScript::ClickThroughPrize() {
    constexpr float kPrizeClickInterval = 0.5f;
    if (!_prizes) _prizes = engine::Scene::findFirst<PrizeFlow>();
    const PrizeFlow* flow = _prizes.get();
    const CostumeScreen* costumes = CostumeScreen::Instance();
    const bool prize = flow && flow->PrizeScreenShown();
    const bool dressing = costumes && costumes->Showing();
    if (!prize && !dressing) {
        // Starting from zero gives a newly shown screen half a second before its first press.
        _sincePrizeClick = 0.0f;
        return false;
    }
    // Real time, so slow motion does not stretch the wait between presses.
    _sincePrizeClick += engine::Time::unscaledDelta();
    if (_sincePrizeClick < kPrizeClickInterval) return true;
    if (prize) {
        // The gift opens by itself; a press takes it once it has stood open a moment (earlier ones are ignored).
        const GiftExplodeSystem* gift = flow->_prizeExplodeSystem.get();
        if (gift && gift->Exploded())
            if (const auto at = FreePoint()) Click(*at);
    } else {
        // Play wears the prize; with a locked item on show the back button leaves.
        const engine::SceneObject* play = costumes->_playButton.get();
        auto at = CentreOf(play);
        if (!at && play && play->parent()) at = CentreOf(play->parent()->find("Back"));
        if (at) Click(*at);
    }
    // Restarted even if nothing could be pressed: a gift that is still closed now is looked at
    // again half a second later.
    _sincePrizeClick = 0.0f;
    return true;
}

// False while the button is missing or its image disabled. onFrame then leaves _shareClicked unset
// and tries again in a later frame.
bool DevRoundScript::ClickShare() {
    const ShareRecordButton* share = ShareRecordButton::Instance();
    const engine::ui::UiImage* button = share ? share->_iconButtonImage.get() : nullptr;
    auto* rect = button && button->enabled() ? button->object().get<engine::ui::UiRect>() : nullptr;
    if (!rect) return false;
    const auto c = rect->worldCorners();
    Click(engine::Vec2(0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y)));
    return true;
}

// Waits for _sharing to be seen on and then off. Without _shareSeen, a frame between the press and
// the start of sharing would pass for a finished share and quit too early.
void DevRoundScript::QuitAfterShare() {
    const ShareRecordButton* share = ShareRecordButton::Instance();
    if (!_shareClicked || !share) return;
    if (share->_sharing) _shareSeen = true;
    if (!_shareSeen || share->_sharing) return;
    engine::Log::info("[DevRoundScript] The round was shared; quitting.");
    _shareClicked = false;
    engine::App::quit();
}

// The result tells onFrame whether to count a round as started.
bool DevRoundScript::ClickPlay() {
    const UI* shell = UI::Instance();
    const auto at = shell ? shell->PlayButtonPoint() : std::nullopt;
    if (!at) return false;
    Click(*at);
    return true;
}

// A press this frame and its release the next, as a click of the left button.
void DevRoundScript::Click(const engine::Vec2& screenPoint) {
    engine::Input::injectTouch(0, engine::TouchPhase::Began, screenPoint);
    // Without the app's loop (a test's world) nothing hands touches to the interface: the script does.
    if (engine::App::framesRun() == 0) engine::ui::Ui::feedPointer(0, engine::TouchPhase::Began, screenPoint);
    // onFrame sends the matching release on its next run and returns straight after it.
    _released = false;
}

// True if a shot is wanted, has not begun and no other moment was chosen. A value of 0 counts as
// chosen; negative ones are off.
bool DevRoundScript::WaitsForGameOverShot() const {
    return !shotPath.empty() && !_shooting && shotAtScore < 0 && shotIntoEmergency < 0.0f && shotIntoTimeOut < 0.0f;
}

// The first trigger set wins, in the order score, emergency, time-out, game over: with shotAtScore
// 5 and shotIntoTimeOut 2 only the score counts. It adds up time as it is asked, so it must be
// called once a frame.
bool DevRoundScript::ShotDue(const GameMode_Zorvik& mode) {
    if (shotPath.empty() || _shooting) return false;
    if (shotAtScore >= 0) return mode.GetScore() >= shotAtScore;
    if (shotIntoEmergency >= 0.0f) {
        const bool running = mode.IsEmergencyEvent();
        // Back to zero between emergencies, so two of 2 seconds each do not add up to 4.
        _intoEmergency = running ? _intoEmergency + engine::Time::delta() : 0.0f;
        return running && _intoEmergency >= shotIntoEmergency;
    }
    if (shotIntoTimeOut >= 0.0f) {
        const TimeoutManager* meter = TimeoutManager::Instance();
        return meter && meter->_triggered && meter->_timer >= shotIntoTimeOut;
    }
    // Counted in unscaled time because the game over runs in slow motion, and cleared when the
    // state is left.
    _intoGameOver =
        mode.gameState == GameState::GS_ENDING ? _intoGameOver + engine::Time::unscaledDelta() : 0.0f;
    return _intoGameOver >= shotIntoGameOver;
}

engine::Routine DevRoundScript::SaveShotAndQuit() {
    // The capture has to wait until the frame is completely drawn.
    co_await engine::wait::endOfFrame();
    const engine::Image shot = engine::Screen::capture();
    // An empty capture counts as a failure just like a failed save, and both end with exit code 1.
    if (!shot.empty() && shot.save(shotPath)) {
        engine::Log::info("[DevRoundScript] Screenshot saved to " + shotPath + ".");
        engine::App::quit();
    } else {
        engine::Log::error("[DevRoundScript] Screenshot could not be saved to " + shotPath + ".");
        engine::App::quit(1);
    }
}

void DevRoundScript::onFrame() {
    GameMode_Zorvik* shotMode = GameMode_Zorvik::Instance();
    // Asked before the early returns below, so frames spent on a release still count towards the
    // shot's timers.
    if (shotMode && ShotDue(*shotMode)) {
        // Set before the routine starts: ShotDue answers false from here on, so one routine is
        // started, not one per frame.
        _shooting = true;
        startRoutine(SaveShotAndQuit());
    }
    QuitAfterShare();
    if (!_released) {
        engine::Input::injectTouch(0, engine::TouchPhase::Ended, engine::Input::pointerPosition());
        if (engine::App::framesRun() == 0)
            engine::ui::Ui::feedPointer(0, engine::TouchPhase::Ended, engine::Input::pointerPosition());
        _released = true;
        return;
    }
    GameMode_Zorvik* mode = GameMode_Zorvik::Instance();
    const engine::Camera* cam = engine::Camera::main();
    if (!mode || !cam || _shooting) return;
    // Taps are spaced in game time and card presses in real time: at half speed a tapInterval of
    // 0.7 takes 1.4 real seconds.
    _sinceTap += engine::Time::delta();
    _sinceCardClick += engine::Time::unscaledDelta();
    // Found once per scene, not searched for every frame.
    if (!_ui) _ui = engine::Scene::findFirst<InGameUI>();
    const InGameUI* ui = _ui.get();
    if (ClickThroughPrize()) return;
    switch (mode->gameState) {
        case GameState::GS_IDLE:
            if (ClickPlay()) ++roundsStarted;
            break;
        case GameState::GS_ENDING: {
            // The card is tapped away first; then Play starts the next round.
            if (replay && ui && !ui->GameOverShown()) {
                if (ClickPlay()) ++roundsStarted;
                break;
            }
            // The card alone is not enough: the script also waits until nothing can be picked up
            // any more.
            const bool over = ui && ui->GameOverShown() && !mode->GameOver().CanPickUpDuringEnd();
            if (!over) break;
            if (WaitsForGameOverShot()) {
                // The next round would start the count again: the moment would never come.
                engine::Log::error(engine::text::format(
                    "[DevRoundScript] No screenshot: the game over ended {0} real seconds in, before {1}.",
                    engine::text::floatText(_intoGameOver), engine::text::floatText(shotIntoGameOver)));
                _shooting = true;
                engine::App::quit(1);
                break;
            }
            if (!replay) break;
            // Once: every press starts the card's fade out again, so pressing on would keep it up.
            if (_sinceCardClick < kCardClickInterval) break;
            if (auto card = ui->GameOverCardPoint()) {
                Click(*card);
                _sinceCardClick = 0.0f;
            }
            break;
        }
        case GameState::GS_START:
        case GameState::GS_PLAYING: {
            // Each successful press leaves the switch, so a second press cannot begin before the
            // first is released.
            if (useTimeOut && ClickTimeOut()) break;
            if (useShare && !_shareClicked && mode->GetScore() >= 1 && ClickShare()) {
                _shareClicked = true;
                break;
            }
            if (_sinceTap < tapInterval) break;
            const BriskoCar_Root* car = LongestWaitingCar();
            // _sinceTap is left as it is, so the next car to arrive is tapped without a further
            // wait.
            if (!car) break;
            const engine::Vec3 at = cam->worldToScreen(car->transform().position());
            Click(engine::Vec2(at.x, at.y));
            _sinceTap = 0.0f;
            ++carsTapped;
            break;
        }
        default:
            break;
    }
}
