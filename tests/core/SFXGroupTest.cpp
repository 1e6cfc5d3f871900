/*
 * Checks how sound groups are read from JSON, how they behave when something is missing, and how
 * they draw random values. The parsing tests build a group straight from a JSON object and compare
 * its fields and the captured log, since a bad field should cost a warning and not the whole
 * group. Other tests go through the asset loader, including one pass over each group file in the
 * assets folder. The last test keeps a second random source in step with the shared one, so it
 * depends on the number and order of draws.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/qvlib/QvAudio.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/ClipBank.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Resources.h"
#include "tests/core/SoundGroupFixture.h"

using namespace engine;
using QvLib::QvAudio;
using QvLib::SFXGroup;

namespace {

class SFXGroupAssets : public test::SoundGroupFixture {};

TEST_F(SFXGroupAssets, ANewAssetHasTheEditorDefaults) {
    // With only the type given, each field falls back to its default and nothing is logged: a
    // missing field is normal, a malformed one is not.
    const SFXGroup g = SFXGroup::fromJson({{"type", "SFXGroup"}}, "Blank");
    EXPECT_EQ(g.GetSFXType(), SFXGroup::SFXType::Effect);
    EXPECT_TRUE(g.Clips.empty());
    EXPECT_EQ(g.volume, Vec2(1, 1));
    EXPECT_EQ(g.pitch, Vec2(1, 1));
    EXPECT_EQ(g.delay, Vec2(0, 0));
    EXPECT_FALSE(g.IsLooping());
    // Zero keys means that the group has no roll-off curve of its own.
    EXPECT_EQ(g.GetDistanceCurve().keyCount(), 0);
    EXPECT_EQ(g.GetMaxDistance(), 50.0f);
    // Drawing from an empty list gives null, so callers must expect a null clip.
    EXPECT_EQ(g.clip(), nullptr);
    EXPECT_EQ(log.records().size(), 0u);
}

TEST_F(SFXGroupAssets, ReadsEveryField) {
    // Pairs may be written as an array or as an object with x and y; both forms appear here and
    // give the same kind of range.
    const SFXGroup g = SFXGroup::fromJson(nlohmann::json::parse(R"({
        "type": "SFXGroup", "sfxType": "UI", "Clips": ["Pop", null, "ClickTab"],
        "volume": [0.6, 0.8], "pitch": {"x": 0.9, "y": 1.1}, "delay": [0.2, 0.5], "looping": true,
        "distanceCurve": {"keys": [[0, 1], [1, 0]]}, "maxDistance": 30})"),
                                          "Mixed");
    EXPECT_EQ(g.name, "Mixed");
    EXPECT_EQ(g.GetSFXType(), SFXGroup::SFXType::UI);
    ASSERT_EQ(g.Clips.size(), 3u);
    EXPECT_EQ(g.Clips[0]->name(), "Pop");
    // A null entry in the JSON is accepted without a warning and keeps its place, so a draw over
    // the three slots can land on silence.
    EXPECT_EQ(g.Clips[1], nullptr) << "an empty slot stays in the bag";
    EXPECT_EQ(g.Clips[2]->name(), "ClickTab");
    EXPECT_EQ(g.volume, Vec2(0.6f, 0.8f));
    EXPECT_EQ(g.pitch, Vec2(0.9f, 1.1f));
    EXPECT_EQ(g.delay, Vec2(0.2f, 0.5f));
    EXPECT_TRUE(g.IsLooping());
    EXPECT_EQ(g.GetDistanceCurve().keyCount(), 2);
    EXPECT_EQ(g.GetMaxDistance(), 30.0f);
    EXPECT_EQ(log.records().size(), 0u);
}

// Names and numbers are both accepted, with 3 for UI and 4 for Music. A value that matches no
// type, such as 5 or an unknown name, falls back to Effect with one warning.
TEST_F(SFXGroupAssets, TypeByNameOrNumber) {
    struct Case {
        nlohmann::json value;
        SFXGroup::SFXType expected;
        bool warns;
    };
    const Case cases[] = {
        {"Effect", SFXGroup::SFXType::Effect, false},
        {"Voice", SFXGroup::SFXType::Voice, false},
        {"Ambient", SFXGroup::SFXType::Ambient, false},
        {"Music", SFXGroup::SFXType::Music, false},
        {3, SFXGroup::SFXType::UI, false},
        {4, SFXGroup::SFXType::Music, false},
        {5, SFXGroup::SFXType::Effect, true},
        {"Loud", SFXGroup::SFXType::Effect, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that a warning from one value is not counted against the next.
        log.clear();
        const SFXGroup g = SFXGroup::fromJson({{"type", "SFXGroup"}, {"sfxType", c.value}}, "T");
        EXPECT_EQ(g.GetSFXType(), c.expected) << c.value.dump();
        EXPECT_EQ(log.count(LogLevel::Warning), c.warns ? 1 : 0) << c.value.dump();
    }
}

TEST_F(SFXGroupAssets, ABadFieldWarnsOnceAndKeepsItsDefaultTheRestIsRead) {
    const SFXGroup g = SFXGroup::fromJson(nlohmann::json::parse(R"({
        "type": "SFXGroup", "Clips": ["Pop", "NoSuchClip", 7], "volume": [0.5], "pitch": "high",
        "delay": [0.1, 0.2], "looping": 1, "distanceCurve": {"keys": [[0]]}, "maxDistance": "far"})"),
                                          "Broken");
    // Entries that cannot be resolved become null slots instead of being dropped, so the other
    // clips keep their index and their share of the draws.
    ASSERT_EQ(g.Clips.size(), 3u);
    EXPECT_NE(g.Clips[0], nullptr);
    EXPECT_EQ(g.Clips[1], nullptr);
    EXPECT_EQ(g.Clips[2], nullptr);
    EXPECT_EQ(g.volume, Vec2(1, 1));
    EXPECT_EQ(g.pitch, Vec2(1, 1));
    EXPECT_EQ(g.delay, Vec2(0.1f, 0.2f));
    // The number 1 is not taken as true; looping has to be a JSON boolean.
    EXPECT_FALSE(g.IsLooping());
    EXPECT_EQ(g.GetDistanceCurve().keyCount(), 0);
    EXPECT_EQ(g.GetMaxDistance(), 50.0f);
    EXPECT_TRUE(
        log.has(LogLevel::Warning, "[SFXGroup] Broken: no clip named 'NoSuchClip'; it plays nothing."));
    EXPECT_TRUE(
        log.has(LogLevel::Warning, "[SFXGroup] Broken: a clip entry is not a name; it plays nothing."));
    EXPECT_TRUE(
        log.has(LogLevel::Warning, "[SFXGroup] Broken: ignored the 'volume' field (not a pair of finite numbers); it keeps its default."));
    // One warning for each bad item: the unknown clip, the numeric clip entry, volume, pitch,
    // looping, the curve and maxDistance. The valid delay adds none.
    EXPECT_EQ(log.count(LogLevel::Warning), 7);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "the clip bank is not asked for names it does not have";
}

TEST_F(SFXGroupAssets, DistanceCurveByAssetPath) {
    // A string in this field is the path of a curve asset, while an object holds the keys inline.
    // The tween curves serve here as assets known to exist.
    const SFXGroup g =
        SFXGroup::fromJson({{"type", "SFXGroup"}, {"distanceCurve", "Curves/Tweens/Linear"}}, "P");
    EXPECT_GT(g.GetDistanceCurve().keyCount(), 0);
    const SFXGroup missing =
        SFXGroup::fromJson({{"type", "SFXGroup"}, {"distanceCurve", "Curves/Nope"}}, "M");
    EXPECT_EQ(missing.GetDistanceCurve().keyCount(), 0);
    EXPECT_TRUE(log.has(LogLevel::Warning,
                        "[SFXGroup] M: no curve asset 'Curves/Nope'; the default roll-off is used."));
}

TEST_F(SFXGroupAssets, AMissingGroupIsReportedOnceAndPlaysNothing) {
    auto g = SFXGroup::Load("Audio/Groups/NoSuchGroup");
    ASSERT_NE(g, nullptr) << "callers get a silent group, never a null one";
    EXPECT_EQ(g->name, "NoSuchGroup");
    EXPECT_TRUE(g->Clips.empty());
    EXPECT_FALSE(g->Play());
    // The second load must not log again; the check below compares the complete list of errors, so
    // a repeat would fail it.
    SFXGroup::Load("Audio/Groups/NoSuchGroup");
    EXPECT_EQ(
        log.messages(LogLevel::Error),
        std::vector<std::string>{
            "[SFXGroup] Sound group 'Audio/Groups/NoSuchGroup' could not be loaded; it plays nothing."});
    // Play returned false, and it also left no temporary audio object behind in the world.
    EXPECT_TRUE(objectsNamed("TempAudio ()").empty());
}

TEST_F(SFXGroupAssets, EveryShippedGroupLoadsCleanlyWithPlayableClips) {
    const auto dir = DataPaths::assetsDir() / "Audio" / "Groups";
    int groups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = std::string(SFXGroup::kFolder) + entry.path().stem().string();
        // Loads through Resources and not SFXGroup::Load, because Load hands back a silent group
        // on failure and would hide a file that cannot be read.
        auto g = Resources::loadAsset<SFXGroup>(path);
        ASSERT_NE(g, nullptr) << path;
        ++groups;
        EXPECT_FALSE(g->Clips.empty()) << path;
        for (const auto& c : g->Clips) EXPECT_NE(c, nullptr) << path;
        // Each pair is a range from x to y, so the lower bound comes first in the files, although
        // the draw itself also accepts reversed bounds.
        for (Vec2 r : {g->volume, g->pitch, g->delay}) EXPECT_LE(r.x, r.y) << path;
        EXPECT_GE(g->volume.x, 0.0f) << path;
        EXPECT_LE(g->volume.y, 1.0f) << path;
        EXPECT_GT(g->pitch.x, 0.0f) << path;
        EXPECT_GT(g->GetDistanceCurve().keyCount(), 0)
            << path << ": the engine's roll-off is too steep at camera range";
        // A result of 0 from find means that the name starts with the word. Engine and siren clips
        // are sustained sounds, so their groups have to loop.
        const bool loopsByClip =
            g->Clips.front()->name().find("Engine") == 0 || g->Clips.front()->name().find("Siren") == 0;
        if (loopsByClip) {
            EXPECT_TRUE(g->IsLooping()) << path;
        }
    }
    // Keeps the test from passing on a folder without any group files.
    EXPECT_GT(groups, 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

class SFXGroupDraws : public test::SoundGroupFixture {};

TEST_F(SFXGroupDraws, EachPropertyIsAFreshDrawFromTheSharedSource) {
    auto g = group({"A", "B", "C"});
    g->volume = Vec2(0.6f, 0.8f);
    g->pitch = Vec2(1.2f, 0.9f);  // reversed bounds draw all the same
    g->delay = Vec2(0.25f, 0.25f);
    for (int i = 0; i < 20; ++i) {
        // The twin must make the same draws in the same order as the group: clip index, volume,
        // pitch, delay. One draw more or less on either side would shift every later comparison.
        const int index = twin.rangeI(0, 3);
        EXPECT_EQ(g->clip(), g->Clips[static_cast<size_t>(index)]);
        EXPECT_EQ(g->GetVolume(), twin.rangeF(0.6f, 0.8f));
        EXPECT_EQ(g->GetPitch(), twin.rangeF(1.2f, 0.9f));
        EXPECT_EQ(g->GetDelay(), 0.25f);
        // GetDelay uses up a draw even when both bounds are equal, so the twin makes one too and
        // drops the result.
        twin.rangeF(0.25f, 0.25f);
    }
}

}  // namespace
