/*
 * Evaluates keyframe curves against values worked out by hand, then checks how keys are sorted,
 * read from JSON rows and refused when malformed. Most tests build their own small curves and
 * share nothing. The last one loads the tween assets through the resource loader, so it resets the
 * static state first and captures the log to catch load errors.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Resources.h"

using engine::Curve;
using engine::CurveKey;

namespace {

// As a tangent this marks a step: the segment holds its left key's value instead of being
// interpolated. JSON rows write it as "inf".
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(CurveTest, EvaluatesKeysEndsHermiteAndSteps) {
    struct Case {
        const char* what;
        std::vector<CurveKey> keys;
        float t;
        float expected;
    };
    // Smoothstep from (0,0) to (2,4): at the midpoint h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125.
    const std::vector<CurveKey> flat = {{0, 0, 0, 0}, {2, 4, 0, 0}};
    // A key is time, value, in tangent, out tangent. Tangents are scaled by the segment's length,
    // here 2, so the midpoint is 2 + 0.25 - 0.75 = 1.5 and the quarter point 0.28125 + 0.625 -
    // 0.28125 = 0.625.
    const std::vector<CurveKey> sloped = {{0, 0, 0, 1}, {2, 4, 3, 0}};
    // An infinite tangent on either side of a segment is enough: the first segment steps through
    // its left key's out tangent, the second through its right key's in tangent.
    const std::vector<CurveKey> step = {{0, 1, 0, kInf}, {1, 5, 0, 0}, {2, 7, kInf, 0}};
    // The single keys carry tangents of 9 to show that slopes do not extend past the ends. The
    // linear case depends on its tangents: flat ones would give 0.3125 at time 1 instead of 0.5.
    const Case cases[] = {
        {"no keys", {}, 0.5f, 0.0f},
        {"one key before", {{1, 3, 9, 9}}, -10.0f, 3.0f},
        {"one key after", {{1, 3, 9, 9}}, 10.0f, 3.0f},
        {"before the first key", flat, -1.0f, 0.0f},
        {"after the last key", flat, 5.0f, 4.0f},
        {"on the first key", flat, 0.0f, 0.0f},
        {"on the last key", flat, 2.0f, 4.0f},
        {"flat midpoint", flat, 1.0f, 2.0f},
        {"sloped midpoint", sloped, 1.0f, 2.0f + 0.125f * 2.0f * 1.0f - 0.125f * 2.0f * 3.0f},
        {"sloped quarter", sloped, 0.5f, 0.140625f * 2 * 1 + 0.15625f * 4 - 0.046875f * 2 * 3},
        {"infinite out tangent holds", step, 0.99f, 1.0f},
        {"reaches the next key", step, 1.0f, 5.0f},
        {"infinite in tangent holds", step, 1.5f, 5.0f},
        {"linear", Curve::linear(0, 0, 4, 2).keys(), 1.0f, 0.5f},
        {"unsorted keys are sorted", {{2, 4, 0, 0}, {0, 0, 0, 0}}, 1.0f, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Curve(c.keys).evaluate(c.t), c.expected, 1e-5f);
    }
}

// Keys go in at times 1, 0 and 0.5, so the index follows time and not the order of adding. Start
// and end time are those of the first and last key after sorting.
TEST(CurveTest, CountsAndSortsAddedKeys) {
    Curve curve;
    EXPECT_EQ(curve.keyCount(), 0);
    curve.addKey({1, 10, 0, 0});
    curve.addKey({0, 5, 0, 0});
    curve.addKey({0.5f, 7, 0, 0});
    ASSERT_EQ(curve.keyCount(), 3);
    EXPECT_EQ(curve.key(0).value, 5);
    EXPECT_EQ(curve.key(1).value, 7);
    EXPECT_EQ(curve.key(2).value, 10);
    EXPECT_EQ(curve.startTime(), 0);
    EXPECT_EQ(curve.endTime(), 1);
}

// A row is either time and value, with both tangents 0, or all four numbers.
TEST(CurveTest, ReadsRowsWithOptionalTangentsAndSteps) {
    auto json = nlohmann::json::parse(R"({"type": "Curve", "keys": [[0, 1], [1, 2, 0, "inf"], [2, 3, 0.5, 0]]})");
    Curve curve = Curve::fromJson(json);
    ASSERT_EQ(curve.keyCount(), 3);
    EXPECT_EQ(curve.key(0).inTangent, 0);
    EXPECT_EQ(curve.key(1).outTangent, kInf);
    EXPECT_EQ(curve.key(2).inTangent, 0.5f);
    // Key 1's infinite out tangent wins over key 2's finite in tangent, so the value 2 is held
    // exactly.
    EXPECT_EQ(curve.evaluate(1.5f), 2.0f);
}

// Refused in turn: a row with one tangent but not the other, a time that is text, a tangent word
// other than "inf", and keys that are no array.
TEST(CurveTest, MalformedRowsAreRefused) {
    // The asset loader turns the throw into one error line naming the file.
    const char* rows[] = {R"([[0, 1, 2]])", R"([["a", 1]])", R"([[0, 1, 0, "up"]])", R"(5)"};
    for (const char* r : rows) {
        SCOPED_TRACE(r);
        EXPECT_THROW(Curve::fromJson(nlohmann::json::parse(std::string(R"({"keys": )") + r + "}")), std::exception);
    }
}

TEST(CurveTest, TweenAssetsStartAndEndWhereTheySay) {
    engine::resetStatics();
    // Must exist before the first load, or the error count at the end would miss a failed asset.
    engine::LogCapture log;
    const char* names[] = {"Linear",          "EaseOut",       "EaseIn",        "EaseInOut",         "EaseInBack",
                           "EaseInTightBack", "EaseInLargeBack", "EaseOutBack",  "EaseInOutBack",     "EaseInBounce",
                           "EaseInSingleBounce", "EaseOutBounce", "EaseInSmallBounce", "EaseInShudder"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto curve = engine::Resources::loadAsset<Curve>(std::string("Curves/Tweens/") + name);
        ASSERT_TRUE(curve);
        EXPECT_NEAR(curve->evaluate(0), 0, 1e-6f);
        EXPECT_NEAR(curve->evaluate(1), 1, 1e-6f);
        // Well shaped: no wild excursions between the ends.
        for (float t = 0; t <= 1; t += 1.0f / 64)
            EXPECT_TRUE(curve->evaluate(t) > -0.7f && curve->evaluate(t) < 1.2f) << t;
    }
    // The bounds above would pass many shapes, so single points pin two of the curves. EaseIn at
    // 0.5 gives 0.25, as t squared does.
    auto easeIn = engine::Resources::loadAsset<Curve>("Curves/Tweens/EaseIn");
    EXPECT_NEAR(easeIn->evaluate(0.5f), 0.25f, 1e-6f);
    auto bounce = engine::Resources::loadAsset<Curve>("Curves/Tweens/EaseOutBounce");
    EXPECT_NEAR(bounce->evaluate(0.545455f), 0.75f, 1e-5f);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
