// The costume screen: three carousels of item models (hats, outfits, props) behind the screen's own
// conductor, who wears the item in front of him in each row; swipes, edge taps, the wheel, the
// previous and next costume buttons and the random spin move them. Its labels name the costume (or
// "???" for a mission's), count its available items or show the mission's progress, list its skills
// and the owned items; play wears the selection, a try lends locked items for one rewarded ad, and
// the first opening after a mission unlocked a costume reveals it. Hosted by the customisation panel.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "wardrobe/CostumeFlag.h"
#include "wardrobe/EquippableItem.h"

namespace QvLib {
class SFXGroup;
}
namespace engine {
class Animator;
class Camera;
class Material;
class PostEffects;
class SceneObject;
class SoundPlayer;
namespace ui {
class UiImage;
class UiText;
}  // namespace ui
}  // namespace engine
class Costume;
class CostumeCamera;
class CostumePhoto;
class CostumeScrollRect;
class CostumeSetter;
class NewAlert;
class Transitionable2DUI;

class CostumeScreen : public engine::Component {
  public:
    using SoundGroup = std::shared_ptr<const QvLib::SFXGroup>;
    template <class T>
    using H = engine::Handle<T>;

    static constexpr float X_OFFSET = 0.75f;
    static constexpr float BODY_DISTANCE = 0.1f;
    static constexpr float ELASTIC_LEEWAY = 0.035f;
    // How near a model must be to the conductor, along the row, to count as in front of him.
    static constexpr float kInFrontDistance = 0.45f;
    static constexpr float kSelectedYaw = 180.0f;
    static constexpr float kInactiveYaw = 155.0f;

    // What the screen asks of the layers above the wardrobe, filled in by the game scene. An empty
    // entry is skipped or answers the default beside it.
    struct Stage {
        // The full-screen input blocker is up (default false); put it up or take it down.
        std::function<bool()> inputBlocked;
        std::function<void(bool)> setInputBlocker;
        // The conductor on the crossroad back on his feet before he is dressed.
        std::function<void()> resetRagdoll;
        // A rewarded ad; the callback runs when its show completed.
        std::function<void(std::function<void()>)> playRewardedAd;
        // The menu banners' costume alerts are dismissed.
        std::function<void()> dismissCostumeAlerts;
        // The localised progress of the costume's achievement mission; nullopt without a mission.
        std::function<std::optional<std::string>(CostumeFlag)> missionProgress;
        std::function<void()> showSettings;
        // The menu's buttons and the game-over card away, as the screen opens from the menu.
        std::function<void()> dismissMenu;
        // The camera button: the instant photo (absent: the button only blinks).
        std::function<void()> takePhoto;
    };

    struct PendingAchievementSetUnlock {
        bool isPending = false;
        bool isUnlocking = false;
        CostumeFlag unlockedCostume = CostumeFlag::NONE;
    };

    // Selection.
    int _hatIndex = 0, _propIndex = 0, _bodyIndex = 0;

    // Set up by the builder: the screen's interface root (shown while open) and its parts.
    H<engine::SceneObject> _screenRoot;
    // The scene's post effects: ambient occlusion while the screen is open, colour grading otherwise.
    H<engine::PostEffects> _postProcessVolume;
    H<CostumeSetter> _costumeSetter;
    H<engine::Camera> _costumeCamera;
    H<engine::ui::UiText> _costumeLabel, _setLabel, _costumeAchievementLabel;
    float _setTimer = 0.0f;
    H<Transitionable2DUI> _transitionUI;
    H<CostumeCamera> _costumeCam;
    H<CostumeScrollRect> _topScroll, _midScroll, _botScroll;
    std::shared_ptr<engine::Material> _lockedMaterial, _unavailableMaterial;
    H<engine::SceneObject> _playButton, _lockedButton, _screenshotButton, _randomButton;
    H<engine::SceneObject> _newHatIcon, _newPropIcon, _newOutfitIcon;
    H<engine::ui::UiText> _timerLabel;
    SoundGroup _tickSFX, _negativeSFX, _rewardSFX, _costumeTrySFX, _costumeBGMSFX;
    H<engine::SoundPlayer> _costumeBGMInstance;

    // The rows, their default items and one model per entry (state).
    std::vector<ItemRef> _hatItems, _propItems, _bodyItems;
    ItemRef _defaultHatItem, _defaultPropItem, _defaultBodyItem;
    std::vector<H<engine::SceneObject>> _hatObjects, _propObjects, _bodyObjects;
    bool _showing = false;
    const EquippableItem* _equippedHat = nullptr;
    const EquippableItem* _equippedProp = nullptr;
    const EquippableItem* _equippedBody = nullptr;
    const EquippableItem* _lastItem = nullptr;

    H<engine::ui::UiImage> backgroundImage;
    std::vector<H<engine::ui::UiImage>> otherImages;
    H<engine::ui::UiText> _collectedLabel;
    H<engine::ui::UiImage> leftArrowVisual, rightArrowVisual;
    SoundGroup carouselLoopSFX, carouselEndSFX;
    H<engine::SoundPlayer> carouselLoopSource, carouselEndSource;
    H<engine::ui::UiText> skillText1, skillText2, skillText3;
    H<NewAlert> newItemAlert;
    bool _alertItem = false;
    engine::Curve unlockingScaleCurve, unlockingRotationCurve;
    SoundGroup unlockInitialSFX, unlockPopSFX;
    PendingAchievementSetUnlock _costumeSetUnlocker;

    // The forced glide (state).
    float _forceButtonTimer = 0.0f, _forceButtonMaxTimer = 0.0f;
    bool _forceButton = false;
    float _forceButtonSpeed = 1.0f;
    bool _forceUpdateEquippedItem = false;

    const EquippableItem* prevHat = nullptr;
    const EquippableItem* prevBody = nullptr;
    const EquippableItem* prevProp = nullptr;
    // A drag is in progress; a photo is being taken (scrolling is ignored).
    bool _allowChange = true;
    bool forceStopChange = false;

    H<engine::ui::UiImage> cameraBackgroundImage, cameraIconImage;
    std::string cameraSprite1 = "emoji:1F4F7", cameraSprite2 = "emoji:1F4F8";
    bool _canScreenshot = false;
    std::string _setText = "0/3", _costumeAchievementText = "0/3";
    std::string _shownSetText, _shownAchievementText;

    float inactiveItemScale = 0.5f, normalItemScale = 0.75f;
    float inactiveHatScaleMultiplier = 1.0f, inactiveOutfitScaleMultiplier = 0.91f,
          inactivePropScaleMultiplier = 1.0f;
    H<engine::Animator> _costumeConductorAnimator;
    std::string waveAnimationString = "conduct_wave";

    // The instant photo the camera button takes; while it runs, its own update replaces the screen's.
    H<CostumePhoto> _photo;

    Stage stage;
    // The rows were filled (hats, outfits, props): the view sizes its scroll contents.
    std::function<void(int, int, int)> onRowsLoaded;

    static CostumeScreen* Instance();

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    // The carousel.
    void LoadItems();
    void DeleteItems();
    void TopButton(int direction, bool sfx, bool forceCarousel);
    void MidButton(int direction, bool sfx, bool forceCarousel);
    void BotButton(int direction, bool sfx, bool forceCarousel);
    void CostumeButton(int direction);
    void RandomizeCarousel();
    void ForceCarouselToIndex(int i, bool sfx);
    void TriggerForceButton(float timer, float speed, bool forceUpdateEquipped);
    void UpdateScroll(bool force);
    void OnScrollBegin();
    void OnScrollRelease();
    void OnScrollTopChanged(float scrollUnitValue, float deltaTime);
    void OnScrollMidChanged(float scrollUnitValue, float deltaTime);
    void OnScrollBotChanged(float scrollUnitValue, float deltaTime);
    void OnItemScrolled();
    void UpdateEquippedItems(bool sfx);
    void UpdateEquippedItemsForcedButton();
    void UpdateForcedButton();
    void LerpItems(float deltaTime);
    void UpdateArrowVisuals();
    void ToggleItemVisibility(bool visible);
    bool IsCurrentSelectionACostume() const { return _hatIndex >= 0 && _propIndex >= 0 && _bodyIndex >= 0; }
    int GetTotalIndexOffset() const { return 0; }
    static void SetLayerRecursively(engine::SceneObject& go, int layerNumber);

    // A model's place (local to the rig) and yaw in degrees, for a whole or a dragged position.
    engine::Vec3 GetPreviewPosition(ItemType type, int index, int selectedIndex, float& yaw) const;
    engine::Vec3 GetPreviewPosition(ItemType type, float index, float selectedIndex, float& yaw) const;
    // The row's index for a normalised scroll value: rounded half to even, within the row.
    static int ScrollIndex(float scrollValue, int count, float* unitsOut = nullptr);

    // Opening, closing, labels, play, try and the reveal.
    void Show(const EquippableItem* unlockedItem);
    void Hide();
    void Hidden();
    void PlayButton();
    void LockedButton();
    void TryCurrent();
    void TryAdCallback();
    void ShownFromTryAd(bool overrideDelay, float overrideDelayTime);
    void OnNewCostumeUnlock(CostumeFlag newFlag);
    void SetNotifyItem(bool on);
    void ShowSettings();
    void ShowPhoto();
    void UpdateCostumeText();
    void UpdateContext(bool allowBanners);
    int GetLockedItemCount_CostumeScreen() const;
    void EquipCurrentSelection();
    void TriggerCostumeSetUnlock();
    void TryPlayCostumeBGM() { _TryPlayCostumeBGM(); }
    void UpdateCameraButtonVisual();
    bool Showing() const { return _showing; }
    bool IsScreenshotting() const;

    // Owned entries over the three rows, and all entries (an item two costumes share counts twice).
    int OwnedEntries() const;
    int TotalEntries() const;
    // The item is owned, or is worn in its slot by the conductor on the crossroad (a lent item).
    static bool IsAvailable(const EquippableItem* item);

  private:
    // A photo or the share banner holds the selection still.
    bool Frozen() const { return forceStopChange || IsScreenshotting(); }
    struct Row {
        std::vector<ItemRef>* items;
        std::vector<H<engine::SceneObject>>* objects;
        int* index;
        H<CostumeScrollRect>* scroll;
        H<engine::SceneObject>* newIcon;
        const EquippableItem** equipped;
        ItemRef* defaultItem;
        ItemType type;
        const char* rentalLog;
    };
    Row RowOf(ItemType type);
    void MoveRow(ItemType type, int direction, bool sfx, bool forceCarousel);
    void OnScrollChanged(ItemType type, float value, float deltaTime);
    void UpdateScrolling(ItemType type, float units, float deltaTime);
    void LerpItem(int index, int selectedIndex, engine::SceneObject& t, const EquippableItem& item, float deltaTime);
    float TargetScale(ItemType type, bool selected) const;
    engine::Vec3 LocatorPosition(ItemType type) const;
    void SetScrollPosition(Row& row);
    void SetAllScrollPositions();
    void BuildModels(Row& row);
    void StartGlide(float timer, float speed, bool update);
    void ResetRental(Row& row, const EquippableItem* old);
    void PlayCarouselSounds();
    void ClearNewItemAlert();
    std::string CostumeName(const EquippableItem* item) const;
    std::vector<const EquippableItem*> Equipped() const { return {_equippedHat, _equippedBody, _equippedProp}; }
    const EquippableItem* MissionItem() const;
    void SetSkillLine(engine::ui::UiText* line, const std::string& text, bool shown);
    void Wave();
    void _TryPlayCostumeBGM();
    void _TryStopCostumeBGM();
    void SetPostEffects(bool open);
    engine::Routine TryRewardSequence(float delay);
    engine::Routine RevealSequence();
    void Fade(engine::ui::UiImage& image, const engine::Color& to, float seconds, bool hideAtEnd);
};
