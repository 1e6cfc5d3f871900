/*
 * Builds sounds from JSON records and checks the fields that come out: a record with only its type
 * gives the defaults, a full one overrides them, and a faulty one falls back field by field.
 * fromJson takes the record and the asset's name; the name appears in warnings, while GetName
 * returns the identifier held in the record.
 */
#include <gtest/gtest.h>

#include "core/Sound.h"
#include "engine/audio/SoundClip.h"
#include "engine/platform/Resources.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class SoundAsset : public test::WorldFixture {};

TEST_F(SoundAsset, ANewRecordHasTheEditorDefaults) {
    const Sound s = Sound::fromJson({{"type", "Sound"}}, "Blank");
    EXPECT_EQ(s.clip, nullptr);
    EXPECT_EQ(s.GetName(), "");
    EXPECT_EQ(s.volume, 0.8f);
    EXPECT_EQ(s.pitch, 1.0f);
    EXPECT_FALSE(s.looping);
    EXPECT_EQ(s.spatialBlend, 1.0f);
    EXPECT_EQ(s.minDistance, 0.0f);
    EXPECT_EQ(s.maxDistance, 500.0f);
}

TEST_F(SoundAsset, ReadsItsFieldsAndIsFoundByItsIdentifier) {
    // Each value differs from its default, so a field that was not read would show.
    const Sound s = Sound::fromJson(nlohmann::json::parse(R"({"type": "Sound", "clip": "EngineCar",
        "identifier": "Engine", "volume": 0.5, "pitch": 1.2, "looping": true, "spatialBlend": 0.25,
        "minDistance": 2, "maxDistance": 80})"),
                                    "CarEngine");
    ASSERT_NE(s.clip, nullptr);
    EXPECT_EQ(s.clip->name(), "EngineCar");
    EXPECT_EQ(s.GetName(), "Engine") << "the identifier, not the asset's name";
    EXPECT_EQ(s.volume, 0.5f);
    EXPECT_EQ(s.pitch, 1.2f);
    EXPECT_TRUE(s.looping);
    EXPECT_EQ(s.spatialBlend, 0.25f);
    EXPECT_EQ(s.minDistance, 2.0f);
    EXPECT_EQ(s.maxDistance, 80.0f);
    EXPECT_EQ(log.records().size(), 0u);
}

TEST_F(SoundAsset, AnUnknownClipOrBadFieldWarnsAndKeepsTheRest) {
    const Sound s = Sound::fromJson(
        {{"type", "Sound"}, {"clip", "Honk"}, {"identifier", "Horn"}, {"volume", "loud"}, {"pitch", 0.9}},
        "Horn");
    EXPECT_EQ(s.clip, nullptr);
    EXPECT_EQ(s.GetName(), "Horn");
    EXPECT_EQ(s.volume, 0.8f);
    EXPECT_EQ(s.pitch, 0.9f);
    // The whole list is compared, so an extra warning or a changed order fails too: clip first,
    // then volume.
    EXPECT_EQ(
        log.messages(LogLevel::Warning),
        (std::vector<std::string>{"[Sound] Horn: no clip named 'Honk'; it plays nothing.",
                                  "[Sound] Horn: ignored the 'volume' field (not a finite number); it keeps its default."}));
}

}  // namespace
