/*
 * Follows a sound's name to its samples: from a JSON recipe, from a WAV in the assets, or as
 * silence with one logged error. ClipBank is static, so the fixtures reset it around each test,
 * and tests with recipes of their own hand them over before asking for a clip. A recipe clip is
 * made late: get() returns a handle, and samples() reads the disk cache or synthesises and stores
 * the result. The bank's counts tell which of the two happened.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/ClipBank.h"
#include "engine/audio/SoundCache.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/DataPaths.h"

using namespace engine;

namespace {

// Resets the statics on both sides, so a test neither inherits recipes and clips from an earlier
// one nor leaves its own behind. The log member is built before the constructor's body runs, so it
// already captures during the first reset.
class ClipBankTest : public ::testing::Test {
  protected:
    ClipBankTest() { resetStatics(); }
    ~ClipBankTest() override { resetStatics(); }
    LogCapture log;
};

TEST_F(ClipBankTest, RendersOnceAndShares) {
    ClipBank::useRecipes(
        nlohmann::json::parse(R"({"Blip": {"layers": [{"wave": "sine", "freq": 880, "length": 0.05}]}})"));
    auto a = ClipBank::get("Blip");
    // Compares pointers: the second call must hand out the same clip, not an equal one.
    EXPECT_EQ(ClipBank::get("Blip"), a);
    EXPECT_EQ(a->name(), "Blip");
    // The clip runs 0.02 s longer than its single 0.05 s layer.
    EXPECT_NEAR(a->length(), 0.07, 1e-3);
    EXPECT_TRUE(ClipBank::has("Blip"));
    EXPECT_FALSE(ClipBank::has("Bloop"));
    EXPECT_EQ(log.records().size(), 0u);
}

TEST_F(ClipBankTest, AMissingNameLogsOnceAndGivesSilence) {
    ClipBank::useRecipes(nlohmann::json::object());
    auto a = ClipBank::get("Kazoo");
    // The silent clip is kept under the missing name, so this call finds it and logs nothing more.
    auto b = ClipBank::get("Kazoo");
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.has(LogLevel::Error, "[Audio] No sound recipe named 'Kazoo'"));
    EXPECT_EQ(a, b);
    EXPECT_NEAR(a->length(), ClipBank::kSilenceSeconds, 1e-3);
    EXPECT_TRUE(std::all_of(a->samples().begin(), a->samples().end(), [](int16_t s) { return s == 0; }));
}

TEST_F(ClipBankTest, ABrokenRowLogsItsNameAndGivesSilence) {
    // The misspelt "lenght" is what breaks the second row: an unknown field is an error, not
    // ignored.
    ClipBank::useRecipes(nlohmann::json::parse(R"({
        "Good": {"layers": [{"wave": "sine", "freq": 440, "length": 0.1}]},
        "Bad": {"layers": [{"wave": "sine", "freq": 440, "lenght": 0.1}]}})"));
    auto bad = ClipBank::get("Bad");
    ClipBank::get("Bad");
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "'Bad'"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "unknown field 'lenght'"));
    EXPECT_TRUE(std::all_of(bad->samples().begin(), bad->samples().end(), [](int16_t s) { return s == 0; }));
    EXPECT_GT(ClipBank::get("Good")->samples()[100], 0) << "one broken row spoils only itself";
}

TEST_F(ClipBankTest, AWavInTheAssetsServesANameWithoutARecipe) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("zorvik-bank-" + std::to_string(getpid()));
    fs::create_directories(dir / "Audio");
    SoundClip("Recorded", 8000, std::vector<int16_t>(800, 1000)).saveWav(dir / "Audio" / "Honk.wav");
    DataPaths::setAssetsDir(dir);
    // With no recipes at all, the WAV file is the only thing that can serve the name.
    ClipBank::useRecipes(nlohmann::json::object());
    EXPECT_TRUE(ClipBank::has("Honk"));
    auto clip = ClipBank::get("Honk");
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_EQ(clip->frameCount(), 800);
    // This path would lead back to the existing Honk.wav, so a plain check for the file would find
    // it; the name itself has to be refused.
    EXPECT_FALSE(ClipBank::has("../Audio/Honk")) << "names never reach outside the sound folder";
    fs::remove_all(dir);
    EXPECT_EQ(log.records().size(), 0u);
}

// Clips kept in a data folder of their own, whose cache folder the test can see and spoil.
class ClipCacheTest : public ClipBankTest {
  protected:
    // The base class has already reset the statics, so the folder and recipes set here stay in
    // force for the test.
    ClipCacheTest() {
        DataPaths::setDataDir(root);
        ClipBank::useRecipes(nlohmann::json::parse(kRecipes));
    }
    // Runs before the base destructor's reset, while root still exists as a member.
    ~ClipCacheTest() override { std::filesystem::remove_all(root); }

    static constexpr const char* kRecipes = R"({
        "Blip": {"layers": [{"wave": "square", "freq": 660, "length": 0.05}]},
        "Hiss": {"layers": [{"wave": "noise", "length": 0.08, "filter": {"type": "lowpass", "cutoff": 2000}}]}})";

    // Rebuilds the path the bank uses. The file name depends on the recipe row and on a seed taken
    // from the sound's name, so it must be computed from the same two inputs.
    std::filesystem::path file(const std::string& name) const {
        // The copy matters: indexing returns a reference into the parsed temporary, which is gone
        // after this statement.
        const auto row = nlohmann::json::parse(kRecipes)[name];
        return root / "cache" / "sounds" / SoundCache::fileName(row, SoundSynth::nameSeed(name));
    }
    // Renders straight from the recipe, past the bank and its cache, to give an independent
    // expected result.
    static std::vector<int16_t> fresh(const std::string& name) {
        const auto row = nlohmann::json::parse(kRecipes)[name];
        return SoundSynth::renderClip(name, SoundRecipe::fromJson(row))->samples();
    }
    // Forgets the clips in memory; the disk cache stays.
    static void relaunch() {
        // Also starts the counts from zero, so what a test reads after this covers only the new
        // run.
        ClipBank::clear();
        ClipBank::useRecipes(nlohmann::json::parse(kRecipes));
    }

    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zorvik-clip-cache-" + std::to_string(getpid()));
};

TEST_F(ClipCacheTest, AClipIsMadeOnlyWhenItsSoundIsFirstNeeded) {
    auto blip = ClipBank::get("Blip");
    ClipBank::get("Hiss");
    EXPECT_FALSE(blip->ready());
    EXPECT_EQ(ClipBank::counts().synthesised, 0);
    EXPECT_FALSE(std::filesystem::exists(file("Blip")));
    // Neither length() nor frameCount() makes the sound; samples() is the call that does.
    EXPECT_NEAR(blip->length(), 0.07, 1e-3);
    EXPECT_EQ(ClipBank::counts().synthesised, 0) << "the recipe gives the length";
    EXPECT_FALSE(blip->ready());
    EXPECT_EQ(blip->samples().size(), static_cast<size_t>(blip->frameCount()));
    EXPECT_EQ(ClipBank::counts().synthesised, 1) << "Hiss was never asked for";
    EXPECT_TRUE(std::filesystem::exists(file("Blip")));
    EXPECT_FALSE(std::filesystem::exists(file("Hiss")));
}

TEST_F(ClipCacheTest, ACachedClipReadsBackIdenticalToAFreshSynthesis) {
    for (const char* name : {"Blip", "Hiss"}) {
        SCOPED_TRACE(name);
        const std::vector<int16_t> first = ClipBank::get(name)->samples();
        relaunch();
        const std::vector<int16_t> cached = ClipBank::get(name)->samples();
        EXPECT_EQ(ClipBank::counts().readFromCache, 1);
        EXPECT_EQ(ClipBank::counts().synthesised, 0);
        EXPECT_EQ(cached, first);
        // Hiss is made of noise, so this holds only if the noise comes out the same on every
        // render.
        EXPECT_EQ(cached, fresh(name));
        // Puts the counts back to zero so that the next name is judged alone.
        relaunch();
    }
    EXPECT_EQ(log.records().size(), 0u);
}

TEST_F(ClipCacheTest, ABrokenCacheFileIsReportedAndMadeAgain) {
    struct Spoil {
        const char* what;
        std::string bytes;
    };
    const Spoil spoils[] = {{"garbage", "not a sound at all"},
                            {"empty", ""},
                            {"cut short", "RIFFxxxxWAVEfmt "}};
    for (const Spoil& spoil : spoils) {
        SCOPED_TRACE(spoil.what);
        // Makes sure the cache folder and file exist before the file is overwritten.
        ClipBank::get("Blip")->samples();
        {
            // The inner block closes the stream, so the spoilt bytes are on disk before the bank
            // reads them.
            std::ofstream out(file("Blip"), std::ios::binary | std::ios::trunc);
            out << spoil.bytes;
        }
        relaunch();
        // Drops records of earlier rounds, so the warning count below belongs to this case.
        log.clear();
        EXPECT_EQ(ClipBank::get("Blip")->samples(), fresh("Blip"));
        EXPECT_EQ(ClipBank::counts().synthesised, 1);
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "is unreadable"));
        // Nothing is spoilt this time: a read from the cache proves that the last synthesis
        // replaced the broken file.
        relaunch();
        EXPECT_EQ(ClipBank::get("Blip")->samples(), fresh("Blip")) << "the cache holds the good clip again";
        EXPECT_EQ(ClipBank::counts().readFromCache, 1);
        relaunch();
    }
}

// A stale file is avoided through its name: a different row or second argument gives a different
// file name, so the old file is not looked up.
TEST_F(ClipCacheTest, AChangedRecipeOrSynthesiserVersionNeverReadsTheOldFile) {
    const auto row = nlohmann::json::parse(kRecipes)["Blip"];
    auto louder = row;
    louder["gain"] = 0.5;
    EXPECT_NE(SoundCache::fileName(louder, 7), SoundCache::fileName(row, 7));
    EXPECT_NE(SoundCache::fileName(row, 8), SoundCache::fileName(row, 7));
    // nlohmann::json keeps object keys sorted, so both texts parse to equal values and must share
    // one file name.
    EXPECT_EQ(SoundCache::fileName(nlohmann::json::parse(R"({"layers": [], "gain": 1})"), 7),
              SoundCache::fileName(nlohmann::json::parse(R"({"gain": 1, "layers": []})"), 7))
        << "key order is no change";
}

TEST_F(ClipCacheTest, PreparingInTheBackgroundMakesEveryClipOnce) {
    ClipBank::prepareAllInBackground();
    auto blip = ClipBank::get("Blip");
    auto hiss = ClipBank::get("Hiss");
    // Polls for at most about 10 s (1000 waits of 10 ms), so a stuck worker fails the test instead
    // of hanging it.
    for (int i = 0; i < 1000 && !(blip->ready() && hiss->ready()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(blip->ready() && hiss->ready());
    // Every clip is ready by now, so a second pass has nothing to make and the count must stay at
    // 2.
    ClipBank::prepareAllInBackground();
    EXPECT_EQ(blip->samples(), fresh("Blip"));
    EXPECT_EQ(hiss->samples(), fresh("Hiss"));
    EXPECT_EQ(ClipBank::counts().synthesised, 2);
}

// The shipped recipes: every named sound renders, is audible, has headroom and stays in range.
TEST_F(ClipBankTest, EveryShippedRecipeRenders) {
    // The least set of names that must exist. No recipes are set here, so the bank uses its own,
    // and the loop further down renders all of those, listed here or not.
    const char* required[] = {"HornShortA",
                              "HornLongA",
                              "HornTruck",
                              "HornBus",
                              "HornTaxi",
                              "EngineCar",
                              "EngineTruck",
                              "EngineBus",
                              "EngineMonster",
                              "SirenPolice",
                              "SirenAmbulance",
                              "SirenFire",
                              "BrakeSqueal",
                              "TyreSkid",
                              "Crash",
                              "Explosion",
                              "WhistleConductor",
                              "WhistleReferee",
                              "NoteC4",
                              "NoteCs4",
                              "NoteB4",
                              "NoteC5",
                              "Pop",
                              "CoinPickup",
                              "GemPickup",
                              "GiftOpen",
                              "ClickPositive",
                              "ClickNegative",
                              "ClickTab",
                              "CountdownTick",
                              "Combo",
                              "ScoreDing",
                              "ChickenCluck",
                              "GhostWoo",
                              "ReindeerBells",
                              "SaucerHum",
                              "AmbientCity",
                              "TimeOutMusic",
                              "GameOverSting"};
    for (const char* name : required) EXPECT_TRUE(ClipBank::has(name)) << name;
    const auto names = ClipBank::recipeNames();
    EXPECT_GE(names.size(), std::size(required));
    for (const auto& name : names) {
        auto clip = ClipBank::get(name);
        int peak = 0;
        // Widened to int because the magnitude of -32768 does not fit in int16_t.
        for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(clip->length(), 0.02) << name;
        // The peak must lie above 1638, a twentieth of full scale, and below 29490, nine tenths of
        // it.
        EXPECT_GT(peak, 32767 / 20) << name << " is barely audible";
        EXPECT_LT(peak, 32767 * 9 / 10) << name << " has no headroom";
    }
    EXPECT_EQ(log.records().size(), 0u);
}

}  // namespace
