/*
 * Checks the town around the crossroad: which buildings, gardens and lamp arrangements a roll
 * shows, how the figures are dressed, where the light turns and how strongly the lamps glow. Some
 * tests wire a small scenery by hand, so that the rules can be counted on known names, and others
 * take the whole town from SceneryContent::Build. In both, the first frame makes the first roll
 * and later ones come from RollRandomEnvironment, so the lists have to be filled in before that
 * frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldFixture.h"
#include "traffic/content/SceneryContent.h"
#include "traffic/crossroad/CrossroadLayout.h"
#include "traffic/scenery/CivilianRandomizer.h"
#include "traffic/scenery/Crossroad_Visual.h"
#include "traffic/scenery/LampLights.h"
#include "traffic/scenery/NPC_ColourPool.h"
#include "traffic/scenery/RandomLightDirection.h"

namespace {

using engine::SceneObject;
using Node = Crossroad_Visual::Node;

class SceneryTest : public test::WorldFixture {
  protected:
    SceneryTest() { world->start(); }

    // A root under the visual with one child per name.
    Node corner(SceneObject& parent, const std::string& label, std::initializer_list<const char*> names) {
        auto& root = world->create(label, &parent);
        for (const char* n : names) world->create(n, &root);
        return Node(root);
    }
    // Reads each child's own switch and not whether it is visible in the scene, so the result does
    // not depend on the state of the root or of anything above it.
    static std::vector<std::string> shown(const Node& root) {
        std::vector<std::string> out;
        for (SceneObject* c : root->children())
            if (c->activeOwn()) out.push_back(c->name());
        return out;
    }
};

TEST_F(SceneryTest, EveryRollShowsOneBuildingPerCornerWithoutRepeatsAndGardensInstead) {
    auto& o = world->create("Scenery");
    auto& v = o.add<Crossroad_Visual>();
    // "Shop" stands on three corners; the south-east corner has only a name the north-west may take.
    v.northWestBuildingRoot = corner(o, "NW", {"Shop", "Flats"});
    v.northEastBuildingRoot = corner(o, "NE", {"Shop", "Tower"});
    v.southWestBuildingRoot = corner(o, "SW", {"Shop", "Cafe"});
    v.southEastBuildingRoot = corner(o, "SE", {"Flats"});
    v.northWestGardenRoot = corner(o, "NWg", {"Park"});
    v.northEastGardenRoot = corner(o, "NEg", {"Park", "Pond"});
    v.southWestGardenRoot = corner(o, "SWg", {"Lawn"});
    v.southEastGardenRoot = corner(o, "SEg", {"Pond"});
    v.lampostConfigs = {corner(o, "LampsA", {}), corner(o, "LampsB", {})};
    frames(1);
    // Both arrays list the corners in the same order, so one index means the same corner in each.
    const Node buildings[] = {v.northEastBuildingRoot, v.northWestBuildingRoot, v.southEastBuildingRoot,
                              v.southWestBuildingRoot};
    const Node gardens[] = {v.northEastGardenRoot, v.northWestGardenRoot, v.southEastGardenRoot,
                            v.southWestGardenRoot};
    int threeGardens = 0, emptySouthEast = 0;
    const int rolls = 2000;
    for (int roll = 0; roll < rolls; ++roll) {
        // Round 0 looks at the roll made by the first frame.
        if (roll) v.RollRandomEnvironment();
        // A multiset keeps repeats that a set would swallow. Only buildings go in, so two corners
        // may both show a garden called "Park".
        std::multiset<std::string> names;
        int gardenCorners = 0;
        for (int c = 0; c < 4; ++c) {
            const auto b = shown(buildings[c]);
            const auto g = shown(gardens[c]);
            ASSERT_LE(b.size(), 1u);
            ASSERT_LE(g.size(), 1u);
            ASSERT_FALSE(b.size() == 1 && g.size() == 1) << "never a building and a garden together";
            // The south-east is let off because its one name, "Flats", may already stand in the
            // north-west. Each of the others has to show something.
            if (buildings[c] != v.southEastBuildingRoot) {
                ASSERT_EQ(b.size() + g.size(), 1u);
            }
            for (const auto& n : b) names.insert(n);
            gardenCorners += !g.empty();
        }
        for (const auto& n : names) ASSERT_EQ(names.count(n), 1u) << n << " twice";
        ASSERT_NE(v.lampostConfigs[0]->activeOwn(), v.lampostConfigs[1]->activeOwn()) << "one arrangement";
        ASSERT_TRUE(gardenCorners == 2 || gardenCorners == 3);
        threeGardens += gardenCorners == 3;
        emptySouthEast += shown(v.southEastBuildingRoot).empty() && shown(v.southEastGardenRoot).empty();
    }
    // With a chance of 0.2 over 2000 rolls the share strays by about 0.009, so 0.05 leaves more
    // than five times that and chance alone hardly ever fails it.
    EXPECT_NEAR(threeGardens / double(rolls), 0.2, 0.05) << "about one game in five";
    EXPECT_GT(emptySouthEast, 0) << "with its only name taken, a corner shows nothing";
}

TEST_F(SceneryTest, EmptyCornersShowNothingAndNothingFails) {
    auto& o = world->create("Scenery");
    auto& v = o.add<Crossroad_Visual>();
    v.RollRandomEnvironment();  // before the lists exist: nothing
    frames(1);
    EXPECT_TRUE(v.everyObject.empty());
    // After the first frame the lists exist but are empty, which is a different case from the call
    // above; it too only has to return.
    v.RollRandomEnvironment();
}

TEST_F(SceneryTest, AFigureWearsItsPoolsColoursAndWhiteWhereAPoolHasNone) {
    // The skin is the same in every pool and the other parts stay empty, so the colour of the top
    // alone shows which pool was used.
    auto pool = [](std::vector<engine::Color> top) {
        auto p = std::make_shared<NPC_ColourPool>();
        p->Top = std::move(top);
        p->Skin = {{0.5f, 0.4f, 0.3f, 1}};
        return p;
    };
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    int females = 0;
    for (int i = 0; i < 40; ++i) {
        auto& root = world->create("Civilian");
        // Kept off while its handles and pools are filled in. Switching it on makes the figure
        // choose and dress itself at once: the checks follow with no frame in between, so the
        // wiring must be complete by then.
        root.setActive(false);
        auto& r = root.add<CivilianRandomizer>();
        // Makes one body with a head under it and fills the given handles by reference, so the
        // same steps serve both the male and the female set.
        auto part = [&](const char* name, engine::Handle<SceneObject>& obj, engine::Handle<engine::MeshVisual>& head,
                        engine::Handle<engine::MeshVisual>& body) {
            auto& v = world->create(name, &root);
            obj = v;
            body = v.add<engine::MeshVisual>();
            head = world->create("Head", &v).add<engine::MeshVisual>();
        };
        part("Male", r.male_rootTransform, r.male_headRenderer, r.male_bodyRenderer);
        part("Female", r.female_rootTransform, r.female_headRenderer, r.female_bodyRenderer);
        // The shared pool has no tops, so red can only come from the male pool and blue from the
        // female one.
        r.base_colourPool = pool({});
        r.male_colourPool = pool({red});
        r.female_colourPool = pool({blue});
        root.setActive(true);
        const bool female = r._gender == CivilianRandomizer::NPC_Gender::Female;
        females += female;
        EXPECT_EQ(r.female_rootTransform->activeOwn(), female);
        EXPECT_EQ(r.male_rootTransform->activeOwn(), !female);
        const engine::MeshVisual& body = *r._bodyRenderer;
        const engine::MeshVisual& head = *r._headRenderer;
        EXPECT_EQ(body.effectiveColor(0), female ? blue : red) << "top";
        EXPECT_EQ(body.effectiveColor(1), (engine::Color{0.5f, 0.4f, 0.3f, 1})) << "skin on the body";
        EXPECT_EQ(head.effectiveColor(0), (engine::Color{0.5f, 0.4f, 0.3f, 1})) << "skin on the head";
        EXPECT_EQ(head.effectiveColor(1), (engine::Color{1, 1, 1, 1})) << "no hair colours: white";
        // The slots differ between the two bodies: the bottom is slot 3 on the female and slot 2
        // on the male. No pool here has a colour for it, so it falls back to white.
        EXPECT_EQ(body.effectiveColor(female ? 3 : 2), (engine::Color{1, 1, 1, 1})) << "bottom";
    }
    // Wide bounds on 40 random picks. With even chances, a count outside them comes up less than
    // twice in a million runs.
    EXPECT_GT(females, 5);
    EXPECT_LT(females, 35);
    NPC_ColourPool empty;
    // Even a wholly empty pool asked for part value 9 answers with one colour and not an empty
    // list, so a caller has something to pick from.
    EXPECT_EQ(empty.GetColorPaletteForPart(static_cast<NPC_ColourPool::NPC_Part>(9)).size(), 1u);
}

TEST_F(SceneryTest, TheLightTurnsToATargetOfTheSceneryOrElseItsOwn) {
    auto& target = world->create("Target");
    target.transform().setPosition(engine::Vec3(0, 0, 10));
    auto& light = world->create("Light");
    auto& dir = light.add<RandomLightDirection>();
    // The light stands at the origin and this target 10 m along z, so facing it means a forward of
    // (0, 0, 1).
    dir._directions = {engine::Handle<SceneObject>(target)};
    frames(1);
    EXPECT_NEAR(light.transform().forward().z, 1.0f, 1e-4f) << "without scenery, its own target";
    auto& other = world->create("SceneryTarget");
    other.transform().setPosition(engine::Vec3(10, 0, 0));
    world->create("Scenery").add<Crossroad_Visual>().lightingTransform = {engine::Handle<SceneObject>(other)};
    auto& light2 = world->create("Light2");
    // This light has the same target of its own as the first, along z. It must face x all the
    // same, so only the scenery's list can have turned it.
    light2.add<RandomLightDirection>()._directions = {engine::Handle<SceneObject>(target)};
    frames(1);
    EXPECT_NEAR(light2.transform().forward().x, 1.0f, 1e-4f) << "the scenery's targets win";
}

// Needs no world, since Strength works from the ray's direction alone.
TEST(LampLights, GlowComesUpAsTheSunGoesDown) {
    struct Case {
        float rayY, strength;
    };
    // The strength rises in a straight line from 0 at a ray y of -0.35 to 1 at 0: for -0.175 it is
    // 1 - 0.175 / 0.35 = 0.5. Steeper rays stay at 0 and upward ones at 1.
    for (Case c : {Case{-0.9f, 0}, Case{-0.35f, 0}, Case{-0.175f, 0.5f}, Case{0, 1}, Case{0.8f, 1}})
        EXPECT_FLOAT_EQ(LampLights::Strength(engine::Vec3(0, c.rayY, 0.3f)), c.strength) << c.rayY;
}

TEST_F(SceneryTest, TheTownIsBuiltOnceAndHoldsNothingThatRunsEveryFrame) {
    Crossroad_Visual& v = SceneryContent::Build(*world, CrossroadLayout(), 0.0f);
    frames(1);
    // Four corners with 5 + 3 choices each make 32 entries, of which the loop below must find just
    // four switched on.
    EXPECT_EQ(v.everyObject.size(), 4u * (5 + 3));
    EXPECT_EQ(v.lampostConfigs.size(), 2u);
    int shownBuildings = 0;
    for (const Node& n : v.everyObject) shownBuildings += n->activeOwn();
    EXPECT_EQ(shownBuildings, 4) << "a building or a garden on every corner";
    // The fixture's log must stay empty of errors and warnings while the town is built and first
    // rolled.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

}  // namespace

namespace {

TEST_F(SceneryTest, TheTownNeitherCastsNorReceivesShadowsAndItsLightTargetsStandLevelWithTheCentre) {
    // Not zero, so light targets that simply moved up with the town would stand at 0.02 and miss
    // the level checked below.
    const float ground = 0.02f;
    Crossroad_Visual& v = SceneryContent::Build(*world, CrossroadLayout(), ground);
    frames(1);
    int meshes = 0;
    // Takes in the inactive objects, since a building hidden now may be shown by a later roll.
    for (engine::MeshVisual* m : v.object().findAllInChildren<engine::MeshVisual>(engine::Inactive::Include)) {
        ++meshes;
        EXPECT_FALSE(m->castShadows()) << m->object().name();
        EXPECT_FALSE(m->receiveShadows()) << m->object().name();
    }
    // Keeps the loop above from passing on an empty or nearly empty town.
    EXPECT_GT(meshes, 40);
    ASSERT_EQ(v.GetLightingTransforms().size(), 3u);
    for (const Node& t : v.GetLightingTransforms()) {
        EXPECT_NEAR(t->transform().position().y, 0.0f, 1e-5f);
        // Far from the centre as well as level with it, so that each gives a clear sideways
        // direction.
        EXPECT_GT(glm::length(t->transform().position()), 10.0f);
    }
}

}  // namespace
