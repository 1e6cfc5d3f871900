// The debug menu's model: a pause that freezes the game clock and opens the menu, the list of buttons
// (editor options and registered tweakables), the tweakable manager, the frame-rate read-out and the
// restart. The debug layer's window draws this model; nothing here needs the window.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/debug/Tweakable.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class Brisko_CrudePause : public engine::Component {
  public:
    bool playing = true;

    void onFirstFrame() override { playing = true; }
    // Playing freezes the game clock; paused lets it run at normal speed again.
    void Toggle();
    bool IsPlaying() const { return playing; }
    const char* ButtonLabel() const { return playing ? "Pause" : "Play"; }
};

class Brisko_DebugMenu : public engine::Component {
  public:
    engine::Handle<Brisko_CrudePause> pauseButton;
    bool isPaused = false;
    bool menuShown = false;

    void OnClick();
};

struct DebugOption {
    std::string Name;
    bool IsToggleable = false;
    bool DefaultToggleState = false;
    std::function<void()> OnClickFunction;
};

class Brisko_DebugButton {
  public:
    std::string text;
    engine::Color onColor{0.3f, 0.8f, 0.35f, 1.0f};
    engine::Color offColor{0.55f, 0.55f, 0.58f, 1.0f};
    bool isToggle = false;
    bool toggled = false;
    std::function<void()> myClickEvent;

    void SetText(std::string s) { text = std::move(s); }
    void SetEvent(std::function<void()> e) { myClickEvent = std::move(e); }
    void SetToggle(bool on) { isToggle = on; }
    void SetToggled(bool on) { toggled = on; }
    void OnClick();
    bool CheckmarkShown() const { return isToggle && toggled; }
    engine::Color Colour() const { return !isToggle ? offColor : toggled ? onColor : offColor; }
};

class Brisko_DebugButtonControl : public engine::Component {
  public:
    std::vector<DebugOption> debugList;
    // Live buttons: the options (from the first frame) and the tweakables, in order of creation.
    std::vector<Brisko_DebugButton> buttons;

    void onFirstFrame() override;
    void InstantiateTweakableBool(const std::shared_ptr<TweakableBool>& tweakable);
};

class TweakableManager : public engine::Component {
  public:
    engine::Handle<Brisko_DebugButtonControl> debugController;
    std::vector<std::shared_ptr<TweakableBool>> _tweakableBoolList;

    static TweakableManager* Instance();
    void onCreated() override;
    void AddToBoolList(const std::shared_ptr<TweakableBool>& item);
};

class FPSDisplay : public engine::Component {
  public:
    struct Readout {
        bool shown = false;
        std::string text;
        engine::Color colour{0, 0, 0, 1};
        // A strip across the top of the screen, in pixels, and the text's height.
        int width = 0, height = 0, fontSize = 0;
    };

    float deltaTime = 0.0f;
    float targetFPS = 60.0f;
    std::shared_ptr<TweakableBool> showFPS = std::make_shared<TweakableBool>("Show FPS", false);

    void onFirstFrame() override;
    void onFrame() override;
    // What the read-out shows on a screen of that size.
    Readout Read(int screenWidth, int screenHeight) const;
};

class CrudeRestart : public engine::Component {
  public:
    // Loads the active scene again by its name.
    void RestartGame();
};
