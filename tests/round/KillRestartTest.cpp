// A round whose process is killed outright (SIGKILL) after coins were picked up and prizes were won,
// one of them mid-rain: the next launch has the wallet and the owned items as they were.
#include <gtest/gtest.h>

#include "wardrobe/UncollectedCoins.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "round/CoinObject.h"
#include "round/CollectableObject.h"
#include "round/pickups/PickupTemplates.h"
#include "tests/support/RoundFixture.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/PrizeFlow.h"

namespace {

class KillRestart : public test::RoundFixture {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("zorvik-kill-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        engine::Prefs::close();
        std::filesystem::remove_all(dir);
    }
    void Collect(CollectableObject& c) { c.Collect(c.transform().position()); }
    std::filesystem::path dir;
};

TEST_F(KillRestart, CoinsAndPrizesSurviveASigkillMidRain) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        engine::Prefs::open(dir / "prefs.sqlite");
        Build();
        frames(3 * 64);
        QuietPlay();
        // No traffic events: their draws would move the rain's coins, and one rolling off the world
        // is credited by itself.
        mode().StopEventLoop();
        // Three coins picked up off the road.
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& o = engine::Scene::instantiate(*world->findTemplate(PickupTemplates::kCoin),
                                                                engine::Vec3(static_cast<float>(i), 0.5f, 2.0f),
                                                                engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            frames(60);
            Collect(*o.get<CollectableObject>());
        }
        // A free item, then a coin prize whose rain is only partly picked up.
        CustomizationPanel::ForceUnlockAndDisplayItem();
        PrizeFlow& flow = *engine::Scene::findFirst<PrizeFlow>();
        const ItemRef won = flow._delayedPrizeItem;
        CustomizationPanel::_Instance()->ForceShowCoinUnlock(
            CoinRewardInfo(CoinRewardInfo::CoinRewardSource::CRS_AD, 35));
        flow.FinishForcedUnlock();
        frames(64);
        int picked = 0;
        for (CoinObject* c : engine::Scene::findAll<CoinObject>())
            if (picked < 10 && !c->object().get<CollectableObject>()->_collected) {
                Collect(*c->object().get<CollectableObject>());
                ++picked;
            }
        frames(2);
        // A rained coin that rolls off the road is picked up by itself: it counts as picked.
        const char report[3] = {static_cast<char>(CustomizationPanel::localPlayerData()),
                                static_cast<char>(won ? won->IsUnlocked() : 0),
                                static_cast<char>(3 + 35 - UncollectedCoins::Get())};
        if (write(ready[1], report, 3) != 3) _exit(3);
        for (;;) pause();
    }
    close(ready[1]);
    pollfd p{ready[0], POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 120000), 1) << "the first launch never got there";
    char report[3] = {0, 0, 0};
    ASSERT_EQ(read(ready[0], report, 3), 3);
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_GE(report[0], 13) << "three road coins and at least the ten picked rained ones were in the wallet";
    EXPECT_EQ(report[0], report[2]) << "every coin off the road, and only those, was in the wallet";
    EXPECT_EQ(report[1], 1);

    FreshWorld();
    engine::Prefs::open(dir / "prefs.sqlite");
    Build();
    frames(3 * 64);
    EXPECT_EQ(CustomizationPanel::localPlayerData(), 3 + 35) << "the rain's uncollected coins are credited";
    int owned = 0;
    for (const ItemRef& i : ItemManagement::AvailableItems()) owned += i->IsUnlocked() ? 1 : 0;
    EXPECT_EQ(owned, 4) << "the default costume and the won item";
    EXPECT_FALSE(ItemManagement::currentHat()->isDefaultItem()) << "the won hat is still worn";
}

}  // namespace
