#include "progression/GameCenterManager.h"

#include <utility>

#include "engine/core/Log.h"

void GameCenterManager::PostScore(int) {}

int GameCenterManager::GetTodaysBest() {
    return 0;
}

void GameCenterManager::WhenSignedIn(std::function<void(bool ok)> then) {
    auto& service = engine::GameServices::service();
    if (service.localUser().signedIn) {
        then(true);
        return;
    }
    service.signIn([then = std::move(then)](bool ok, const engine::LocalUser&) { then(ok); });
}

void GameCenterManager::LoadAchievements(AchievementsAnswer answer) {
    WhenSignedIn([answer = std::move(answer)](bool signedIn) {
        if (!signedIn) {
            if (answer) answer(false, {});
            return;
        }
        engine::GameServices::service().loadAchievements(
            [answer](bool ok, const std::vector<engine::AchievementState>& list) {
                if (answer) answer(ok, list);
            });
    });
}

void GameCenterManager::ReportAchievementProgress(const std::string& id, double percent,
                                                  std::function<void(bool ok)> answer) {
    WhenSignedIn([id, percent, answer = std::move(answer)](bool signedIn) {
        auto done = [answer](bool ok) {
            engine::Log::info(ok ? "Successfully Reported Achievement Progress"
                                 : "Achievement Report Unsuccessful");
            if (answer) answer(ok);
        };
        if (!signedIn) {
            done(false);
            return;
        }
        engine::GameServices::service().reportAchievement(id, percent, done);
    });
}

engine::ui::Sprite GameCenterManager::GetRandomCachedPhoto() {
    return engine::ui::Sprite();
}
