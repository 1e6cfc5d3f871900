/*
 * Loads emergency variants from JSON and deals them from a shuffled deck. bank keeps the loaded
 * list, while _sessionBank is the deck, rebuilt from bank plus skill-dependent extras when a game
 * starts. Dealing takes the front card and moves it to the back, so the deck never runs out. A
 * debug choice goes before the job override, and that goes before the deck.
 */
#include "traffic/emergencies/EmergencyBank.h"

#include <algorithm>

#include "core/Extensions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/platform/Resources.h"
#include "core/GameMode_Base.h"
#include "wardrobe/CostumeSkillManager.h"

namespace {

std::vector<EmergencyBank::Settings> LoadList(const nlohmann::json& json, const char* key) {
    std::vector<EmergencyBank::Settings> out;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return out;
    for (const auto& entry : *it) {
        if (!entry.is_string()) {
            engine::Log::error(std::string("[EmergencyBank] An entry of '") + key + "' is not an asset name; left out.");
            continue;
        }
        // Settings that come back empty are dropped, so the returned list holds no null.
        if (auto settings = EmergencySettings::Load(entry.get<std::string>())) out.push_back(std::move(settings));
    }
    return out;
}

EmergencyBank::Settings LoadOne(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return nullptr;
    return EmergencySettings::Load(it->get<std::string>());
}

}  // namespace

void EmergencyBank::LoadContent(std::string_view path) {
    const auto json = engine::Resources::loadJson(path);
    if (!json || !json->is_object()) {
        // Returning here leaves the lists as they were.
        engine::Log::error("[EmergencyBank] Bank '" + std::string(path) + "' not found; no emergencies.");
        return;
    }
    bank = LoadList(*json, "bank");
    foodBank = LoadList(*json, "foodBank");
    ghostBank = LoadList(*json, "ghostBank");
    chickenBank = LoadList(*json, "chickenBank");
    jobOverrideEmergency = LoadOne(*json, "jobOverrideEmergency");
    tutorialEmergency = LoadOne(*json, "tutorialEmergency");
    if (bank.empty()) engine::Log::error("[EmergencyBank] The bank holds no emergency; none will be dealt.");
}

void EmergencyBank::onCreated() {
    // Both hooks get a default only if unset, so replacements installed before creation are kept.
    if (!skillMultiplier) skillMultiplier = CostumeSkillManager::GetEquippedMultiplier;
    if (!overrideEventBasedOnJob) overrideEventBasedOnJob = [] { return false; };
    // A bank that was filled beforehand is not overwritten by the content file.
    if (bank.empty() && !contentPath.empty()) LoadContent(contentPath);
    // This first deck has no skill extras; they come in with RebuildDeck.
    _sessionBank = bank;
    Extensions::Shuffle(_sessionBank);
}

void EmergencyBank::onEnabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this, &EmergencyBank::OnGameStateChange);
}

void EmergencyBank::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(this, &EmergencyBank::OnGameStateChange);
}

void EmergencyBank::OnGameStateChange(GameState oldState, GameState newState) {
    // Other state changes, such as a return to playing from elsewhere, keep the deck and its
    // position.
    if (oldState == GameState::GS_START && newState == GameState::GS_PLAYING) RebuildDeck();
}

int EmergencyBank::ExtraCount(float multiplier, size_t listSize) {
    // A multiplier of 1.5 on a list of 5 gives 2.5, which rounds to the even 2; on a list of 7 it
    // gives 3.5, which rounds to 4. Multipliers below 1 come out negative and are clamped to 0.
    const int n = engine::math::roundHalfEven((multiplier - 1.0f) * static_cast<float>(listSize));
    return std::clamp(n, 0, kMaxExtras);
}

void EmergencyBank::RebuildDeck() {
    _sessionBank = bank;
    const std::pair<const std::vector<Settings>*, CostumeSkillType> extras[] = {
        {&foodBank, CostumeSkillType::CST_FOOD_MORE},
        {&ghostBank, CostumeSkillType::CST_GHOSTS_MORE},
        {&chickenBank, CostumeSkillType::CST_CHICKENS_MORE},
    };
    engine::RandomSource& rng = engine::Random::shared();
    for (const auto& [list, skill] : extras) {
        if (list->empty()) continue;
        const int n = ExtraCount(skillMultiplier ? skillMultiplier(skill) : 1.0f, list->size());
        // Each draw is independent, so one variant can be added more than once.
        for (int i = 0; i < n; ++i)
            _sessionBank.push_back((*list)[static_cast<size_t>(rng.below(static_cast<int>(list->size())))]);
    }
    Extensions::Shuffle(_sessionBank);
}

EmergencyBank::Settings EmergencyBank::GetRandomEmergencySetting() {
    if (debugEmergency) return debugEmergency;
    // An empty bank deals nothing, not even the job override.
    if (bank.empty()) return nullptr;
    if (jobOverrideEmergency && overrideEventBasedOnJob && overrideEventBasedOnJob()) return jobOverrideEmergency;
    if (_sessionBank.empty()) return nullptr;
    Settings next = _sessionBank.front();
    // A deck of A, B, C deals A and becomes B, C, A, so every card comes up once before the first
    // returns.
    std::rotate(_sessionBank.begin(), _sessionBank.begin() + 1, _sessionBank.end());
    return next;
}

void EmergencyBank::SetDebugEmergency(std::string_view name) {
    // An unknown name keeps the earlier choice, and of several variants with the same name the
    // last one wins.
    for (const Settings& s : bank)
        if (s && s->name == name) debugEmergency = s;
    if (name == "None") debugEmergency = nullptr;
}
