// The rival banner of the menu's middle row: the player ranked just above today, to beat for coins.
#pragma once
#include <optional>

#include "core/OpportunityBanner.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "progression/BannerServices.h"

class OpportunityBanner_Rival : public OpportunityBanner {
  public:
    engine::ui::Sprite defaultGCPic;
    engine::Handle<engine::ui::UiText> _prefixField, _suffixField;
    engine::Handle<engine::ui::UiImage> _profilePicField;
    engine::Handle<engine::SceneObject> buttonProgressing, buttonCompleted, profilePicStrikethrough;
    std::optional<BannerRival> _rival;

    // The picture, the two texts, the strike over the picture and the two button faces, on the
    // banner's own strip (the menu's middle row, or the jobs screen's rival row).
    void BuildFaces(engine::World& world);
    void LoadDataFromRival(const std::optional<BannerRival>& rival);
    bool BannerCanBeEnabled() override;
    bool CanPlayTransitionInSFX() override;
    bool WaitingToCollectReward() const;

    void OnClick_Complete();
    void OnClick_Progressing();
    void OnClick_Collected();
    void Interact();

  private:
    void RefreshTexts();
};
