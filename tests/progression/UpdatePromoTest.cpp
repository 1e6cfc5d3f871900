/*
 * Runs the promo panel manager through launch, show, press and exit, and counts how often it
 * starts the game and logs that it finished. Each launch replaces the manager and hooks a counter
 * to its start callback, while the stored build descriptor decides whether the panel opens. The
 * descriptor must be stored before TryShowPromo, which reads it and then overwrites it with the
 * current build.
 */
#include <gtest/gtest.h>

#include "core/BuildOptions.h"
#include "core/SaveManager.h"
#include "progression/UpdatePromoManager.h"
#include "tests/support/WorldFixture.h"

namespace {

class UpdatePromoTest : public test::WorldFixture {
  protected:
    UpdatePromoTest() {
        world->start();
        Launch();
    }
    // A fresh game scene's manager, as every launch has.
    void Launch() {
        if (promo) world->destroy(promo->object());
        auto& o = world->create("UpdatePromoManager");
        promo = &o.add<UpdatePromoManager>();
        promo->root = world->create("PromoRoot");
        promo->startUp = [this] { ++startUps; };
        frames(1);
        // Calls made during the manager's first frame are dropped here, so each test counts from
        // zero.
        startUps = 0;
    }
    // Frames are 1/64 s and the half rounds to the nearest: 1.2 s gives 77.3, cut to 77.
    void seconds(double s) { frames(static_cast<int>(s * 64 + 0.5)); }
    int finished() const {
        int n = 0;
        for (const auto& e : log.records()) n += e.message == "Finished Showing Promo.";
        return n;
    }
    UpdatePromoManager* promo = nullptr;
    int startUps = 0;
};

TEST_F(UpdatePromoTest, ThePanelShowsOncePerBuildDescriptorAndItsExitStartsTheGameOnce) {
    const std::string build = BuildOptions().latestBuildDescriptor;
    struct Case {
        std::string stored;
        bool shows;
    };
    for (const Case& l : {Case{"none", true}, Case{build, false}, Case{"LastYearsUpdate", true}}) {
        SCOPED_TRACE("stored " + l.stored);
        Launch();
        SaveManager::SetString(UpdatePromoManager::kDescriptorKey, l.stored);
        // The log keeps the messages of the earlier cases, so only the difference counts.
        const int before = finished();
        UpdatePromoManager::TryShowPromo();
        EXPECT_EQ(promo->_isShowing, l.shows);
        EXPECT_EQ(promo->root->activeOwn(), l.shows);
        EXPECT_EQ(SaveManager::GetString(UpdatePromoManager::kDescriptorKey, ""), build);
        EXPECT_EQ(startUps, l.shows ? 0 : 1) << "the game waits for the panel, or starts at once";
        if (l.shows) {
            promo->OnPromoPress();
            EXPECT_EQ(startUps, 1);
        }
        seconds(1.2);
        EXPECT_FALSE(promo->_isShowing);
        EXPECT_FALSE(promo->root->activeOwn());
        EXPECT_EQ(finished(), before + 1);
    }
}

TEST_F(UpdatePromoTest, ASecondPressWhileThePanelLeavesIsIgnored) {
    SaveManager::SetString(UpdatePromoManager::kDescriptorKey, "none");
    UpdatePromoManager::TryShowPromo();
    promo->OnPromoPress();
    frames(2);
    ASSERT_TRUE(promo->Exiting());
    promo->OnPromoPress();
    // Half a second is 32 frames, so this press comes 34 frames after the first one.
    seconds(0.5);
    promo->OnPromoPress();
    seconds(1.0);
    EXPECT_EQ(startUps, 1) << "the intro and the ambience start once";
    EXPECT_EQ(finished(), 1);
    promo->OnPromoPress();
    frames(2);
    EXPECT_EQ(startUps, 1) << "a press on the hidden panel does nothing";
}

}  // namespace
