// The job banner of the menu's middle row: one of today's jobs with its progress, and its reward paid
// from the banner once the job is complete.
#pragma once
#include <vector>

#include "core/OpportunityBanner.h"
#include "engine/scene/Handle.h"

class Job;
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiText.h"

class OpportunityBanner_Job : public OpportunityBanner {
  public:
    Job* _localJobData = nullptr;
    engine::Handle<engine::ui::UiText> _textField;
    engine::Handle<engine::SceneObject> buttonProgressing, buttonCompleted, buttonCollected;
    engine::Handle<engine::SceneObject> tapIndicator;
    std::vector<engine::Handle<engine::SceneObject>> rewardButtonIcons;
    std::vector<engine::Handle<engine::ui::UiText>> rewardButtonStrings;

    void PopulateWithJob(Job* job);
    bool BannerCanBeEnabled() override { return _localJobData != nullptr; }
    bool CanPlayTransitionInSFX() override { return false; }
    void TransitionIn() override;
    bool WaitingToCollectReward() const;
    bool HasBeenProgressed() const;
    Job* GetLocalData() const { return _localJobData; }

    void OnClick_Complete();
    void OnClick_Progressing();
    void OnClick_Collected();
    void Interact();

  private:
    void Refresh();
};
