// The costume screen on small costumes made in code: the rows and their rounding, stepping through
// costumes, the random spin, the glide that dresses the conductor as models pass him, the labels,
// the locked and try buttons, play, the reveal of a mission's costume, and the owned counter.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BuildOptions.h"
#include "core/ColourPalette.h"
#include "core/EventManager.h"
#include "core/LocMaster.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "progression/CostumeScreenView.h"
#include "tests/wardrobe/WardrobeFixture.h"
#include "wardrobe/CostumeCamera.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/CostumeScrollRect.h"

namespace {

// Drives the costume screen from the outside: costumes are made in code, the screen is built in a
// world, its button, scroll and play handlers are called directly, and its row indices, labels,
// models and worn items are read back. A test goes through Launch and then Open or Show, because
// Launch creates the screen and opening fills its rows. Index changes can be checked right after a
// press, while what the conductor wears in the preview follows the glide and needs Settle. The
// build options lookup outlives a single world, so TearDown clears it again.
class CostumeScreenTest : public test::WardrobeFixture {
  protected:
    // Default costume D (owned), A (owned), B and C (locked).
    void SetUp() override {
        // The tests rely on the item order Full gives: requiredItems 0 is the hat, 1 the prop and
        // 2 the outfit.
        d = Full(CostumeFlag::OFFICER, "d");
        a = Full(CostumeFlag::CHEF, "a");
        b = Full(CostumeFlag::MAESTRO, "b");
        c = Full(CostumeFlag::UNDIES, "c");
    }
    // The default costume is whatever d holds at this moment, so a test that wants another default
    // assigns d before the call. The default counts as owned without being listed in owned.
    void Launch(std::vector<CostumeRef> costumes, std::vector<CostumeRef> owned = {}, bool testMode = false) {
        Start(std::move(costumes), d, std::move(owned), testMode);
        auto& palette = world->create("Palette").add<ColourPalette>();
        // The two colours differ clearly in red (0.2 against 0.6) and green (0.5 against 0.6), so
        // a test can tell an active control from a greyed one by those channels.
        palette.DEFAULT_CORE_BUTTON_UI_COLOUR = {0.2f, 0.5f, 0.9f, 1.0f};
        palette.UNAVAILABLE_BUTTON_UI_COLOUR = {0.6f, 0.6f, 0.6f, 1.0f};
        auto version = std::make_shared<VersionOptions>();
        version->feature_testMode = testMode;
        Options().currentVersion = version;
        BuildOptions::SetActiveLookup([]() -> const BuildOptions* { return &Options(); });
        screen = &CostumeScreenView::Build(*world, "");
        // The reward runs inside the call, so the effect of a completed ad can be checked without
        // waiting a frame. adCompletes is read when the ad is asked for, so a test may still
        // change it after Launch.
        screen->stage.playRewardedAd = [this](std::function<void()> reward) {
            ++adsShown;
            if (adCompletes) reward();
        };
        frames(1);
    }
    // Passes 90 frames before returning. Tests that look at the first moments after opening call
    // Show themselves.
    void Open(const EquippableItem* item = nullptr) {
        screen->Show(item);
        Settle();
    }
    void TearDown() override { BuildOptions::SetActiveLookup(nullptr); }
    static BuildOptions& Options() {
        // A function static, so the pointer handed out by the lookup stays valid across tests;
        // Launch replaces its version each time.
        static BuildOptions options;
        return options;
    }
    // Longer than any glide.
    void Settle() { frames(90); }

    std::string Name() const { return screen->_costumeLabel->text(); }
    std::string SetLine() const { return screen->_setLabel->text(); }
    // Reads the object's own active flag, not that of its parents, and treats an empty handle as
    // not shown.
    bool Shown(const engine::Handle<engine::SceneObject>& h) const { return h && h->activeOwn(); }
    static std::string Loc(const CostumeRef& costume) { return LocMaster::GetText(costume->displayName); }
    // Needs an opened screen, since _lastItem is dereferenced without a check.
    ItemType LastType() const { return screen->_lastItem->type; }
    // The order here is hat, outfit, prop, which differs from the hat, prop, outfit order of
    // requiredItems.
    std::vector<int> Indices() const { return {screen->_hatIndex, screen->_bodyIndex, screen->_propIndex}; }

    CostumeRef d, a, b, c;
    CostumeScreen* screen = nullptr;
    int adsShown = 0;
    bool adCompletes = true;
};

TEST(CostumeScreenRounding, ScrollValueToIndexRoundsHalvesToEvenWithinTheRow) {
    struct Case {
        float value;
        int count;
        int index;
    };
    const Case cases[] = {
        {0.375f, 4, 2},  // 1.5 rounds to the even 2
        {0.125f, 4, 0},  // 0.5 rounds to the even 0
        {0.625f, 4, 2},  // 2.5 rounds to 2
        {0.78f, 4, 3},   // past the last entry, within the leeway
        {1.0f, 4, 3},    // far past it: the last entry
        {-0.3f, 4, 0},   // before the first
        {0.6f, 1, 0},    // a row of one
    };
    // The index is the value times the count, rounded and then held inside the row. 0.375, 0.125
    // and 0.625 are exact in binary, so times 4 they land exactly on a half. In the row of one,
    // 0.6 rounds to 1 and is pulled back to 0.
    for (const Case& k : cases)
        EXPECT_EQ(CostumeScreen::ScrollIndex(k.value, k.count), k.index) << k.value << " of " << k.count;
}

TEST_F(CostumeScreenTest, RowsFollowTheCostumesAndASharedItemStandsTwiceOpeningOnItsLastPlace) {
    // E shares A's hat.
    const CostumeRef e = Make(CostumeFlag::BABY, {a->requiredItems[0], Item(ItemType::IT_Prop, "e"),
                                                  Item(ItemType::IT_Outfit, "e")});
    Launch({d, a, b, e}, {a});
    // Worn before opening, because the opening position of a row is taken from what is worn.
    Wear(a->requiredItems[0]);
    Open();
    ASSERT_EQ(screen->_hatItems.size(), 4u);
    // The same item object fills both places; rows do not merge duplicates, and each of the four
    // places gets its own model.
    EXPECT_EQ(screen->_hatItems[1], screen->_hatItems[3]);
    EXPECT_EQ(screen->_hatIndex, 3);
    EXPECT_EQ(screen->_bodyIndex, 0);
    EXPECT_EQ(screen->_hatObjects.size(), 4u);
    // The owned counter counts the shared hat twice: D's three, A's three and A's hat again in E.
    EXPECT_EQ(screen->OwnedEntries(), 7);
    // Four costumes of three items each, with the shared hat counted in both costumes.
    EXPECT_EQ(screen->TotalEntries(), 12);
    EXPECT_EQ(screen->_collectedLabel->text(), "<sprite=13 tint=1> 7/12");
}

TEST_F(CostumeScreenTest, NextCostumeAlignsTheHatRowToTheFirstPlaceAndTheOthersToTheLast) {
    const CostumeRef e = Make(CostumeFlag::BABY, {a->requiredItems[0], Item(ItemType::IT_Prop, "e"),
                                                  Item(ItemType::IT_Outfit, "e")});
    // The hat row becomes D's hat, A's hat, A's hat, while the outfit and prop rows hold D, E, A.
    // The shared hat can therefore be aligned to place 1 or place 2.
    Launch({d, e, a}, {a, e});
    Open();
    // CostumeButton steps along the row of the last touched item, so the expected indices below
    // hold only if that is the outfit row after opening.
    ASSERT_EQ(LastType(), ItemType::IT_Outfit);
    screen->CostumeButton(1);  // the outfit row steps to E's outfit
    EXPECT_EQ(Indices(), (std::vector<int>{1, 1, 1}));
    screen->CostumeButton(1);  // on to A: its hat stands at 1 (shared with E) and at 2
    EXPECT_EQ(Indices(), (std::vector<int>{1, 2, 2}));
    Settle();
    EXPECT_EQ(screen->_equippedBody, a->requiredItems[2].get());
    // The name is A's although the hat row stands at the place that came from E, because the hat
    // there is A's own item.
    EXPECT_EQ(Name(), Loc(a));
}

TEST_F(CostumeScreenTest, StepsStopAtTheEndsAndThePreviousButtonAtTheFirstOnlyRefreshes) {
    Launch({d, a}, {a});
    Open();
    const std::vector<int> start = Indices();
    screen->CostumeButton(-1);
    EXPECT_EQ(Indices(), start);
    screen->CostumeButton(1);
    screen->CostumeButton(1);  // already at the last costume: refused
    EXPECT_EQ(Indices(), (std::vector<int>{1, 1, 1}));
    // Neither the refresh at the first costume nor the refused step may be taken for leaving a
    // tried item, which logs a line with this word.
    EXPECT_FALSE(log.contains(engine::LogLevel::Info, "Resetting"));
}

TEST_F(CostumeScreenTest, ArrowsGreyOutAtEitherEnd) {
    Launch({d, a}, {a});
    Open();
    const engine::Color off = ColourPalette::GetColour(ColourPalette::Palette::P_UNAVAILABLE_BUTTON_UI);
    // Compares red and green within a small tolerance.
    auto grey = [&](const engine::Handle<engine::ui::UiImage>& i) {
        return std::abs(i->color().r - off.r) < 1e-4f && std::abs(i->color().g - off.g) < 1e-4f;
    };
    EXPECT_TRUE(grey(screen->leftArrowVisual));
    EXPECT_FALSE(grey(screen->rightArrowVisual));
    // With two costumes one step leads from one end to the other. The arrows are checked without
    // Settle, so they must change with the press and not at the end of the glide.
    screen->CostumeButton(1);
    EXPECT_FALSE(grey(screen->leftArrowVisual));
    EXPECT_TRUE(grey(screen->rightArrowVisual));
}

TEST_F(CostumeScreenTest, RandomSpinPicksOwnedItemsAndAlwaysChangesARow) {
    Launch({d, a, b}, {a});
    Open();
    // Each row has two owned entries, which makes 8 combinations. A uniform draw that could repeat
    // the current one would do so in 1 of 8 spins, and would get through twelve spins unnoticed
    // about 20 % of the time.
    for (int spin = 0; spin < 12; ++spin) {
        const std::vector<int> before = Indices();
        screen->RandomizeCarousel();
        EXPECT_NE(Indices(), before) << "spin " << spin;
        for (int i : Indices()) EXPECT_LT(i, 2) << "B is locked";
        Settle();
    }
}

TEST_F(CostumeScreenTest, RandomSpinDoesNothingWhenARowOwnsNothing) {
    // Every costume's hats locked: F's items are all locked and D lacks a hat.
    const CostumeRef bare = Make(CostumeFlag::OFFICER, {Item(ItemType::IT_Prop, "p"), Item(ItemType::IT_Outfit, "o")});
    // Launch takes the default from d, so the costume without a hat has to replace it first. The
    // hat row then holds nothing but B's locked hat.
    d = bare;
    Launch({bare, b});
    Open();
    // Compared with the state before the spin instead of fixed numbers: outfit and prop have an
    // owned choice, yet they must stay put too when the hat row has none.
    const std::vector<int> before = Indices();
    screen->RandomizeCarousel();
    EXPECT_EQ(Indices(), before);
    // The refused spin must not leave a forced move behind.
    EXPECT_FALSE(screen->_forceButton);
}

// The glide dresses the conductor with the model in front of him: within 0.45 of the row's locator.
TEST_F(CostumeScreenTest, GlideWearsTheModelWithin0_45OfTheConductor) {
    struct Case {
        float offset;
        bool worn;
    };
    for (const Case k : {Case{0.0f, true}, Case{0.44f, true}, Case{-0.44f, true}, Case{0.46f, false}}) {
        // Launch builds a whole screen, so each case starts in a fresh world and with the default
        // worn again. The costumes from SetUp are reused.
        FreshWorld();
        Launch({d, a}, {a});
        Open();
        // Offsets are measured along x from this locator, so the models are placed relative to it.
        const float lx = screen->_costumeCam->idleBodyLocator->transform().position().x;
        // Every row's second model stands in front of him, the outfit's at the case's offset.
        for (auto* objects : {&screen->_hatObjects, &screen->_propObjects, &screen->_bodyObjects}) {
            (*objects)[0]->transform().setPosition(engine::Vec3(lx + 5.0f, 0.0f, 0.0f));
            (*objects)[1]->transform().setPosition(engine::Vec3(lx, 0.0f, 0.0f));
        }
        screen->_bodyObjects[1]->transform().setPosition(engine::Vec3(lx + k.offset, 0.0f, 0.0f));
        // Called directly, with no frame in between, so nothing moves the models from the
        // positions just set.
        screen->UpdateEquippedItemsForcedButton();
        // A row with nothing in front of him changes nothing at all.
        EXPECT_EQ(screen->_equippedBody == a->requiredItems[2].get(), k.worn) << k.offset;
        // The hat model is at offset 0 in every case. With the outfit at 0.46 the hat is still not
        // put on, so the three rows change together or not at all.
        EXPECT_EQ(screen->_equippedHat == a->requiredItems[0].get(), k.worn) << k.offset;
    }
}

TEST_F(CostumeScreenTest, DraggingARowSelectsByTheScrollValueAndTheReleaseSnaps) {
    Launch({d, a, b, c}, {a});
    Open();
    screen->OnScrollBegin();
    screen->_midScroll->setHorizontalPosition(0.375f);  // 1.5 of 4: the even 2
    frames(1);
    EXPECT_EQ(screen->_bodyIndex, 2);
    // The preview dresses him in a locked outfit as well; being locked affects the buttons, not
    // what is shown.
    EXPECT_EQ(screen->_equippedBody, b->requiredItems[2].get());
    screen->OnScrollRelease();
    // The release moves the row from 0.375 to the exact place of the chosen entry, 2 / 4 = 0.5.
    EXPECT_NEAR(screen->_midScroll->normalizedPosition().x, 0.5f, 1e-4f);
    Settle();
    // B's outfit is locked: the play button gives way to the locked one.
    EXPECT_FALSE(Shown(screen->_playButton));
    EXPECT_TRUE(Shown(screen->_lockedButton));
}

TEST_F(CostumeScreenTest, RowsIgnorePressesWhileAPhotoIsTaken) {
    Launch({d, a}, {a});
    Open();
    // The flag blocks both the single row button and the costume button.
    screen->forceStopChange = true;
    screen->TopButton(1, true, false);
    screen->CostumeButton(1);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 0, 0}));
    screen->forceStopChange = false;
    // Repeats the press refused above. That it now moves the hat row shows that the flag stopped
    // it and not the end of the row.
    screen->TopButton(1, true, false);
    EXPECT_EQ(screen->_hatIndex, 1);
}

TEST(CostumeScrollRectSections, EdgeThirdsOfTheWidthAreTheRowsLeftAndRight) {
    engine::World world;
    auto& o = world.create("Row");
    auto& row = o.add<CostumeScrollRect>();
    const float w = 1080.0f;  // the headless screen
    struct Case {
        float x;
        CostumeScrollRect::CSR_Section section;
    };
    // On 1080 pixels, 421.2 still counts as left, 540 as neither and 658.8 already as right. The
    // height is the same for all cases.
    for (const Case k : {Case{10.0f, CostumeScrollRect::CSR_Section::Left},
                         Case{0.39f * w, CostumeScrollRect::CSR_Section::Left},
                         Case{0.5f * w, CostumeScrollRect::CSR_Section::None},
                         Case{0.61f * w, CostumeScrollRect::CSR_Section::Right}})
        EXPECT_EQ(row.GetSelectedArea(engine::Vec2(k.x, 900.0f)), k.section) << k.x;
}

// ---- Labels -----------------------------------------------------------------------------------------

TEST_F(CostumeScreenTest, TheCountTellsHowManyOfTheCostumesItemsAreAvailable) {
    // No costume is listed as owned, so beside D only the hat unlocked below is available.
    Launch({d, a, b});
    // Only B's hat is owned and worn.
    b->requiredItems[0]->Unlock();
    Wear(b->requiredItems[0]);
    Open();
    EXPECT_EQ(Name(), Loc(d));
    EXPECT_EQ(SetLine(), "2/3");  // the default's outfit and prop beside B's hat
    // Steps two places at once, from B's hat back to D's. D's hat was owned all along, but it
    // enters the count only now that it is selected.
    screen->TopButton(-2, false, false);
    Settle();
    EXPECT_EQ(SetLine(), "3/3");
    screen->TopButton(2, false, false);
    Settle();
    // The hat was touched last, so the labels turn to B, of which one item is selected; outfit and
    // prop are still D's.
    EXPECT_EQ(Name(), Loc(b));
    EXPECT_EQ(SetLine(), "1/3");
}

TEST_F(CostumeScreenTest, ALockedItemOfAnUnfinishedMissionShowsQuestionMarksAndTheProgress) {
    Launch({d, a, b}, {a});
    ItemManagement::missionUnfinished = [](CostumeFlag f) { return f == CostumeFlag::MAESTRO; };
    // For the other costumes there is no progress text, so their line falls back to the usual
    // count.
    screen->stage.missionProgress = [](CostumeFlag f) -> std::optional<std::string> {
        if (f == CostumeFlag::MAESTRO) return std::string("2/5 songs");
        return std::nullopt;
    };
    Open();
    screen->CostumeButton(1);
    screen->CostumeButton(1);
    Settle();
    // The unfinished mission hides the name, and its progress text takes the place of the count.
    EXPECT_EQ(Name(), "???");
    EXPECT_EQ(SetLine(), "2/5 songs");
    // The other locked costume's items take the darkened material, the mission's the silhouette.
    screen->CostumeButton(-1);
    Settle();
    EXPECT_EQ(Name(), Loc(a));
}

TEST_F(CostumeScreenTest, LockedItemsOfAMissionCostumeTakeTheUnavailableMaterial) {
    Launch({d, a, b, c}, {a});
    ItemManagement::missionUnfinished = [](CostumeFlag f) { return f == CostumeFlag::MAESTRO; };
    // Give each item a model so materials can be swapped.
    for (const CostumeRef& k : {d, a, b, c})
        for (const ItemRef& i : k->requiredItems) const_cast<EquippableItem&>(*i).visualObject = "PreviewBox";
    // Registered before Open, since the models are made when the screen opens.
    world->registerTemplate("PreviewBox", [](engine::SceneObject& o) {
        engine::MeshBuilder mb;
        mb.box(engine::Vec3(1.0f));
        o.add<engine::MeshVisual>(mb.build(), engine::Material::create("Paint"));
    });
    Open();
    // Cuts the instance suffix off the material name so that it compares with the shared material.
    // Without the suffix, find returns npos and substr keeps the whole name. Inactive children are
    // searched too.
    auto materialOf = [](const engine::Handle<engine::SceneObject>& h) {
        const std::string name = h->findInChildren<engine::MeshVisual>(engine::Inactive::Include)->material()->name();
        return name.substr(0, name.find(" (Instance)"));
    };
    EXPECT_EQ(materialOf(screen->_hatObjects[1]), "Paint");  // owned
    // B belongs to the unfinished mission, C at the next place is merely locked, and the two must
    // not get the same material.
    EXPECT_EQ(materialOf(screen->_hatObjects[2]), screen->_unavailableMaterial->name());
    EXPECT_EQ(materialOf(screen->_hatObjects[3]), screen->_lockedMaterial->name());
}

TEST_F(CostumeScreenTest, SkillLinesShowPerSkillAndStayEmptyInTestMode) {
    for (bool testMode : {false, true}) {
        FreshWorld();
        // Replaces the plain A from SetUp before Launch, so that stepping to it puts on three
        // items with one skill.
        a = Full(CostumeFlag::CHEF, "a", CostumeSkillType::CST_COIN_CHANCE_MORE);
        Launch({d, a}, {a}, testMode);
        Open();
        screen->CostumeButton(1);
        Settle();
        ASSERT_TRUE(screen->skillText1);
        EXPECT_TRUE(screen->skillText1->object().activeOwn()) << testMode;
        // In test mode the label object stays active and just its text is empty, so both are
        // checked.
        EXPECT_EQ(screen->skillText1->text().empty(), testMode);
        // The three worn items share one skill, which leaves the second line unused.
        EXPECT_FALSE(screen->skillText2->object().activeOwn());
    }
}

// ---- Play, locked, try ----------------------------------------------------------------------------

TEST_F(CostumeScreenTest, ALockedSelectionSwapsPlayForLockedAndATryLendsIt) {
    Launch({d, a, b}, {a});
    Open();
    screen->TopButton(2, false, false);  // B's hat, locked
    Settle();
    EXPECT_FALSE(Shown(screen->_playButton));
    EXPECT_TRUE(Shown(screen->_lockedButton));
    EXPECT_FALSE(screen->_canScreenshot);
    const engine::Color off = ColourPalette::GetColour(ColourPalette::Palette::P_UNAVAILABLE_BUTTON_UI);
    EXPECT_NEAR(screen->cameraBackgroundImage->color().r, off.r, 1e-4f);
    screen->PlayButton();
    // What he really wears is separate from the preview: the locked hat is on the preview, but
    // ItemManagement must not have taken it.
    EXPECT_NE(ItemManagement::currentHat(), b->requiredItems[0].get()) << "play refuses a locked item";
    EXPECT_TRUE(screen->Showing());

    screen->TryCurrent();
    EXPECT_EQ(adsShown, 1);
    // The hat is worn although it is still not owned, which is enough to bring the play button
    // back.
    EXPECT_EQ(ItemManagement::currentHat(), b->requiredItems[0].get());
    EXPECT_TRUE(Shown(screen->_playButton));
    EXPECT_FALSE(Shown(screen->_lockedButton));
    EXPECT_TRUE(screen->_canScreenshot);
}

TEST_F(CostumeScreenTest, ATryWhoseAdNeverCompletesLendsNothing) {
    Launch({d, a, b}, {a});
    adCompletes = false;
    Open();
    screen->TopButton(2, false, false);
    screen->TryCurrent();
    Settle();
    // The ad was asked for once; the loan hangs on the reward callback, not on the request.
    EXPECT_EQ(adsShown, 1);
    EXPECT_NE(ItemManagement::currentHat(), b->requiredItems[0].get());
    EXPECT_TRUE(Shown(screen->_lockedButton));
}

TEST_F(CostumeScreenTest, LeavingATriedItemPutsTheDefaultBackOnHim) {
    Launch({d, a, b}, {a});
    Open();
    screen->TopButton(2, false, false);
    screen->TryCurrent();
    Settle();
    ASSERT_EQ(ItemManagement::currentHat(), b->requiredItems[0].get());
    screen->TopButton(-1, false, false);
    // The step goes to A's hat at place 1, yet the hat worn falls back to D's. The check comes
    // before any frame has run, so it sees the end of the loan itself.
    EXPECT_EQ(ItemManagement::currentHat(), d->requiredItems[0].get());
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Resetting hat rental."));
}

TEST_F(CostumeScreenTest, PlayWearsTheSelectionRaisesTheOutfitEventAndCloses) {
    struct Case {
        int steps;
    };
    // With 0 steps the default he already wears is played, and the event must still be raised
    // once.
    for (const Case k : {Case{0}, Case{1}}) {
        FreshWorld();
        Launch({d, a}, {a});
        int outfitEvents = 0;
        const auto token = EventManager::ChangeOutfitEvent.add(
            std::function<void(const std::any&)>([&outfitEvents](const std::any&) { ++outfitEvents; }));
        Open();
        for (int i = 0; i < k.steps; ++i) screen->CostumeButton(1);
        Settle();
        screen->PlayButton();
        // The event is static and the handler holds a reference to this iteration's counter, so it
        // has to be removed before the counter goes out of scope.
        EventManager::ChangeOutfitEvent.remove(token);
        EXPECT_EQ(outfitEvents, 1) << k.steps;
        EXPECT_EQ(ItemManagement::currentOutfit(), (k.steps ? a : d)->requiredItems[2].get());
        // Closing takes some frames, while the outfit and the event above are already settled when
        // PlayButton returns.
        Settle();
        EXPECT_FALSE(screen->Showing());
        EXPECT_TRUE(screen->_hatObjects.empty()) << "models live only while open";
    }
}

// ---- The reveal -------------------------------------------------------------------------------------

TEST_F(CostumeScreenTest, TheRevealNamesTheCostumeAfterItsSilhouetteAndSaysWhatIsMissing) {
    struct Case {
        int owned;
        bool footer;
    };
    for (const Case k : {Case{1, true}, Case{3, false}}) {
        FreshWorld();
        Launch({d, a, b}, {a});
        // Unlocks the hat first, then the prop and the outfit.
        for (int i = 0; i < k.owned; ++i) b->requiredItems[static_cast<size_t>(i)]->Unlock();
        // The unlock is announced while the screen is closed, and the next Show without an item
        // plays the reveal. Show is used here because the wait in Open would run past the
        // silhouette.
        screen->OnNewCostumeUnlock(CostumeFlag::MAESTRO);
        screen->Show(nullptr);
        frames(16);
        EXPECT_EQ(Name(), "???");
        EXPECT_EQ(Indices(), (std::vector<int>{2, 2, 2})) << "the carousel turns to the costume";
        frames(160);  // past the 2.3 s of the reveal
        EXPECT_EQ(Name(), Loc(b));
        EXPECT_EQ(SetLine(), std::to_string(k.owned) + "/3");
        // The footer appears while pieces are missing: with 1 of 3 owned it is filled, with 3 of 3
        // it is empty.
        EXPECT_EQ(screen->_costumeAchievementLabel->text(), k.footer ? LocMaster::GetText("COSTUME_REVEAL") : "");
        // Both flags must be down afterwards, or the reveal would still count as waiting or
        // running.
        EXPECT_FALSE(screen->_costumeSetUnlocker.isPending);
        EXPECT_FALSE(screen->_costumeSetUnlocker.isUnlocking);
    }
}

TEST_F(CostumeScreenTest, OpeningOnAWonItemSkipsAPendingRevealAndShowsTheNewLine) {
    Launch({d, a, b}, {a});
    screen->OnNewCostumeUnlock(CostumeFlag::MAESTRO);
    screen->Show(a->requiredItems[1].get());
    frames(2);
    // The item passed is A's prop, so the prop row opens on A at place 1.
    EXPECT_EQ(screen->_propIndex, 1);
    EXPECT_EQ(SetLine(), LocMaster::GetText("COSTUME_SUB_INFO_NEW"));
    // The item takes precedence, but the reveal is put off and not dropped.
    EXPECT_TRUE(screen->_costumeSetUnlocker.isPending);
    EXPECT_FALSE(screen->_costumeSetUnlocker.isUnlocking);
}

}  // namespace
