// The round share in the game scene: the button freezes the round, the share camera and the QR overlay
// come on for the capture, and every answer of the share sheet lets the round run on at normal speed;
// where the share camera stands, with the conductor up, down or facing straight up.
#include <gtest/gtest.h>

#include "engine/platform/ScriptedShare.h"
#include "engine/platform/Share.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "round/Conductor_Static.h"
#include "round/WorldTimeManager.h"
#include "round/share/ShareCamera.h"
#include "round/share/ShareRecordButton.h"
#include "tests/support/RoundFixture.h"
#include "traffic/car/RagdollController_Conductor.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Drives the round share through its button and through direct calls, then reads the outcome from
// several places at once: the time scale, the share pause flag, the QR overlay and the share
// camera. The fixture bundles these into two states, frozen() and runningOn(), so a test fails if
// one part is left behind. A scripted share service takes the place of the platform's sheet,
// recording each request and giving the answer set beforehand. The camera tests leave the button
// out and call RandomPosition() directly.
class RoundShare : public test::RoundFixture {
  protected:
    void SetUp() override { Build(); }
    ShareRecordButton& share() const { return *ShareRecordButton::Instance(); }
    ShareCamera& rig() const { return *share()._shareCamera; }
    engine::ScriptedShare& sheet() { return dynamic_cast<engine::ScriptedShare&>(engine::Share::service()); }
    Vec2 buttonPoint() const {
        auto* rect = share()._iconButtonImage->object().get<engine::ui::UiRect>();
        const auto c = rect->worldCorners();
        return Vec2(0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y));
    }
    bool frozen() const {
        return engine::Time::scale() == 0.0f && WorldTimeManager::sharePaused && share()._qrCode->activeOwn() &&
               rig().shareCamera->enabled();
    }
    // Not the plain negation of frozen(): each part has to be back on its own, and _sharing has to
    // be cleared as well. With the scale at 1 but the overlay still on, both functions return
    // false.
    bool runningOn() const {
        return engine::Time::scale() == 1.0f && !WorldTimeManager::sharePaused && !share()._qrCode->activeOwn() &&
               !rig().shareCamera->enabled() && !share()._sharing;
    }
};

TEST_F(RoundShare, TheButtonShowsInPlayAndAtTheGameOverOnly) {
    EXPECT_EQ(share().State(), ShareRecordButton::ShareState::None);
    EXPECT_FALSE(share()._iconButtonImage->enabled());
    StartRound();
    EXPECT_EQ(share().State(), ShareRecordButton::ShareState::Playing);
    EXPECT_TRUE(share()._iconButtonImage->enabled());
    for (const auto& img : {share()._buttonBGImage, share()._buttonImage, share()._iconImage})
        EXPECT_FALSE(img->enabled());
    mode().SetGameState(GameState::GS_ENDING);
    EXPECT_EQ(share().State(), ShareRecordButton::ShareState::GameOver);
    EXPECT_TRUE(share()._iconButtonImage->enabled());
    static_cast<InGameUI&>(*UI::Instance()->inGameUI).DismissGameOverUI();
    EXPECT_EQ(share().State(), ShareRecordButton::ShareState::None);
    EXPECT_FALSE(share()._iconButtonImage->enabled());
}

TEST_F(RoundShare, ASharedRoundFreezesForTheCaptureAndRunsOnAtNormalSpeedWhateverTheAnswer) {
    StartRound();
    const engine::ShareResult answers[] = {engine::ShareResult::Completed, engine::ShareResult::Cancelled,
                                           engine::ShareResult::Failed};
    // Requests pile up in the sheet over the three answers, so n carries the expected count from
    // one pass to the next: 1, 2, then 3.
    size_t n = 0;
    for (engine::ShareResult answer : answers) {
        SCOPED_TRACE(static_cast<int>(answer));
        sheet().setResult(answer);
        // Each pass starts slowed down, so putting back the scale found at the press would give
        // 0.05 and fail runningOn(), which wants exactly 1.
        engine::Time::setScale(0.05f) /* as in the game over's slow motion */;
        tapAt(buttonPoint());
        EXPECT_TRUE(frozen());
        for (int i = 0; i < 8 && sheet().requests().size() == n; ++i) frames(1);
        ASSERT_EQ(sheet().requests().size(), ++n);
        const auto& req = sheet().requests().back();
        EXPECT_EQ(req.fileName, "Zorvik.jpeg");
        EXPECT_EQ(req.width, engine::Screen::width()) << "the whole screen";
        EXPECT_EQ(req.height, engine::Screen::height());
        frames(2);
        EXPECT_TRUE(runningOn());
    }
}

TEST_F(RoundShare, ASecondPressWhileFrozenStartsNoSecondShare) {
    StartRound();
    // With no answer coming, the first share stays open, so the second call lands while the round
    // is still frozen.
    sheet().setNeverAnswers(true);
    share().ShareGameplay();
    share().ShareGameplay();
    frames(8);
    EXPECT_EQ(sheet().requests().size(), 1u);
    EXPECT_TRUE(frozen()) << "holds until the sheet answers";
    // The answer is given by hand in place of the silent sheet, and the round has to run on within
    // this very call, without a frame in between.
    share().ShareResultCallback(engine::ShareResult::Cancelled, {});
    EXPECT_TRUE(runningOn());
}

TEST_F(RoundShare, TheCameraStandsAlongHisFacingOrHisRagdollsAndLooksAtHim) {
    QuietPlay();
    Conductor_Static& c = *mode().conductor;
    struct Case {
        const char* what;
        bool ragdoll;
    };
    // Standing comes first because the throw leaves him a ragdoll for the rest of the test.
    for (const Case& k : {Case{"standing", false}, Case{"thrown", true}}) {
        SCOPED_TRACE(k.what);
        if (k.ragdoll) {
            ASSERT_NE(c.TriggerRagdoll(c.transform().position() + Vec3(0, 0, -1), 200.0f), nullptr);
            frames(20);
        }
        rig().RandomPosition();
        const Vec3 subject = rig().SubjectPosition();
        // The facing has two sources: the forward axis of the first ragdoll part or, when he
        // stands, the up axis of conductorForwardTransform. Either is flattened, since the
        // camera's distance is measured along the ground and its height is added apart.
        Vec3 facing = k.ragdoll ? c.activeRagdoll->Ragdoll_Parts[0]->transform().forward()
                                : rig().conductorForwardTransform->transform().up();
        facing.y = 0.0f;
        const Vec3 offset = rig().transform().position() - subject;
        const Vec3 flat = engine::math::normalized(Vec3(offset.x, 0.0f, offset.z));
        EXPECT_NEAR(glm::dot(flat, engine::math::normalized(facing)), 1.0f, 1e-3f);
        EXPECT_GE(glm::length(Vec3(offset.x, 0, offset.z)), rig().zRange.x - 1e-3f);
        EXPECT_LE(glm::length(Vec3(offset.x, 0, offset.z)), rig().zRange.y + 1e-3f);
        EXPECT_GE(offset.y, rig().yRange.x - 1e-3f) << "the height is added to the subject's";
        EXPECT_NEAR(glm::dot(rig().transform().forward(), engine::math::normalized(-offset)), 1.0f, 1e-4f);
    }
}

TEST_F(RoundShare, FacingStraightUpPutsTheCameraStraightAboveWithoutNaN) {
    // Up along his facing: an identity turn makes the facing point straight up.
    rig().conductorForwardTransform->transform().setRotation(engine::Quat(1, 0, 0, 0));
    // Flattened, a vertical facing has length zero and leaves no direction to normalize. Several
    // seeds are tried because the position is drawn at random, and the flat offset must stay zero
    // for each draw.
    for (int seed = 1; seed <= 4; ++seed) {
        engine::Random::shared().seed(seed);
        rig().RandomPosition();
        const Vec3 subject = rig().SubjectPosition();
        const Vec3 at = rig().transform().position();
        EXPECT_NEAR(at.x, subject.x, 1e-4f);
        EXPECT_NEAR(at.z, subject.z, 1e-4f);
        EXPECT_GE(at.y - subject.y, rig().yRange.x - 1e-3f);
        const engine::Quat q = rig().transform().rotation();
        // Looking straight down is parallel to the world's up, where a cross product of the two is
        // zero and cannot give a sideways axis, so the rotation is checked for NaN by itself.
        EXPECT_FALSE(glm::any(glm::isnan(glm::vec4(q.x, q.y, q.z, q.w))));
        EXPECT_NEAR(rig().transform().forward().y, -1.0f, 1e-4f) << "looking straight down at him";
        const Vec3 view = rig().shareCamera->worldToScreen(subject);
        EXPECT_FALSE(glm::any(glm::isnan(view)));
    }
}

}  // namespace
