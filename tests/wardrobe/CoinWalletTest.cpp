// The coin wallet: adding and taking coins, the pending-coin backlog, the first load and restarts.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/wardrobe/WardrobeFixture.h"
#include "wardrobe/UncollectedCoins.h"

namespace {

class CoinWallet : public test::WardrobeFixture {
  protected:
    // A negative argument leaves the stored value as it is, while 0 writes a real zero. The prefs
    // are written before the panel exists, so its first load finds them, and the listeners note
    // the changes made after the start.
    void Launch(int stored, int backlog) {
        if (stored >= 0) SaveManager::SetInt(CustomizationPanel::kCoinsKey, stored);
        if (backlog >= 0) UncollectedCoins::Set(backlog);
        world->create("Panel").add<CustomizationPanel>();
        world->start();
        CustomizationPanel::onCoinCollectDelegate.add([this](int t, int a) { added.emplace_back(t, a); });
        CustomizationPanel::onCoinRemoveDelegate.add([this](int t, int a) { removed.emplace_back(t, a); });
    }
    // Plays an app restart: the old world goes before the new one is made, and Launch(-1, -1)
    // writes nothing, so the new panel sees just what the last run stored.
    void Relaunch() {
        world.reset();
        world = std::make_unique<engine::World>();
        added.clear();
        removed.clear();
        Launch(-1, -1);
    }
    // The default of -1 tells a missing key from a stored 0.
    static int Stored() { return SaveManager::GetInt(CustomizationPanel::kCoinsKey, -1); }
    std::vector<std::pair<int, int>> added, removed;
};

TEST_F(CoinWallet, TheFirstLoadComesTwoSecondsInAndCreditsTheBacklogOnce) {
    Launch(40, 60);
    EXPECT_EQ(CustomizationPanel::localPlayerData(), 0);
    // Two seconds of 64 frames and two to spare. The load then gives 40 + 60 = 100 and empties the
    // backlog.
    frames(2 * 64 + 2);
    EXPECT_EQ(CustomizationPanel::localPlayerData(), 100);
    EXPECT_EQ(Stored(), 100);
    EXPECT_EQ(UncollectedCoins::Get(), 0);
    UncollectedCoins::Set(5);
    CustomizationPanel::Load();
    EXPECT_EQ(CustomizationPanel::localPlayerData(), 100) << "a later load never credits the backlog again";
}

TEST_F(CoinWallet, AChangeBeforeTheFirstLoadLandsOnTheStoredTotal) {
    Launch(40, 60);
    // The change brings the first load forward: 40 stored + 60 backlog + 5 = 105. Added to the
    // unloaded total of 0, it would have overwritten the 40 with a 5.
    CustomizationPanel::AddCoin(5);
    EXPECT_EQ(CustomizationPanel::localPlayerData(), 105);
    EXPECT_EQ(Stored(), 105);
    EXPECT_EQ(UncollectedCoins::Get(), 0);
    // Goes past the two-second mark, where a timed load must not credit the 60 again.
    frames(3 * 64);
    EXPECT_EQ(CustomizationPanel::localPlayerData(), 105);
    Relaunch();
    frames(3 * 64);
    EXPECT_EQ(CustomizationPanel::localPlayerData(), 105);
}

TEST_F(CoinWallet, RemovingMoreThanThereIsLeavesZeroAndReportsTheAmountAsked) {
    Launch(30, 0);
    CustomizationPanel::RemoveCoin(100);
    EXPECT_EQ(CustomizationPanel::localPlayerData(), 0);
    EXPECT_EQ(Stored(), 0);
    // The event carries the new total and the amount asked for, 100, not the 30 that were really
    // there.
    EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{0, 100}}));
}

TEST_F(CoinWallet, PrizeCoinsLowerTheBacklogAndRoadCoinsLeaveIt) {
    struct Case {
        int backlog;
        bool prizeCoin;
        int backlogAfter;
    };
    const Case cases[] = {{3, true, 0}, {12, true, 7}, {12, false, 12}, {0, true, -1}};
    for (const Case& c : cases) {
        FreshWorld();
        if (c.backlog > 0) UncollectedCoins::Set(c.backlog);
        SaveManager::SetInt(CustomizationPanel::kCoinsKey, 10);
        world->create("Panel").add<CustomizationPanel>();
        world->start();
        CustomizationPanel::Load();
        // The load above has credited the backlog and emptied it, so it is put back for the coin
        // to work on. With 12 the total goes 10 + 12 + 5 = 27, and a prize coin leaves 12 - 5 = 7.
        // With 3 the backlog stops at 0.
        UncollectedCoins::Set(c.backlog);
        // With the key gone, the -1 expected below shows that a prize coin doesn't write the
        // backlog when there is none.
        if (c.backlog == 0) engine::Prefs::store().deleteKey(UncollectedCoins::kKey);
        if (c.prizeCoin) {
            CustomizationPanel::AddPrizeCoin(5);
        } else {
            CustomizationPanel::AddCoin(5);
        }
        EXPECT_EQ(SaveManager::GetInt(UncollectedCoins::kKey, -1), c.backlogAfter) << c.backlog;
        EXPECT_EQ(CustomizationPanel::localPlayerData(), 10 + c.backlog + 5);
    }
}

TEST_F(CoinWallet, AddingNothingStillSavesAndRaisesTheEvent) {
    Launch(7, 0);
    CustomizationPanel::AddCoin(0);
    // No frame has run, so the 7 in the event comes from the load that the change itself brings
    // on.
    EXPECT_EQ(added, (std::vector<std::pair<int, int>>{{7, 0}}));
    EXPECT_EQ(Stored(), 7);
}

TEST_F(CoinWallet, EveryChangeIsStoredAtOnceSoARestartLosesNothing) {
    Launch(0, 0);
    frames(3 * 64);
    // 12 added and 4 taken leave 8. No frame runs between the last change and the restart, so a
    // save put off to a later frame would be lost.
    for (int i = 0; i < 12; ++i) CustomizationPanel::AddCoin(1);
    CustomizationPanel::RemoveCoin(4);
    Relaunch();
    frames(3 * 64);
    EXPECT_EQ(CustomizationPanel::localPlayerData(), 8);
}

}  // namespace
