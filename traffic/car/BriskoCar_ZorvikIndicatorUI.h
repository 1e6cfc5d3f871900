// The game's indicator bubble over a car: while the round is played it shows the driver's mood on a
// pooled picture that floats above the car on screen: three angry faces as a waiting driver's patience
// runs out (the car sways faster and faster), a thumbs-up right after the player sends the car on, a
// happy face once it has scored, and for emergency cars now and then a leaderboard photo. A car takes
// a picture from the pool when it approaches on screen and gives it back for good once it has left
// the screen after crossing, or died.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Sprite.h"
#include "traffic/car/BriskoCar_IndicatorUI.h"

namespace engine {
class Camera;
}
class Zorvik_InputController;

class BriskoCar_ZorvikIndicatorUI : public BriskoTools::BriskoCar_IndicatorUI {
  public:
    static constexpr float kAngryPatience = 1.3f;
    static constexpr float kLessAngryPatience = 2.6f;
    static constexpr float kLessLessAngryPatience = 3.9f;
    static constexpr float kAngrySway = 0.4f;
    static constexpr float kLessAngrySway = 0.6f;
    static constexpr float kLessLessAngrySway = 0.8f;
    static constexpr float kSwayScale = 2.0f;
    static constexpr float kThumbsUpSeconds = 1.0f;
    static constexpr float kPhotoScale = 2.0f;
    static constexpr float kPopPulse = 1.55f;
    static constexpr float kChangePulse = 1.35f;
    static constexpr float kPulseSeconds = 0.1f;
    // Of the screen's shorter side, between the car and the bubble.
    static constexpr float kLift = 0.03f;

    engine::ui::Sprite angry_sprite, less_angry_sprite, less_less_angry_sprite;
    engine::ui::Sprite happy_sprite_1, happy_sprite_2, happy_sprite_3;
    engine::ui::Sprite thumbs_up_sprite, note_sprite, poop_sprite;
    engine::ui::Sprite my_happy_sprite;
    engine::ui::Sprite _randomGCPic;
    float _chanceOfGCPic = 0.25f;
    bool isGameCenterPictureEnabled = true;

    engine::Handle<Zorvik_InputController> my_input_controller;
    engine::Handle<engine::Camera> _mainCamera;
    engine::ui::Sprite prevSprite;
    bool _hasRemovedIndicator = false;
    float localRandomVal = 0.0f;

    // The nine pictures drawn for the bubble.
    void UseDrawnPictures();

    void InitializeComponent(BriskoTools::BriskoCar_Root& car) override;
    void UpdateFunction(float deltaTime) override;

    void SetRandomHappyFace();
    void SetRandomGCPic();
    const engine::ui::Sprite& _GetThumbsUpSpriteVariant() const;
    const engine::ui::Sprite& _GetMaestroSprite() const { return note_sprite; }
    const engine::ui::Sprite& _GetUndiesSprite() const { return poop_sprite; }

  private:
    struct Mood {
        engine::ui::Sprite picture;
        bool show = false;
        bool overridePlacement = false;
    };

    void _TryAssignIndicatorFromPool();
    bool ScreenPoint(engine::Vec3& out);
    Mood ChooseMood(Zorvik_InputController& driver);
    Mood PatienceMood(Zorvik_InputController& driver);
    void Show(const Mood& mood, const engine::Vec2& edgePos);
    void Hide(const engine::Vec2& edgePos);
};
