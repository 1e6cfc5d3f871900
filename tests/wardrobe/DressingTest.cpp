// Dressing a conductor model: which item visuals show, greyed and silhouetted items, the eye styles
// and their blinking, and the officer's whistle bonus.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/SceneObject.h"
#include "round/Conductor_Static.h"
#include "round/conductor/ConductorContent.h"
#include "round/conductor/SetBonus_Officer.h"
#include "traffic/content/RagdollTemplates.h"
#include "tests/support/RoundFixture.h"
#include "tests/support/ScriptedRandom.h"
#include "wardrobe/Conductor_Eyes.h"
#include "wardrobe/CostumeReference.h"
#include "wardrobe/CostumeSetter.h"
#include "wardrobe/ItemManagement.h"

namespace {

using engine::SceneObject;

// Makes a bare item without loading an asset. The tests hand out raw pointers from get(), so the
// returned reference has to stay alive for the whole test.
ItemRef Item(ItemType type, const char* id) {
    auto item = std::make_shared<EquippableItem>();
    item->type = type;
    item->uniqueID = id;
    item->assetPath = std::string("Test/") + id;
    return item;
}

// A model with hand-made references, so each case shows its rule alone.
class Dressing : public test::WorldFixture {
  protected:
    // Gives one item one more visual on the model; calling it again with the same item adds a
    // second. The tests make their visuals before the first call to Setter().
    SceneObject& Visual(const ItemRef& item, bool setOnly = false, bool offhand = false) {
        SceneObject& o = world->create(item->uniqueID, model);
        o.add<CostumeReference>(item, setOnly, offhand);
        engine::MeshBuilder b;
        b.box(engine::Vec3(1.0f));
        o.add<engine::MeshVisual>(b.build(), material);
        // Starts hidden, so a visual found active later was switched on by the setter.
        o.setActive(false);
        return o;
    }
    // Adds the setter on the first call and returns the same one afterwards. The silhouette
    // material is assigned before the world starts, and the world is started just once.
    CostumeSetter& Setter() {
        if (!setter) {
            setter = &model->add<CostumeSetter>();
            setter->overrideMaterial = silhouette;
            world->start();
        }
        return *setter;
    }
    // The base fixture is constructed before these members, so its world can already be used in
    // their initialisers.
    SceneObject* model = &world->create("Model");
    std::shared_ptr<engine::Material> material = engine::Material::create("Paint");
    std::shared_ptr<engine::Material> silhouette = engine::Material::create("Silhouette");
    CostumeSetter* setter = nullptr;
};

// The prop has two visuals for the main hand and two for the off hand, so "first of each hand" can
// be told from "first of all".
TEST_F(Dressing, OnlyTheFirstVisualOfEachHandShowsAndEveryOtherItemIsHidden) {
    const ItemRef prop = Item(ItemType::IT_Prop, "prop"), hat = Item(ItemType::IT_Hat, "hat");
    const ItemRef other = Item(ItemType::IT_Hat, "other");
    SceneObject& main1 = Visual(prop);
    SceneObject& main2 = Visual(prop);
    SceneObject& off1 = Visual(prop, false, true);
    SceneObject& off2 = Visual(prop, false, true);
    SceneObject& hatVisual = Visual(hat);
    SceneObject& otherVisual = Visual(other);
    // Switched on by hand, because a visual that was hidden already would not show that
    // SetEquipped hides it.
    otherVisual.setActive(true);
    Setter().SetEquipped({hat.get(), prop.get()}, false);
    EXPECT_TRUE(main1.activeOwn());
    EXPECT_FALSE(main2.activeOwn());
    EXPECT_TRUE(off1.activeOwn());
    EXPECT_FALSE(off2.activeOwn());
    EXPECT_TRUE(hatVisual.activeOwn());
    EXPECT_FALSE(otherVisual.activeOwn()) << "every call starts from all hidden";
    // The lookups ignore visibility: all four prop visuals are found although two are hidden, and
    // the single lookup gives the first one made.
    EXPECT_EQ(Setter().FindAllReferences(prop.get()).size(), 4u);
    EXPECT_EQ(Setter().FindReference(prop.get()), main1.get<CostumeReference>());
    const auto props = Setter().GetActiveProps();
    // One prop per hand is active; the worn hat does not count. The size is asserted first because
    // the next line indexes the list.
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[0], &main1.transform());
}

// If the second call saved the current materials again, it would store the silhouette as the
// original and the reset could no longer bring the paint back.
TEST_F(Dressing, ShowingASilhouetteTwiceKeepsTheOriginalsAndOneResetBringsThemBack) {
    const ItemRef hat = Item(ItemType::IT_Hat, "hat");
    SceneObject& v = Visual(hat);
    auto& ref = *v.get<CostumeReference>();
    Setter();
    ref.ShowSilhouette(silhouette);
    ref.ShowSilhouette(silhouette);
    EXPECT_EQ(v.get<engine::MeshVisual>()->material(), silhouette);
    EXPECT_TRUE(ref.IsSilhouetting());
    ref.ResetSilhouette();
    EXPECT_EQ(v.get<engine::MeshVisual>()->material(), material);
    EXPECT_FALSE(ref.IsSilhouetting());
    ref.ShowSilhouette(nullptr);
    EXPECT_EQ(v.get<engine::MeshVisual>()->material(), material) << "no silhouette material, no change";
}

// The same rules on the game's own model and wardrobe.
class GameDressing : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
    }
    // Equips the required items one by one, so the outfit is mixed until the last item is on. The
    // flag must belong to a known costume, since the result is dereferenced unchecked.
    static const Costume& Wear(CostumeFlag flag) {
        const Costume* c = ItemManagement::CostumeFromFlag(flag);
        for (const ItemRef& i : c->requiredItems) ItemManagement::EquipItem(i.get(), false, false);
        return *c;
    }
    Conductor_Static& c() const { return *mode().conductor; }
    // Counts visuals that belong to a complete set and are switched on themselves; empty handles
    // are skipped and the state of parent objects is not considered.
    int ShownSetOnly() const {
        int n = 0;
        for (const auto& h : c().costumeSetter->costumeReferences)
            if (h && h->setOnly() && h->object().activeOwn()) ++n;
        return n;
    }
};

TEST_F(GameDressing, SetOnlyVisualsWaitForTheWholeCostume) {
    const Costume& officer = Wear(CostumeFlag::OFFICER);
    EXPECT_GT(ShownSetOnly(), 0);
    const Costume* artist = ItemManagement::CostumeFromFlag(CostumeFlag::ARTIST);
    // Only the hat changes, so the officer's other items stay on and the outfit becomes a mix of
    // two costumes.
    for (const ItemRef& i : artist->requiredItems)
        if (i->type == ItemType::IT_Hat) ItemManagement::EquipItem(i.get(), false, false);
    // Checks the premise: the zero below means something only if no costume is complete.
    ASSERT_EQ(ItemManagement::GetCurrentCostumeFlag(), CostumeFlag::NONE);
    EXPECT_EQ(ShownSetOnly(), 0) << "a mixed outfit completes no set";
    // Putting back the one replaced item must complete the set again, which brings its set-only
    // visuals back.
    for (const ItemRef& i : officer.requiredItems) {
        if (i->type != ItemType::IT_Hat) continue;
        ItemManagement::EquipItem(i.get(), false, false);
        EXPECT_TRUE(c().costumeSetter->FindReference(i.get())->object().activeOwn());
    }
    EXPECT_GT(ShownSetOnly(), 0);
}

// The flag of SetEquipped selects the costume screen (true) or the round (false); the same hat is
// dressed three times to compare the two.
TEST_F(GameDressing, OnTheCostumeScreenALockedItemIsGreyUnlessWornOrUnlocked) {
    const Costume* chef = ItemManagement::CostumeFromFlag(CostumeFlag::CHEF);
    const EquippableItem* hat = nullptr;
    for (const ItemRef& i : chef->requiredItems)
        if (i->type == ItemType::IT_Hat) hat = i.get();
    // Stops the test if the hat is missing or already unlocked, as the grey check below would then
    // have no meaning.
    ASSERT_TRUE(hat && !hat->IsUnlocked());
    // Looks the renderer up afresh on each call and reads the value in effect for index 0, so it
    // can be used after every SetEquipped.
    auto desaturation = [&] {
        const auto* v = c().costumeSetter->FindReference(hat)->object().findInChildren<engine::MeshVisual>();
        return v->effectiveFloat(0, engine::prop::kDesaturation);
    };
    c().costumeSetter->SetEquipped({hat}, true);
    EXPECT_EQ(desaturation(), 1.0f);
    // The round call comes after the grey one on purpose: it must clear the value that the first
    // call left on the renderer.
    c().costumeSetter->SetEquipped({hat}, false);
    EXPECT_EQ(desaturation(), 0.0f) << "in the round nothing is grey";
    hat->Unlock();
    c().costumeSetter->SetEquipped({hat}, true);
    EXPECT_EQ(desaturation(), 0.0f);
}

TEST_F(GameDressing, AMissionHatIsASilhouetteWithoutEyesUntilWorn) {
    const Costume* zombie = ItemManagement::CostumeFromFlag(CostumeFlag::ZOMBIE);
    const EquippableItem* hat = nullptr;
    for (const ItemRef& i : zombie->requiredItems)
        if (i->type == ItemType::IT_Hat) hat = i.get();
    ASSERT_TRUE(hat && !hat->IsUnlocked());
    // Marks the zombie costume's mission as unfinished, and no other, which is what turns its
    // locked hat into a silhouette.
    ItemManagement::missionUnfinished = [](CostumeFlag f) { return f == CostumeFlag::ZOMBIE; };
    CostumeSetter& s = *c().costumeSetter;
    Conductor_Eyes& eyes = *s._conductorEyes;
    s.SetEquipped({hat}, true);
    // The hat is shown first and silhouetted second. The eyes go to EV_NONE in this step, so no
    // face appears beside the dark shape.
    s.UpdateSilhouette({hat});
    EXPECT_TRUE(s.FindReference(hat)->IsSilhouetting());
    EXPECT_EQ(eyes.variation(), EyeVariation::EV_NONE);
    ItemManagement::EquipItem(hat, false, false);
    // Nothing but the equipping has changed since the last call, so wearing the hat is what ends
    // the silhouette and gives the eyes the hat's own style.
    s.UpdateSilhouette({hat});
    EXPECT_FALSE(s.FindReference(hat)->IsSilhouetting()) << "a rental shows normally";
    EXPECT_EQ(eyes.variation(), hat->eyeVariation);
    // The hook is not part of the fixture and would still be set for tests that run later in the
    // same process.
    ItemManagement::missionUnfinished = nullptr;
}

TEST_F(GameDressing, TheOfficersWhistleSwellsWhilePointingAndShrinksBack) {
    auto* bonus = c().object().get<SetBonus_Officer>();
    ASSERT_TRUE(bonus && bonus->whistleTransform);
    const engine::Transform& whistle = bonus->whistleTransform->transform();
    Wear(CostumeFlag::OFFICER);
    // Six frames are about 0.09 s, so the swelling has to be quick. Repeating the tap checks that
    // pointing again while the whistle is still large keeps it large.
    for (int tap = 0; tap < 3; ++tap) {
        c().TriggerPoint(c().transform().position() + engine::Vec3(3, 0, 0), engine::Vec2(0.0f), false);
        frames(6);
        EXPECT_GT(whistle.localScale().x, 1.9f) << "double while pointing";
    }
    frames(26);  // 0.4 s after the last tap
    // With the 26 frames before, 66 frames have passed, a little over one second, which leaves
    // time for the shrinking to finish.
    frames(40);
    EXPECT_NEAR(whistle.localScale().x, 1.0f, 0.01f);
    Wear(CostumeFlag::ARTIST);
    frames(1);
    // An exact comparison, unlike the one above: without the officer's costume the whistle must
    // have precisely its normal scale.
    EXPECT_EQ(whistle.localScale().x, 1.0f);
}

TEST_F(GameDressing, TheRoundsConductorWearsEveryCostumesItemsRecognisably) {
    // His ragdoll and the costume screen's model carry them all too.
    for (const char* model : {RagdollTemplates::kConductor, ConductorContent::kCostumeScreenModel}) {
        // The templates themselves are searched, not instances of them, so FindReference has to
        // work on a model that was never spawned.
        const SceneObject* templ = world->findTemplate(model);
        ASSERT_NE(templ, nullptr) << model;
        CostumeSetter* setter = templ->get<CostumeSetter>();
        ASSERT_NE(setter, nullptr) << model;
        for (const CostumeRef& costume : ItemManagement::AvailableCostumes())
            for (const ItemRef& i : costume->requiredItems)
                EXPECT_NE(setter->FindReference(i.get()), nullptr) << model << " " << i->assetPath;
    }
    // All costumes are worn in turn by the same conductor, so leftovers of one outfit would meet
    // the next.
    for (const CostumeRef& costume : ItemManagement::AvailableCostumes()) {
        Wear(costume->costumeFlag);
        for (const ItemRef& i : costume->requiredItems) {
            CostumeReference* r = c().costumeSetter->FindReference(i.get());
            ASSERT_NE(r, nullptr) << i->assetPath << " has no visual on the conductor";
            if (i->type != ItemType::IT_Prop) {
                EXPECT_TRUE(r->object().activeOwn()) << i->assetPath;
            }
            // Hidden renderers are included because a prop, which is exempt from the visibility
            // check above, may be inactive here.
            const auto* v = r->object().findInChildren<engine::MeshVisual>(engine::Inactive::Include);
            ASSERT_NE(v, nullptr);
            const engine::Vec3 size = v->worldBounds().size();
            // Only the horizontal extents count, as height cannot be seen from above: 0.1 by 0.3
            // passes, while 0.2 by 0.2 fails however tall it is.
            EXPECT_GT(std::max(size.x, size.z), 0.25f) << i->assetPath << " is too small to see from above";
        }
    }
}

// Eyes on a bare model with hand-made sets.
class Eyes : public test::WorldFixture {
  protected:
    // The renderer gets no mesh or material, since these tests look only at its enabled flag.
    engine::Handle<engine::MeshVisual> Renderer(const char* name) {
        SceneObject& o = world->create(name, model);
        return o.add<engine::MeshVisual>();
    }
    // Fills the default and beauty sets and leaves the other styles unassigned. The sets and the
    // scripted random source are in place before the world starts, so the component never runs
    // without them.
    Conductor_Eyes& Make(bool sharedBeautyFirst = false) {
        auto& e = model->add<Conductor_Eyes>();
        e.eyesOpen = {Renderer("open")};
        e.eyesClosed = {Renderer("closed")};
        e.eyesBeautyOpen = {Renderer("beautyOpen"), Renderer("beautyOpen2")};
        // With the flag set, the closed set begins with the very renderer that the open set begins
        // with.
        e.eyesBeautyClosed = {sharedBeautyFirst ? e.eyesBeautyOpen.front() : Renderer("beautyClosed")};
        engine::Random::setShared(&rng);
        world->start();
        return e;
    }
    // The shared source points at a member of this fixture, so it is cleared before that member is
    // destroyed.
    ~Eyes() override { engine::Random::setShared(nullptr); }
    // True only if every renderer is enabled. An empty set gives false, so a set that was never
    // filled cannot pass as shown.
    static bool On(const Conductor_Eyes::RendererSet& s) {
        for (const auto& h : s)
            if (!h->enabled()) return false;
        return !s.empty();
    }
    // Not the opposite of On: a half-enabled set is neither on nor off, and an empty set counts as
    // off.
    static bool Off(const Conductor_Eyes::RendererSet& s) {
        for (const auto& h : s)
            if (h->enabled()) return false;
        return true;
    }
    SceneObject* model = &world->create("Model");
    engine::ScriptedRandom rng;
};

TEST_F(Eyes, TheyBlinkAfterTheFirstWaitAndThePauseScalesWithTheSpeed) {
    Conductor_Eyes& e = Make();
    // The scripted values are the random pauses; fixing them at 2 s makes the frame of the blink
    // predictable.
    rng.pushFloat(2.0f).pushFloat(2.0f);
    EXPECT_TRUE(On(e.eyesOpen));
    // At 64 frames a second 0.4 s is 25.6 frames, rounded up to 26, and 2 s is 128. After 153
    // frames the eyes are still open, and two more close them.
    frames(26 + 128 - 1);  // just short of 0.4 + 2 s
    EXPECT_TRUE(On(e.eyesOpen));
    frames(2);
    EXPECT_TRUE(On(e.eyesClosed));
    EXPECT_TRUE(Off(e.eyesOpen));
    frames(13);  // 0.2 s closed
    EXPECT_TRUE(On(e.eyesOpen));
    // The multiplier shortens only the random pause, from 128 to 64 frames; the fixed 0.4 s wait
    // stays as it is.
    e.UpdateEyesTarget(EyeVariation::EV_DEFAULT, 0.5f);
    rng.pushFloat(2.0f);
    frames(26 + 64 + 2);  // 0.4 + 0.5 x 2 s
    EXPECT_TRUE(On(e.eyesClosed));
    EXPECT_EQ(e.speedMultiplier(), 0.5f);
    e.UpdateEyesTarget(EyeVariation::EV_DEFAULT, -1.0f);
    EXPECT_EQ(e.speedMultiplier(), 0.5f) << "-1 keeps the speed";
}

TEST_F(Eyes, StylesReplaceEachOtherCompletelyAndNoneDrawsNothing) {
    Conductor_Eyes& e = Make();
    e.UpdateEyesTarget(EyeVariation::EV_BEAUTY, -1.0f);
    // The beauty style has two open renderers, so this fails if only the first of them is
    // switched.
    EXPECT_TRUE(On(e.eyesBeautyOpen));
    EXPECT_TRUE(Off(e.eyesOpen));
    e.UpdateEyesTarget(EyeVariation::EV_DEFAULT, -1.0f);
    EXPECT_TRUE(Off(e.eyesBeautyOpen)) << "no beauty renderer stays on";
    EXPECT_TRUE(Off(e.eyesBeautyClosed));
    e.UpdateEyesTarget(EyeVariation::EV_NONE, -1.0f);
    EXPECT_TRUE(Off(e.eyesOpen) && Off(e.eyesClosed));
    EXPECT_FALSE(e.blinking());
    // Make assigns no zombie sets. Coming from EV_NONE, the call must both show the default eyes
    // and start the blinking again.
    e.UpdateEyesTarget(EyeVariation::EV_ZOMBIE, -1.0f);
    EXPECT_TRUE(On(e.eyesOpen)) << "an unassigned style falls back to the default sets";
    EXPECT_TRUE(e.blinking());
}

// Open and closed would need the same renderer on and off at once, so the component treats such a
// style as having no blink.
TEST_F(Eyes, AStyleWhoseSetsShareTheirFirstRendererNeverBlinks) {
    Conductor_Eyes& e = Make(true);
    e.UpdateEyesTarget(EyeVariation::EV_BEAUTY, -1.0f);
    EXPECT_TRUE(On(e.eyesBeautyOpen));
    EXPECT_FALSE(e.blinking());
}

TEST_F(Eyes, AChangeWhileInactiveWaitsForTheNextActiveFrame) {
    Conductor_Eyes& e = Make();
    model->setActive(false);
    e.UpdateEyesTarget(EyeVariation::EV_BEAUTY, -1.0f);
    EXPECT_TRUE(e.queued());
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Eyes are inactive, queuing update."));
    // Frames that pass while the model is inactive must neither run nor drop the queued change.
    frames(3);
    EXPECT_TRUE(e.queued());
    model->setActive(true);
    // One active frame is enough to apply it. The log texts are compared as well, so rewording
    // them breaks this test.
    frames(1);
    EXPECT_FALSE(e.queued());
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Executing queued eye update to EV_BEAUTY"));
    EXPECT_TRUE(On(e.eyesBeautyOpen));
}

}  // namespace
