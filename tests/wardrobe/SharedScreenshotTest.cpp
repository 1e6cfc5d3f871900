// The shared picture: what reaches the share service, the toast each answer gets on this desktop, and
// an empty capture that shares nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/LocMaster.h"
#include "engine/platform/LocalShare.h"
#include "engine/platform/ScriptedShare.h"
#include "engine/platform/Share.h"
#include "engine/time/Time.h"
#include "tests/support/WorldFixture.h"
#include "wardrobe/SharedScreenshot.h"
#include "wardrobe/ShareToast.h"

namespace {

class SharedScreenshotTest : public test::WorldFixture {
  protected:
    SharedScreenshotTest() {
        // Each share key gets its own text, so the words on the toast tell which message was
        // chosen.
        LocMaster::Init(
            "KEY,NOTE,EN\nTITLE,,Title\nLANG,,en\nSHARE_PATH_COPIED,,Copied\nSHARE_PICTURE_SAVED,,Saved\nSHARE_FAILED,,Failed\n");
        LocMaster::SetLanguage("en");
        world->start();
    }
    // The cast to a reference throws std::bad_cast if another share service is installed, so a
    // test cannot go on with the wrong one.
    engine::ScriptedShare& share() { return dynamic_cast<engine::ScriptedShare&>(engine::Share::service()); }
    // Only the corner pixel is set, to a half-transparent red. That makes a changed colour or a
    // shifted pixel easy to spot.
    static engine::Image Picture(int channels) {
        engine::Image image(6, 4, channels);
        image.setPixel(0, 0, engine::Color{1.0f, 0.0f, 0.0f, 0.5f});
        return image;
    }
};

TEST_F(SharedScreenshotTest, EachAnswerReachesTheCallerOnceAndGetsItsToast) {
    struct Case {
        engine::ShareResult result;
        const char* target;
        std::optional<std::string> toast;
    };
    // A completed share gets a toast only for the two local targets. Cancelling, or completing to
    // another target such as "a friend", shows none.
    const Case cases[] = {
        {engine::ShareResult::Completed, engine::LocalShare::clipboardTarget, "Copied"},
        {engine::ShareResult::Completed, engine::LocalShare::target, "Saved"},
        {engine::ShareResult::Failed, "", "Failed"},
        {engine::ShareResult::Cancelled, "", std::nullopt},
        {engine::ShareResult::Completed, "a friend", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // A toast outlasts the three frames of a case, so the one from the case before must be
        // hidden or the cases without a toast would fail.
        ShareToast::Get().panel->setActive(false);
        share().setResult(c.result, c.target);
        int answers = 0;
        ASSERT_TRUE(SharedScreenshot::Share(Picture(4), [&](engine::ShareResult r, const std::string&) {
            ++answers;
            EXPECT_EQ(r, c.result);
        }));
        // The callback holds references to locals of this loop, so the answer has to arrive within
        // these frames. The count also catches an answer given twice.
        frames(3);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(ShareToast::Get().Showing(), c.toast.has_value());
        if (c.toast) {
            EXPECT_EQ(ShareToast::Get().Text(), *c.toast);
        }
    }
    const auto& req = share().requests().back();
    EXPECT_EQ(req.fileName, "Zorvik.jpeg");
    EXPECT_EQ(req.mime, "image/jpeg");
    EXPECT_EQ(req.width, 6);
    EXPECT_EQ(req.height, 4);
}

TEST_F(SharedScreenshotTest, TheToastGoesAfterItsRealSecondsEvenWithTimeStopped) {
    ShareToast::Show("Saved");
    // Stopping game time after the toast appears shows that it counts real seconds; on scaled time
    // it would never go.
    engine::Time::setScale(0.0f);
    // Stops four frames short of the end, and the eight frames below go four past it.
    frames(static_cast<int>(ShareToast::kShowSeconds * 64) - 4);
    EXPECT_TRUE(ShareToast::Get().Showing());
    frames(8);
    EXPECT_FALSE(ShareToast::Get().Showing());
}

TEST_F(SharedScreenshotTest, AnEmptyCaptureSharesNothing) {
    bool called = false;
    // A false result means the callback will not be called, so a caller must not wait for an
    // answer. The frames below leave room for a late one.
    EXPECT_FALSE(SharedScreenshot::Share(engine::Image{}, [&](engine::ShareResult, const std::string&) { called = true; }));
    frames(2);
    EXPECT_FALSE(called);
    EXPECT_TRUE(share().requests().empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "No captured image"));
}

TEST_F(SharedScreenshotTest, AnRgbaCaptureLosesOnlyItsAlpha) {
    const engine::PixelImage p = SharedScreenshot::ToPixels(Picture(4));
    ASSERT_TRUE(p.valid(3));
    // Red stays at 255 although alpha was 0.5: the alpha is dropped, not multiplied in, which
    // would give about 128.
    EXPECT_EQ(p.pixel(0, 0)[0], 255);
    EXPECT_EQ(p.pixel(0, 0)[1], 0);
    // Reading four-channel data in steps of three would return the first pixel's alpha here
    // instead of 0.
    EXPECT_EQ(p.pixel(1, 0)[0], 0);
}

}  // namespace
