// The jobs screen: today's three jobs with their progress and reward, the player's level, a header
// with the time to the next refresh (taking turns with the next costume tier's level) and today's
// and all-time leaderboard scores. A job's reward is paid from its row, and the prize screen takes
// over. The same panel can serve as the pause screen.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/platform/GameServices.h"
#include "engine/ui/UiText.h"

namespace engine {
class SoundPlayer;
}
namespace QvLib {
class SFXGroup;
}
class OpportunityBanner_Rival;
class Transitionable2DUI;

class Job_UI : public engine::Component {
  public:
    enum class JobUIState { None = 0, Pause = 1, Job = 2 };
    static constexpr int kSortOrder = 45;
    static constexpr float kHeaderSwap = 2.0f;

    struct JobRow {
        engine::Handle<engine::SceneObject> root;
        engine::Handle<engine::ui::UiText> text, reward;
        engine::Handle<engine::ui::UiImage> progress;
        engine::Handle<engine::ui::UiButton> collect;
    };

    engine::Handle<Transitionable2DUI> content;
    engine::Handle<engine::ui::UiImage> rootPanel;
    engine::Handle<engine::ui::UiText> levelLabel, jobTitleLabel, rivalTitleLabel, todayScoreLabel,
        todayMaxRankLabel, allTimeScoreLabel, allTimeMaxRankLabel;
    std::array<JobRow, 3> _jobSlots;
    engine::Handle<OpportunityBanner_Rival> rivalSlot1;
    std::shared_ptr<const QvLib::SFXGroup> _BGMSFX;
    engine::Handle<engine::SoundPlayer> _BGMInstance;
    JobUIState _state = JobUIState::None;
    bool _enableAlternateHeader = false;
    bool _useAlternateHeader = false;
    float _alternateHeaderTimer = 0.0f;
    int _nextCostumeLevel = 0;

    static Job_UI* Instance();
    static Job_UI& Build(engine::World& world);

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void ShowJobUI();
    void ShowPauseUI();
    void HideUI();
    // Only the panel goes: the prize screen takes over after a reward is paid from a row.
    void HideOnlyLocalUI();
    void UpdateJobsVisible();
    bool IsShowing() const { return _state != JobUIState::None; }
    void ShowSettings();
    void OnCollectPressed(int slot);
    std::string HeaderText() const;
    // A leaderboard's answer: the player's own entry, none when the player has no score in the scope.
    void OnScoreAnswer(engine::LeaderboardTimeScope scope, const std::optional<engine::LeaderboardEntry>& own);

  private:
    void ShowUI(JobUIState state);
    void SlideOut();
    void StopMusic();
    void SetHeaderActivity();
    void OnLanguageChange();
    void AskForScores();
    engine::Routine Return(JobUIState from, float wait);
    engine::RoutineHandle _return;
};
