// The conductor as the round drives him: a tap's turn, point and whistle, the throw and the prop in
// hand for each full costume, idles, the knock and the rock back, the cyborg's held whistle and the
// song rewards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Layers.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/Scene.h"
#include "round/Conductor_Static.h"
#include "round/TriggerCollectableRain.h"
#include "round/conductor/MusicalCollider.h"
#include "round/conductor/ConductorContent.h"
#include "round/conductor/MusicalRoad.h"
#include "round/conductor/SongTracker.h"
#include "round/throwables/Throwables.h"
#include "tests/support/RoundFixture.h"
#include "tests/support/ScriptedRandom.h"
#include "wardrobe/ItemManagement.h"

namespace {

using engine::Vec3;

// Uses the conductor that belongs to a built round, so taps, audio, physics and wardrobe act on
// him together. The two frames after the build let his first updates pass before a test touches
// him.
class Conductor : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
        frames(2);
    }
    Conductor_Static& c() const { return *mode().conductor; }
    // Puts on each item the costume requires and then checks that the wardrobe recognises the full
    // set, also when another costume was worn before. A failed assertion leaves only this helper,
    // and the calling test goes on.
    static void WearCostume(CostumeFlag flag) {
        const Costume* costume = ItemManagement::CostumeFromFlag(flag);
        ASSERT_NE(costume, nullptr);
        for (const ItemRef& i : costume->requiredItems) ItemManagement::EquipItem(i.get(), false, false);
        ASSERT_EQ(ItemManagement::GetCurrentCostumeFlag(), flag);
    }
    // A fresh tap at a world point, as the game mode passes it on.
    void Tap(const Vec3& at) { c().TriggerPoint(at, screenOf(at), true); }
    // Writes of false or zero are skipped, so clearing a parameter does not count as starting its
    // animation.
    int Writes(const std::string& parameter) const {
        int n = 0;
        for (const auto& w : c().animator->writes())
            if (w.parameter == parameter && w.value) ++n;
        return n;
    }
    // Thrown props are told apart by object name alone. Earlier throws may still lie about, so
    // callers compare the count before and after a tap.
    int Count(const char* templateName) const {
        int n = 0;
        for (engine::Body* b : engine::Scene::findAll<engine::Body>())
            if (b->object().name() == templateName) ++n;
        return n;
    }
    // A prop counts only if it is active together with its parents, and empty entries in the lists
    // are passed over.
    bool PropInHand() const {
        for (const auto* list : {&c()._rightHandPropObjects, &c()._leftHandPropObjects})
            for (const auto& h : *list)
                if (h && h->object().activeInScene()) return true;
        return false;
    }
    // A reference cannot say that nothing was found, so a missing stripe throws, which the test
    // framework reports as a failure.
    MusicalCollider& Stripe(int idx) const {
        for (MusicalCollider* m : engine::Scene::findAll<MusicalCollider>())
            if (m->GetIdx() == idx) return *m;
        throw std::runtime_error("no stripe");
    }
};

// The direction is flattened and stretched to length five: a tap 10 to the side gives (5, 0, 0),
// one 3 ahead gives (0, 0, 5), and (-3, 0, -4) is that long already. A tap on his own spot has no
// direction and must give zero, not a division by zero.
TEST_F(Conductor, ATapTurnsHimTowardItOnlyAboutTheVertical) {
    struct Case {
        Vec3 at;
        Vec3 direction;  // five long and flat
    };
    const Vec3 post = c().transform().position();
    for (const Case& k : {Case{post + Vec3(10, 0, 0), Vec3(5, 0, 0)}, Case{post + Vec3(0, 0, 3), Vec3(0, 0, 5)},
                          Case{post + Vec3(-3, 0.0f, -4), Vec3(-3, 0, -4)}, Case{post, Vec3(0.0f)}}) {
        // Each case starts from the same facing. For the tap on his own spot this is also the
        // expected result, since he then keeps looking along -z.
        c().RotateY(Conductor_Static::kPostYaw);
        c().TriggerPoint(k.at, engine::Vec2(0.0f), false);
        EXPECT_NEAR(c()._targetPointDirection.x, k.direction.x, 1e-4f);
        EXPECT_EQ(c()._targetPointDirection.y, 0.0f);
        EXPECT_NEAR(c()._targetPointDirection.z, k.direction.z, 1e-4f);
        frames(8);
        const Vec3 f = c().transform().forward();
        const Vec3 want = glm::length(k.direction) > 0 ? glm::normalize(k.direction) : Vec3(0, 0, -1);
        EXPECT_NEAR(f.x, want.x, 1e-3f);
        EXPECT_NEAR(f.y, 0.0f, 1e-4f) << "he stays upright";
        EXPECT_NEAR(f.z, want.z, 1e-3f);
    }
}

// The second tap must restart the time. At the first check 44 frames, or 0.69 s, have gone by
// since the first tap, so he would have stopped long before if only that one counted. Two frames
// later it is 27 frames, 0.42 s, since the second.
TEST_F(Conductor, PointingLastsFourTenthsOfASecondFromTheLastTap) {
    const Vec3 at = c().transform().position() + Vec3(4, 0, 0);
    c().TriggerPoint(at, engine::Vec2(0.0f), false);
    EXPECT_TRUE(c().IsPointing());
    frames(19);  // 0.297 s
    c().TriggerPoint(at, engine::Vec2(0.0f), false);
    frames(25);  // 0.39 s after the second tap
    EXPECT_TRUE(c().IsPointing());
    frames(2);
    EXPECT_FALSE(c().IsPointing());
    EXPECT_EQ(Writes("conduct_right"), 2) << "each tap starts the pointing animation";
    EXPECT_EQ(c().animator->currentState(), "point");
}

// Stripe numbers are added to the song as digits, so taps on 0, 4 and 7 build 0, 04 and 047. The
// cases share one song and depend on their order, with the plain-ground tap last because it
// empties the composition and whistles at pitch 1.
TEST_F(Conductor, TheWhistleIsThePropsSoundPitchedByTheStripeAndTheNoteGoesToTheSong) {
    struct Case {
        int stripe;  // -1: plain ground
        float pitch;
        const char* composition;
    };
    int whistles = 0;
    EventManager::WhistleEvent.add([&](const std::any&) { ++whistles; });
    // The expected clip is read from the prop he holds, so the test follows the wardrobe's
    // default.
    const std::string clip = ItemManagement::currentProp()->onSelectSFX->Clips.front()->name();
    int expected = 0;
    for (const Case& k : {Case{0, MusicalRoad::PitchOf(0), "0"}, Case{4, MusicalRoad::PitchOf(4), "04"},
                          Case{7, MusicalRoad::PitchOf(7), "047"}, Case{-1, 1.0f, ""}}) {
        // A new recorder for each case, so the last start it knows belongs to this tap.
        engine::AudioRecorder rec;
        Tap(k.stripe >= 0 ? Stripe(k.stripe).transform().position() : c().transform().position() + Vec3(3, 0, 3));
        const engine::AudioRecord* r = rec.last(engine::AudioEvent::Start);
        ASSERT_NE(r, nullptr) << k.stripe;
        EXPECT_EQ(r->clip, clip);
        ASSERT_TRUE(c().currentTriggeredSFX);
        EXPECT_FLOAT_EQ(c().currentTriggeredSFX->pitch(), k.pitch) << k.stripe;
        EXPECT_EQ(whistles, ++expected);
        EXPECT_EQ(c()._songTracker->composition(), k.composition) << "a plain-ground tap resets the song";
    }
    EXPECT_GT(MusicalRoad::PitchOf(7), MusicalRoad::PitchOf(0)) << "the stripes climb";
}

TEST_F(Conductor, ARayThatMissesTheGroundStillTurnsAndPointsButPlaysNothing) {
    engine::AudioRecorder rec;
    // An empty mask lets the ray hit no layer. Turning and pointing use the world position passed
    // in, while the sound needs the ray from the screen point to land.
    c().whistleRayMask = 0;
    c().TriggerPoint(c().transform().position() + Vec3(0, 0, 4), screenOf(Vec3(3, 0, 3)), true);
    EXPECT_TRUE(c().IsPointing());
    EXPECT_EQ(rec.count(engine::AudioEvent::Start), 0);
}

// Throwing and showing are separate: UNDIES does both, DESKJOB, BALLER and DELIVERY only throw,
// OFFICER and ARTIST only show. The hand is checked right after the tap, before a frame has
// passed.
TEST_F(Conductor, EachFullCostumeThrowsItsPropOrShowsItInHand) {
    struct Case {
        CostumeFlag costume;
        const char* thrown;  // template name, or none
        bool inHand;
    };
    const Case cases[] = {
        {CostumeFlag::UNDIES, Throwables::kLooRoll, true},   {CostumeFlag::DESKJOB, Throwables::kDonut, false},
        {CostumeFlag::BALLER, Throwables::kBasketball, false}, {CostumeFlag::DELIVERY, Throwables::kParcel, false},
        {CostumeFlag::OFFICER, nullptr, true},              {CostumeFlag::ARTIST, nullptr, true},
    };
    for (const Case& k : cases) {
        WearCostume(k.costume);
        const int before = k.thrown ? Count(k.thrown) : 0;
        Tap(c().transform().position() + Vec3(4, 0, 2));
        if (k.thrown) {
            EXPECT_EQ(Count(k.thrown), before + 1) << static_cast<int>(k.costume);
        }
        EXPECT_EQ(PropInHand(), k.inHand) << static_cast<int>(k.costume);
        // Thirty frames are 0.47 s, just past the 0.4 s that pointing lasts.
        frames(30);
        EXPECT_FALSE(PropInHand()) << "the prop goes once the point is over";
    }
    // A present may be red or green, so this costume stands outside the table: the two counts
    // together must rise by one, whichever was thrown.
    WearCostume(CostumeFlag::SANTA);
    const int presents = Count(Throwables::kPresentRed) + Count(Throwables::kPresentGreen);
    Tap(c().transform().position() + Vec3(4, 0, 2));
    EXPECT_EQ(Count(Throwables::kPresentRed) + Count(Throwables::kPresentGreen), presents + 1);
}

// The burp is looked for among all sound players by its clip name, and it must carry the pitch
// given to TriggerSFX, not its own.
TEST_F(Conductor, TheSportsFanBurpsWithTheWhistleAtItsPitch) {
    WearCostume(CostumeFlag::SPORTS_FAN);
    c().TriggerSFX(1.5f);
    bool burped = false;
    for (engine::SoundPlayer* p : engine::Scene::findAll<engine::SoundPlayer>())
        if (p->clip() && p->clip()->name() == "Burp") burped = p->pitch() == 1.5f;
    EXPECT_TRUE(burped);
}

// The length of the hold decides the ending: 77 frames are just over 1.2 s and bring the
// wind-down, 32 frames are 0.5 s and end in silence. The loop itself stops in both cases.
TEST_F(Conductor, TheCyborgsLoopRunsWhileHeldAndWindsDownOnlyAfterASecond) {
    struct Case {
        int heldFrames;
        int windDowns;
    };
    WearCostume(CostumeFlag::CYBORG);
    for (const Case& k : {Case{77, 1}, Case{32, 0}}) {  // 1.2 s and 0.5 s
        engine::AudioRecorder rec;
        // The touch must be down before the sound starts, because the loop lives only as long as
        // something is held.
        engine::Input::injectTouch(0, engine::TouchPhase::Began, engine::Vec2(10.0f, 10.0f));
        c().TriggerSFX(1.0f);
        EXPECT_TRUE(c()._cyborgLoopTriggeredSFX);
        EXPECT_EQ(rec.count(engine::AudioEvent::Start, "CyborgLoop"), 1);
        frames(k.heldFrames);
        engine::Input::injectTouch(0, engine::TouchPhase::Ended, engine::Vec2(10.0f, 10.0f));
        // The release needs a frame to be seen by the input, and the loop has to react to it.
        frames(2);
        EXPECT_EQ(rec.count(engine::AudioEvent::Start, "CyborgWindDown"), k.windDowns) << k.heldFrames;
        EXPECT_FALSE(c()._cyborgLoopTriggeredSFX);
        EXPECT_GE(rec.count(engine::AudioEvent::Stop, "CyborgLoop"), 1);
    }
}

// The contact is made by hand and passed straight to the handler, so the normal is exact and no
// real collision is needed. The hitter is not rotated, so its right is +x and the sign of the
// normal gives the side he is pushed to.
TEST_F(Conductor, AKnockPushesHimAsideAndHeRocksBackToHisPostAfterAPause) {
    struct Case {
        Vec3 normal;
        float side;  // +1 pushed along the hitter's right
    };
    for (const Case& k : {Case{Vec3(1, 0, 0), 1.0f}, Case{Vec3(-1, 0, 0), -1.0f}}) {
        // Puts him back at rest, so the second knock does not start from the first one's pose or
        // timers.
        c().ResetRagdoll();
        frames(2);
        engine::SceneObject& hitter = world->create("Hitter");
        hitter.setLayer(engine::Layers::id("Conductor2"));
        auto& box = hitter.add<engine::Collider>();
        box.setBox(Vec3(0.0f), Vec3(1.0f));
        engine::Contact contact;
        contact.otherCollider = box;
        contact.otherObject = hitter;
        contact.otherLayer = hitter.layer();
        contact.points.push_back({c().transform().position(), k.normal, 0.0f});
        c().onContactBegin(contact);
        EXPECT_FALSE(box.enabled()) << "he cannot be hit twice by it";
        EXPECT_NEAR(c().collisionNormal.x, k.side, 1e-5f);
        frames(3);
        engine::Body* body = c().object().get<engine::Body>();
        EXPECT_GT(body->velocity().x * k.side, 1.0f) << "the impulse is 18 along the side";
        EXPECT_TRUE(c().waitingToWeeble);
        // Frames of 1/64 s land the wait's end exactly on zero, which once left him waiting for ever.
        frames(90);  // 1.45 s: still waiting
        EXPECT_TRUE(c().waitingToWeeble);
        EXPECT_FALSE(c().weebling);
        // The wait is 1.5 s, or 96 frames. The 93 frames so far fall just short of it and these
        // four carry it past, so a wait that ends early or late fails one of the two checks.
        frames(4);
        EXPECT_TRUE(c().weebling);
        float maxRoll = 0.0f;
        // The rock lasts one second, so 66 frames cover all of it. The lean is sampled after each
        // frame because only its peak is compared.
        for (int i = 0; i < 66; ++i) {
            frames(1);
            const Vec3 up = c().transform().up();
            // An upright body has no sideways part in its up vector, and the arcsine of that part
            // is the lean. Adding x and z is exact while he leans along one axis, and the cap at 1
            // keeps the arcsine defined when rounding goes over.
            maxRoll = std::max(maxRoll, glm::degrees(std::asin(std::min(1.0f, std::abs(up.x) + std::abs(up.z)))));
        }
        EXPECT_FALSE(c().weebling);
        EXPECT_NEAR(maxRoll, Conductor_Static::kWobbleDegrees, 1.0f);
        EXPECT_NEAR(c().transform().position().x, Conductor_Static::kPost.x, 1e-3f);
        EXPECT_NEAR(c().transform().position().z, Conductor_Static::kPost.z, 1e-3f);
        // The hitter leaves before the next case creates its own.
        engine::destroy(hitter);
    }
}

// In a round: a car whose middle runs at him (down the road's middle) knocks him over once, and he
// rocks back to his post; cars on their own lanes pass him by.
TEST_F(Conductor, ACarThatRunsIntoHimInARoundKnocksHimAndHeRocksBack) {
    using BriskoTools::CardinalDirection;
    // Middle picks the lane, and knocks is the expected outcome, with the lane cases there to show
    // that ordinary traffic does not touch him.
    struct Case {
        CardinalDirection road;
        bool middle;  // down the road's middle, else on its left lane, the one nearest him
        bool knocks;
    };
    const Case cases[] = {
        {CardinalDirection::CD_South, true, true},   {CardinalDirection::CD_East, true, true},
        {CardinalDirection::CD_North, false, false}, {CardinalDirection::CD_West, false, false},
        {CardinalDirection::CD_South, false, false}, {CardinalDirection::CD_East, false, false},
    };
    // No emergency clears a road while its car comes in.
    mode().StopEventLoop();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "road " << static_cast<int>(k.road) << (k.middle ? " middle" : " lane"));
        c().ResetRagdoll();
        frames(2);
        // The flag stays set once a collision was recorded, so it is cleared by hand to tell this
        // car's knock from an earlier one.
        c().hasLatestCollisionData = false;
        Zorvik_Road& r = road(k.road);
        TrackLINE* lane = (k.middle ? r.center_straight_emergency : r.lhs_straight).get();
        // The car starts a little way along its lane, but at the height of the road's spawn point
        // instead of the spline's.
        Vec3 at = lane->bezierSpline->GetPoint(0.15f);
        at.y = r.spawn_point->transform().position().y;
        Car* car = registry().SpawnVehicleAtPosition(at, r.spawn_point->transform().rotation(),
                                                     CarTemplates::Find(*world, BriskoTools::VehicleTypeFlag::VTF_Truck));
        Zorvik_InputController* d = driver(*car);
        // The road is set before the lane, and the target is the road opposite, so the car's way
        // leads straight across the crossroad.
        d->my_road = r;
        d->SetupTrackLine(true, lane, false);
        d->target_road = crossroad().GetOppositeRoadFromDirection(k.road);
        // DoSomething comes only after the approach has ended, with up to 30 s allowed for that.
        ASSERT_TRUE(RunUntil([&] { return !d->IsApproachingCrossroad(); }, 30.0));
        d->DoSomething(true);
        // The car may be gone from the world by the time of the checks, so the handle is asked
        // before the raw pointer is used again.
        const engine::Handle<Car> handle(car);
        bool knocked = false;
        Vec3 farthest = c().transform().position();
        // Runs one frame and remembers both the knock and the farthest point he reached. By the
        // end he is back at his post, so looking only then would show no push.
        auto watch = [&] {
            frames(1);
            knocked = knocked || c().hasLatestCollisionData;
            const Vec3 p = c().transform().position();
            if (glm::length(p - Conductor_Static::kPost) > glm::length(farthest - Conductor_Static::kPost)) farthest = p;
        };
        // Ends at the knock or after four seconds. A car that passes him by uses up the whole
        // time.
        for (int i = 0; i < 64 * 4 && !knocked; ++i) watch();
        // The wait and the rock take 2.5 s.
        for (int i = 0; i < 64 * 3; ++i) watch();
        EXPECT_EQ(knocked, k.knocks);
        if (k.knocks) {
            EXPECT_GT(glm::length(farthest - Conductor_Static::kPost), 1.0f) << "pushed aside";
            const engine::SceneObject* box = handle ? car->object().find("ConductorKnock") : nullptr;
            // The box goes with the car, so it is checked only if both are still there.
            if (box) {
                EXPECT_FALSE(box->get<engine::Collider>()->enabled()) << "it knocks him once";
            }
        }
        EXPECT_FALSE(c().waitingToWeeble || c().weebling);
        // Rocked back to his post, or never moved from it.
        EXPECT_NEAR(c().transform().position().x, Conductor_Static::kPost.x, 1e-3f);
        EXPECT_NEAR(c().transform().position().z, Conductor_Static::kPost.z, 1e-3f);
        // A car left on the road could reach him in the next case.
        if (handle) registry().RemoveCarImmediately(car);
        frames(1);
    }
}

// Five coins get the high jingle, three the medium one, and one coin the low one. A song worth
// nothing still gets the low jingle and the bow, but no rain.
TEST_F(Conductor, SongsRewardFallingCoinsWithTheirJingle) {
    struct Case {
        int coins;
        const char* jingle;
    };
    for (const Case& k : {Case{5, "SongJingleHigh"}, Case{3, "SongJingleMed"}, Case{1, "SongJingleLow"},
                          Case{0, "SongJingleLow"}}) {
        TriggerCollectableRain* rain = mode().coinRainEvent.get();
        ASSERT_NE(rain, nullptr);
        // The round's rain object serves all cases, so the count of the case before is wiped.
        rain->coinsToRain = 0;
        engine::AudioRecorder rec;
        c().OnSongComplete(k.coins, true);
        EXPECT_EQ(rec.count(engine::AudioEvent::Start, k.jingle), 1) << k.coins;
        frames(1);
        EXPECT_EQ(rain->coinsToRain, k.coins) << "no rain for no coins";
        // Two hundred frames, a little over three seconds, leave time for the jingle to end and
        // the voice line to start.
        frames(200);
        EXPECT_EQ(rec.count(engine::AudioEvent::Start, "VO_take_a_bow"), 1) << "he takes a bow after the jingle";
    }
}

// Idles, on a conductor of his own so only he draws from the random source.
class ConductorIdle : public test::WorldFixture {
  protected:
    // The scripted source is installed before he is built, so whatever he draws from his first
    // frame on comes from the script.
    void SetUp() override {
        engine::Random::setShared(&rng);
        c = &ConductorContent::Build(*world, {});
        world->start();
        frames(1);
        // No blinking and no idle voice: both would draw from the same source.
        c->UpdateEyes(EyeVariation::EV_NONE);
        GameMode_Zorvik::inputLocked = true;
    }
    // The source is a member of this fixture and goes away with it, so the shared pointer is
    // cleared while it still exists.
    void TearDown() override { engine::Random::setShared(nullptr); }
    int Writes(const std::string& parameter) const {
        int n = 0;
        for (const auto& w : c->animator->writes())
            if (w.parameter == parameter && w.value) ++n;
        return n;
    }
    engine::ScriptedRandom rng;
    Conductor_Static* c = nullptr;
};

// The share for a wave is everything under 0.25: 0.2 waves, while 0.25 itself already looks
// around.
TEST_F(ConductorIdle, AnIdleFollowsTenSecondsPlusTwoToFiveOfUntouchedTimeAndWavesOneTimeInFour) {
    // First frame: an empty queue drew the lowest idle time, 2 + 5.
    EXPECT_FLOAT_EQ(c->_targetIdleTimer, 7.0f);
    struct Case {
        float draw;
        const char* animation;
    };
    for (const Case& k : {Case{0.2f, "conduct_wave"}, Case{0.25f, "conduct_lookaround"}, Case{0.9f, "conduct_lookaround"}}) {
        const int before = Writes(k.animation);
        // One millisecond short of the target, so the next frame of about 16 ms is sure to cross
        // it.
        c->_currentIdleTimer = c->_targetIdleTimer - 0.001f;
        // The order matters: the first value picks the animation and the second becomes the next
        // idle time.
        rng.pushFloat(k.draw).pushFloat(4.0f);
        frames(1);
        EXPECT_EQ(Writes(k.animation), before + 1) << k.draw;
        EXPECT_FLOAT_EQ(c->_targetIdleTimer, 4.0f);
        // The cooldown is kept in the same timer as a negative start, so it must climb ten seconds
        // to zero before the new idle time of 4 s begins to count.
        EXPECT_NEAR(c->_currentIdleTimer, -c->_targetIdleCooldownTimer, 1e-6f) << "ten seconds of cooldown";
    }
    // The timer stands near minus ten here, so the tap also cuts short what is left of the
    // cooldown.
    c->TriggerPoint(c->transform().position() + Vec3(1, 0, 0), engine::Vec2(0.0f), false);
    EXPECT_EQ(c->_currentIdleTimer, 0.0f) << "a tap restarts the count";
    c->SetAllowIdleAnimations(false);
    // Far past the target, so an idle would start on the next frame if it were still allowed. The
    // total stays at the three from the loop.
    c->_currentIdleTimer = 100.0f;
    frames(30);
    EXPECT_EQ(Writes("conduct_wave") + Writes("conduct_lookaround"), 3) << "idles can be switched off";
}

// Dancing is done by exchanging the animator's whole controller, not by a state in the default
// one. Both sets therefore need a clip for each of their states, which is checked before the
// exchange.
TEST_F(ConductorIdle, TheMusicSetTakesOverAndGivesBackTheDefault) {
    engine::Animator& a = *c->animator;
    // Kept from before the exchange, to show that the very same controller comes back.
    const auto defaults = a.controller();
    ASSERT_TRUE(defaults && c->anim_musicOverrideController);
    for (const auto& set : {defaults, c->anim_musicOverrideController})
        for (const auto& state : set->states) EXPECT_TRUE(state.clip) << set->name << " " << state.name;
    c->TriggerMusicAnimation(true);
    EXPECT_EQ(a.controller(), c->anim_musicOverrideController);
    EXPECT_EQ(a.currentState(), "dance");
    c->TriggerWave();
    EXPECT_EQ(a.currentState(), "wave") << "the music set answers the same parameters";
    // The wave was still the current state, so giving back the default must also put him into
    // idle.
    c->TriggerMusicAnimation(false);
    EXPECT_EQ(a.controller(), defaults);
    EXPECT_EQ(a.currentState(), "idle");
}

}  // namespace
