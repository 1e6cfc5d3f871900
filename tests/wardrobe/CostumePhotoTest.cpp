// The costume photo: its combination numbers, and the run from the camera button through the capture
// and the share back to the costume screen, with what a missing capture or a refused share does.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <vector>

#include "core/EventManager.h"
#include "core/Transitionable2DUI.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/platform/ScriptedShare.h"
#include "engine/platform/Share.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "tests/wardrobe/WardrobeFixture.h"
#include "wardrobe/CostumePhoto.h"
#include "wardrobe/PolaroidImage.h"

using engine::Vec2;
using engine::Vec3;
using State = CostumePhoto::ScreenshotState;

namespace {

ItemRef MakeItem(ItemType type, const std::string& id) {
    auto item = std::make_shared<EquippableItem>();
    item->type = type;
    item->uniqueID = id;
    return item;
}

// The order hat, prop, outfit matters: ThreeCostumes picks the items by index 0, 1 and 2, and it
// sets their places in the list. The three items share one id and differ in type.
CostumeRef MakeCostume(CostumeFlag flag, const std::string& id) {
    auto c = std::make_shared<Costume>();
    c->costumeFlag = flag;
    c->displayName = "COSTUME_" + id;
    c->requiredItems = {MakeItem(ItemType::IT_Hat, id), MakeItem(ItemType::IT_Prop, id), MakeItem(ItemType::IT_Outfit, id)};
    return c;
}

// Three costumes of a hat, a prop and an outfit each: list positions a 1-3, b 4-6, c 7-9.
struct ThreeCostumes {
    CostumeRef a = MakeCostume(CostumeFlag::OFFICER, "a");
    CostumeRef b = MakeCostume(CostumeFlag::MAESTRO, "b");
    CostumeRef c = MakeCostume(CostumeFlag::CHICKEN, "c");
    static const EquippableItem* Hat(const CostumeRef& k) { return k->requiredItems[0].get(); }
    static const EquippableItem* Prop(const CostumeRef& k) { return k->requiredItems[1].get(); }
    static const EquippableItem* Outfit(const CostumeRef& k) { return k->requiredItems[2].get(); }
    // Laid end to end the hats stand at places 1, 4 and 7, the props at 2, 5 and 8, and the
    // outfits at 3, 6 and 9. The numbers expected below all follow from these places, counted from
    // 1.
    std::vector<ItemRef> List() const {
        std::vector<ItemRef> out;
        for (const CostumeRef& k : {a, b, c})
            for (const ItemRef& i : k->requiredItems) out.push_back(i);
        return out;
    }
};

// A combination's value is the sum of the squares of its items' places: hat 1, outfit 3 and prop 2
// give 1 + 9 + 4 = 14. The table holds that sum for each hat, outfit and prop, with the prop
// changing fastest and the hat slowest. The photo's number is the place, from 1, of the first cell
// with that sum, and 0 if there is none. Different combinations can have equal sums and then share
// a number.
TEST(CostumePhotoNumber, EachCombinationHasTheNumberOfTheFirstCellWithItsValue) {
    const ThreeCostumes k;
    const auto list = k.List();
    const ItemRef stray = MakeItem(ItemType::IT_Hat, "stray");
    struct Case {
        const char* what;
        const EquippableItem *hat, *outfit, *prop;
        int value;
        const char* caption;
    };
    // The order is hat, outfit, prop, unlike the list's hat, prop, outfit. For 122 the first match
    // is hat 4, outfit 9, prop 5: 9 cells for the first hat, 6 for the second hat's first two
    // outfits, then the second prop, so cell 17. The stray hat leaves 9 + 4 = 13, under the
    // smallest cell of 14.
    const Case cases[] = {
        {"the first cell", ThreeCostumes::Hat(k.a), ThreeCostumes::Outfit(k.a), ThreeCostumes::Prop(k.a), 1 + 9 + 4, "No. 0001"},
        {"hat 4, outfit 6, prop 5", ThreeCostumes::Hat(k.b), ThreeCostumes::Outfit(k.b), ThreeCostumes::Prop(k.b), 16 + 36 + 25, "No. 0014"},
        {"the last cell", ThreeCostumes::Hat(k.c), ThreeCostumes::Outfit(k.c), ThreeCostumes::Prop(k.c), 49 + 81 + 64, "No. 0027"},
        {"49+9+4 collides with 1+36+25, which comes first", ThreeCostumes::Hat(k.c), ThreeCostumes::Outfit(k.a), ThreeCostumes::Prop(k.a), 62, "No. 0005"},
        {"49+9+64 collides with 16+81+25", ThreeCostumes::Hat(k.c), ThreeCostumes::Outfit(k.a), ThreeCostumes::Prop(k.c), 122, "No. 0017"},
        {"an item off the list adds nothing and the sum is in no cell", stray.get(), ThreeCostumes::Outfit(k.a), ThreeCostumes::Prop(k.a), 13, "No. 0000"},
        {"nothing worn", nullptr, nullptr, nullptr, 0, "No. 0000"},
    };
    // 3 hats x 3 outfits x 3 props make 27 cells.
    const std::vector<int> table = CostumePhoto::CreateBitwiseArray(list);
    ASSERT_EQ(table.size(), 27u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int value = CostumePhoto::GetComboBitwise(list, c.hat, c.outfit, c.prop);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(CostumePhoto::Caption(CostumePhoto::GetBitwiseIndex(table, value)), c.caption);
    }
}

TEST(CostumePhotoNumber, AnItemListedTwiceCountsBothPlacesAndTheFirstOfItsCellsWins) {
    const CostumeRef a = MakeCostume(CostumeFlag::OFFICER, "a");
    const ItemRef dProp = MakeItem(ItemType::IT_Prop, "d");
    const ItemRef dOutfit = MakeItem(ItemType::IT_Outfit, "d");
    // A second costume that shares a's hat: the hat stands at places 1 and 4.
    const std::vector<ItemRef> list = {a->requiredItems[0], a->requiredItems[1], a->requiredItems[2],
                                       a->requiredItems[0], dProp, dOutfit};
    const EquippableItem* hat = a->requiredItems[0].get();
    // The hat counts with both its places, 1 and 16, so the worn sum is 30.
    EXPECT_EQ(CostumePhoto::GetComboBitwise(list, hat, a->requiredItems[2].get(), a->requiredItems[1].get()),
              1 + 16 + 9 + 4);
    const std::vector<int> table = CostumePhoto::CreateBitwiseArray(list);
    ASSERT_EQ(table.size(), 8u) << "two hat entries, two outfits, two props";
    // Each of the hat's two entries adds 17, the sum of both its squares, so the second four cells
    // repeat the first four: 30, 51, 57, 78.
    EXPECT_TRUE(std::equal(table.begin(), table.begin() + 4, table.begin() + 4)) << "the hat's cells twice";
    // The hat's 17 with outfit 6 and prop 5 makes 17 + 36 + 25 = 78. It stands in cells 4 and 8,
    // and the first one gives the number.
    const int value = CostumePhoto::GetComboBitwise(list, hat, dOutfit.get(), dProp.get());
    EXPECT_EQ(CostumePhoto::GetBitwiseIndex(table, value), 4);
}

TEST(CostumePhotoNumber, TheCaptionHasAtLeastFourDigits) {
    // Four digits are a minimum filled up with zeros, not a limit: 12345 is written whole.
    const std::pair<int, const char*> cases[] = {{0, "No. 0000"}, {7, "No. 0007"}, {9999, "No. 9999"}, {12345, "No. 12345"}};
    for (const auto& [n, caption] : cases) EXPECT_EQ(CostumePhoto::Caption(n), caption);
}

// The costume screen's parts the photo works on, in a headless scene.
class CostumePhotoRun : public test::WardrobeFixture {
  protected:
    // Builds by hand the objects the photo moves, hides or films, and puts recorders in place of
    // the screen's own functions. The starting values, such as the picture's offset of 100, the
    // model's place and the visible halves, are what the run test later expects to find again.
    void SetUp() override {
        Start({k.a, k.b, k.c}, k.a, {k.a, k.b, k.c});
        auto& canvasObj = world->create("Canvas");
        auto& canvas = canvasObj.add<engine::ui::UiCanvas>();
        canvas.setReferenceResolution(Vec2(1080.0f, 1920.0f));
        auto& top = Half(canvasObj, "Top", 1.0f);
        auto& bottom = Half(canvasObj, "Bottom", 0.0f);
        auto& picture = world->create("CostumePicture", &canvasObj);
        auto& rect = picture.add<engine::ui::UiRect>();
        rect.place(Vec2(0.5f), Vec2(0.0f, 100.0f), Vec2(700.0f, 700.0f));
        polaroid = PolaroidImage::Build(*world, picture);

        auto& camObj = world->create("CostumeCamera");
        auto& cam = camObj.add<engine::Camera>();

        auto& model = world->create("ConductorModel");
        model.transform().setLocalPose(kModelAt, engine::math::euler(Vec3(0.0f, 180.0f, 0.0f)));
        auto& animator = model.add<engine::Animator>();
        animator.setController(Controller());

        auto& p = world->create("Photo").add<CostumePhoto>();
        p.topHalf_TransitionableUI = top;
        p.botHalf_TransitionableUI = bottom;
        p.polaroidImage = *polaroid;
        p._costumeCamera = cam;
        p._conductor = model;
        p._costumeConductorAnimator = animator;
        p.renderTextureRootTransform = rect;
        // The host functions are the photo's way back to the costume screen. Here they note their
        // arguments, so the tests can check what was asked for and in which order.
        p.host.ToggleItemVisibility = [this](bool on) { itemsShown.push_back(on); };
        p.host.LerpItems = [this](float dt) { lerps.push_back(dt); };
        // The order is hat, outfit, prop, as the combination number takes them. Costume b stands
        // at 4, 6 and 5, which is cell 14 and the caption checked after the runs.
        p.host.Equipped = [this] {
            return std::array<const EquippableItem*, 3>{ThreeCostumes::Hat(k.b), ThreeCostumes::Outfit(k.b), ThreeCostumes::Prop(k.b)};
        };
        p.host.TriggerFlash = [this](float s) { flashes.push_back(s); };
        photo = p;
        EventManager::TakePolaroidEvent.add([this](const std::any&) { ++photoEvents; });
        // Lets the new components start before a test presses the camera button.
        frames(2);
    }

    Transitionable2DUI& Half(engine::SceneObject& canvas, const char* name, float y) {
        auto& o = world->create(name, &canvas);
        o.add<engine::ui::UiRect>().place(Vec2(0.5f, y), Vec2(0.0f), Vec2(1080.0f, 300.0f));
        auto& t = o.add<Transitionable2DUI>();
        // Starts on screen, so that the photo has something to slide away and bring back.
        t._uiVisible = true;
        return t;
    }

    // Holds a state for both poses the photo may choose, so either choice finds its target. All
    // three states share one clip of a second, as the motion itself isn't looked at.
    static std::shared_ptr<const engine::AnimatorController> Controller() {
        auto c = std::make_shared<engine::AnimatorController>();
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->length = 1.0f;
        c->entry = "idle";
        c->states = {{"idle", clip, ""},
                     {"Armature_Conduct_pose0", clip, "Armature_Conduct_pose0"},
                     {"Armature_Conduct_pose1", clip, "Armature_Conduct_pose1"}};
        return c;
    }

    // Relies on the fixture having a ScriptedShare installed: with another service the cast to a
    // reference throws std::bad_cast.
    engine::ScriptedShare& share() { return dynamic_cast<engine::ScriptedShare&>(engine::Share::service()); }

    // Runs frames until the photo is over (or 10 s), noting every state it was seen in.
    std::vector<State> RunPhoto() {
        std::vector<State> seen;
        // The seen.empty() lets the first pass through even when no photo is under way, so that
        // seen has an entry when back() is read below. The limit of 640 frames keeps a photo that
        // waits forever from hanging the test.
        for (int i = 0; i < 640 && (seen.empty() || photo->screenshotState != State::SS_NONE); ++i) {
            // Looks once a frame and notes changes alone, so a state that comes and goes within
            // one frame isn't in the list.
            if (seen.empty() || seen.back() != photo->screenshotState) seen.push_back(photo->screenshotState);
            frames(1);
        }
        // The loop ends as soon as the state is SS_NONE, before it can be noted, so the last state
        // is added here.
        if (seen.back() != photo->screenshotState) seen.push_back(photo->screenshotState);
        return seen;
    }

    // Puts all four corners on one point, which leaves the capture an area of 0 by 0.
    void CollapseCorners() {
        polaroid->cornerNE = polaroid->cornerNW;
        polaroid->cornerSW = polaroid->cornerNW;
        polaroid->cornerSE = polaroid->cornerNW;
    }

    // Away from the origin, so that putting the model back at zero would be noticed.
    static inline const Vec3 kModelAt{0.2f, 0.0f, -0.1f};
    ThreeCostumes k;
    engine::Handle<CostumePhoto> photo;
    engine::Handle<PolaroidImage> polaroid;
    std::vector<bool> itemsShown;
    std::vector<float> lerps;
    std::vector<float> flashes;
    int photoEvents = 0;
};

TEST_F(CostumePhotoRun, APhotoGoesThroughItsStatesSharesTheFrameAndComesBackWhateverTheShareSays) {
    const engine::ShareResult results[] = {engine::ShareResult::Completed, engine::ShareResult::Cancelled,
                                           engine::ShareResult::Failed};
    int run = 0;
    // The three photos are taken in one scene, one after another, so each must leave it fit for
    // the next. Requests and events add up over the runs, while itemsShown is cleared to make its
    // first entry belong to the current run.
    for (engine::ShareResult result : results) {
        SCOPED_TRACE(static_cast<int>(result));
        share().setResult(result);
        itemsShown.clear();
        photo->TriggerScreenshot();
        EXPECT_TRUE(photo->IsScreenshotting());
        EXPECT_TRUE(photo->forceStopChange);
        const std::vector<State> seen = RunPhoto();
        // The exit begins before the wait for the share: the capture is done by then, and SS_NONE
        // comes with the share's answer.
        const std::vector<State> expected = {State::SS_TRANSITIONING, State::SS_ANIMATING, State::SS_POLAROID,
                                             State::SS_IDLEFALL,      State::SS_CAPTURING, State::SS_EXITING,
                                             State::SS_SHARING,       State::SS_NONE};
        EXPECT_EQ(seen, expected);
        ++run;
        EXPECT_EQ(photoEvents, run);
        ASSERT_EQ(share().requests().size(), static_cast<size_t>(run));
        const auto& req = share().requests().back();
        EXPECT_EQ(req.fileName, "Zorvik.jpeg");
        EXPECT_EQ(req.mime, "image/jpeg");
        EXPECT_EQ(req.width, photo->screenShot.width());
        EXPECT_EQ(req.height, photo->screenShot.height());
        EXPECT_GT(req.width, 600) << "the framed picture, not a sliver";
        EXPECT_LT(req.width, 1080) << "the frame, not the whole screen";
        EXPECT_GT(req.height, req.width) << "the caption's edge makes it taller";

        EXPECT_FALSE(photo->IsScreenshotting());
        EXPECT_FALSE(photo->forceStopChange);
        EXPECT_FALSE(polaroid->Shown());
        ASSERT_FALSE(itemsShown.empty());
        EXPECT_FALSE(itemsShown.front());
        EXPECT_TRUE(itemsShown.back()) << "the item models come back";
        // The last lerp gets a step of 100 in place of a frame's 1/64.
        EXPECT_EQ(lerps.back(), 100.0f);
        const engine::Transform& t = photo->_conductor->transform();
        EXPECT_NEAR(glm::distance(t.localPosition(), kModelAt), 0.0f, 1e-5f) << "back on his place";
        // The model is left at a turn of 155 degrees, not at the 180 it was built with, so just
        // its place is restored to the starting value.
        EXPECT_NEAR(engine::math::eulerAngles(t.localRotation()).y, 155.0f, 1e-3f);
        EXPECT_TRUE(photo->_costumeCamera->object().activeOwn());
        EXPECT_EQ(photo->renderTextureRootTransform->anchoredPos(), Vec2(0.0f, 100.0f));
        EXPECT_EQ(photo->renderTextureRootTransform->scale(), Vec3(1.0f));
        EXPECT_TRUE(photo->topHalf_TransitionableUI->_uiVisible);
        EXPECT_TRUE(photo->botHalf_TransitionableUI->_uiVisible);
    }
    // One flash of 0.2 for each of the three photos; the list isn't cleared between them.
    EXPECT_EQ(flashes, (std::vector<float>{0.2f, 0.2f, 0.2f}));
    EXPECT_EQ(polaroid->info->text(), "No. 0014") << "the caption names the worn combination";
}

TEST_F(CostumePhotoRun, TheCameraButtonWithALockedSelectionTakesNoPhoto) {
    photo->_canScreenshot = false;
    photo->TriggerScreenshot();
    // Ten frames, so that a start put off to a later frame would show as well. A refused press has
    // no effect at all: no state, no event and no call to hide the items.
    frames(10);
    EXPECT_EQ(photo->screenshotState, State::SS_NONE);
    EXPECT_FALSE(photo->forceStopChange);
    EXPECT_EQ(photoEvents, 0);
    EXPECT_TRUE(itemsShown.empty());
}

TEST_F(CostumePhotoRun, ACaptureWithNoSizeSharesNothingNotEvenThePreviousPhoto) {
    // Two good photos first, so that there is an earlier picture which could wrongly be sent when
    // the third capture comes out empty.
    for (int i = 0; i < 2; ++i) {
        photo->TriggerScreenshot();
        RunPhoto();
    }
    ASSERT_EQ(share().requests().size(), 2u);
    ASSERT_FALSE(photo->screenShot.empty());

    CollapseCorners();
    photo->TriggerScreenshot();
    const std::vector<State> seen = RunPhoto();
    EXPECT_EQ(share().requests().size(), 2u) << "the earlier picture is never shared again";
    // The failed capture must clear the old picture too, not just skip the share.
    EXPECT_TRUE(photo->screenShot.empty());
    // The index below counts in unsigned numbers, so with fewer than two states seen it would wrap
    // around.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], State::SS_EXITING) << "no share to wait for: the screen comes back at once";
    EXPECT_EQ(seen.back(), State::SS_NONE);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Screenshot Dimensions: [0,0]"));
    EXPECT_TRUE(itemsShown.back());
}

TEST_F(CostumePhotoRun, OnlyTheShareAnswerEndsThePhotoAndOnlyOnce) {
    share().setNeverAnswers(true);
    photo->TriggerScreenshot();
    // With no answer coming, this runs through all its 640 frames and stops at the limit with the
    // photo still open.
    RunPhoto();
    EXPECT_EQ(photo->screenshotState, State::SS_SHARING) << "waits for the answer";
    // Stands in for the share's answer. A failure closes the photo like a success does; once the
    // state is SS_NONE, the late answer finds nothing to end and must not disturb the screen.
    photo->ShareResultCallback(engine::ShareResult::Failed, {});
    EXPECT_EQ(photo->screenshotState, State::SS_NONE);
    photo->ShareResultCallback(engine::ShareResult::Completed, "late");
    EXPECT_EQ(photo->screenshotState, State::SS_NONE) << "a second answer changes nothing";
}

TEST_F(CostumePhotoRun, ThePoseIsZeroOrOneAndTheTurnEndsBetween150And200Degrees) {
    // Eight seeds give the random pose and turn several chances to leave their range, and a
    // failure can be repeated from the seed in its trace.
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::shared().seed(seed);
        // Forgets the earlier photos' writes, so that the first one read below is this photo's
        // pose.
        photo->_costumeConductorAnimator->clearWrites();
        photo->TriggerScreenshot();
        // Relies on the order of the enum, in which the transition and the animation come before
        // SS_POLAROID. By then the pose is written and the target turn is chosen.
        for (int i = 0; i < 200 && photo->screenshotState < State::SS_POLAROID; ++i) frames(1);
        const auto& writes = photo->_costumeConductorAnimator->writes();
        ASSERT_FALSE(writes.empty());
        EXPECT_TRUE(writes.front().parameter == "Armature_Conduct_pose0" ||
                    writes.front().parameter == "Armature_Conduct_pose1")
            << writes.front().parameter;
        EXPECT_GE(photo->screenshotTargetYRot, 150.0f);
        EXPECT_LE(photo->screenshotTargetYRot, 200.0f);
        // Plays the photo to its end, so that the next seed starts from a screen at rest.
        RunPhoto();
    }
}

}  // namespace
