/*
 * Builds one mission per costume from a data asset and keeps it in step with the local store and
 * the game service. _Initialize runs once in a fixed order: build the list, load stored progress,
 * ask the service, then activate what is still open. From then on missions report back through
 * onChanged, which stores them, and onCompleted, which tells the service, the menu banners and the
 * costume screen. Static lookups reach the list through the singleton and may be the call that
 * triggers initialisation.
 */
#include "progression/AchievementMissionManager.h"

#include <algorithm>

#include "core/GameMode_Base.h"
#include "core/SaveManager.h"
#include "core/qvlib/AssetFields.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "progression/GameCenterManager.h"
#include "progression/JobKind.h"
#include "progression/MenuBanners.h"
#include "wardrobe/Costume.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/ItemManagement.h"

using BriskoTools::GameState;

namespace {

// The mission table as the asset lists it, by costume flag.
struct MissionRow {
    // A plain int rather than the enum, so fromJson can hold -1 for an entry without a valid
    // costume.
    int costume = 0;
    Mission::Kind kind = Mission::Kind::Mission_ClearCar;
    MissionType type = MissionType::CUMULATIVE;
    int target = 1;
    Mission::Params params;
    std::string text;
    std::string achievementID;
};

// Matches the exact upper-case names; anything else gives NONE without a warning.
ThrowableItemType ThrowableNamed(const std::string& name) {
    if (name == "DONUT") return ThrowableItemType::DONUT;
    if (name == "PARCEL") return ThrowableItemType::PARCEL;
    if (name == "BASKETBALL") return ThrowableItemType::BASKETBALL;
    if (name == "SANTAGIFT") return ThrowableItemType::SANTAGIFT;
    return ThrowableItemType::NONE;
}

struct MissionTable {
    static constexpr const char* typeTag = AchievementMissionManager::typeTag;
    std::vector<MissionRow> rows;

    // A missing or non-array missions entry gives an empty table, and an entry with an unknown
    // kind or costume costs only itself, so the rest of the list still loads.
    static MissionTable fromJson(const nlohmann::json& json) {
        MissionTable t;
        const auto it = json.find("missions");
        if (it == json.end() || !it->is_array()) return t;
        for (const auto& entry : *it) {
            if (!entry.is_object()) continue;
            QvLib::AssetFields f(entry, "AchievementMissions", entry.value("name", std::string("?")));
            MissionRow r;
            // The default -1 lies outside the accepted range 0 to SNOW, so the check below can
            // tell an absent costume from flag 0.
            r.costume = f.integer("costume", -1, 0, static_cast<int>(CostumeFlag::SNOW));
            if (!Mission::KindNamed(f.text("kind", ""), r.kind) || r.costume < 0) {
                f.warn("no such mission kind or costume; the mission is left out");
                continue;
            }
            // Only the exact text SESSION_ONLY selects that type; any other value counts as
            // CUMULATIVE.
            r.type = f.text("missionType", "CUMULATIVE") == "SESSION_ONLY" ? MissionType::SESSION_ONLY
                                                                           : MissionType::CUMULATIVE;
            r.target = f.integer("target", 1, 1, 1000000);
            r.params.vehicle = VehicleFlagNamed(f.text("vehicle", "VTF_None"));
            r.params.throwable = ThrowableNamed(f.text("throwable", "NONE"));
            r.params.timeLimit = f.number("timeLimit", 0.0f, 0.0f, 3600.0f);
            r.text = f.text("text", "");
            r.achievementID = f.text("achievementID", "");
            t.rows.push_back(std::move(r));
        }
        return t;
    }
};

}  // namespace

AchievementMissionManager* AchievementMissionManager::Instance() {
    return engine::Singleton<AchievementMissionManager>::get();
}

void AchievementMissionManager::onCreated() {
    if (!engine::Singleton<AchievementMissionManager>::claim(*this)) return;
    // The hook captures nothing and looks the mission up on each call, so it holds no pointer to
    // this manager. It answers false for a costume without a mission, and also when no manager is
    // found.
    ItemManagement::missionUnfinished = [](CostumeFlag flag) {
        const AchievementMission* am = GetAchievementMissionFromFlag(flag);
        return am && !am->IsCompleted();
    };
    _Initialize();
}

void AchievementMissionManager::onEnabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.add(this,
                                                              &AchievementMissionManager::OnGameStateChange);
}

void AchievementMissionManager::onDisabled() {
    BriskoTools::GameMode_Base::onGameStateChangeDelegate.remove(
        this, &AchievementMissionManager::OnGameStateChange);
}

// Can be entered from onCreated, a game state change or a lookup by flag, whichever comes first;
// the flag makes later calls return at once. Stored progress has to be loaded before activation,
// because _ActivateMissions skips missions that are already complete.
void AchievementMissionManager::_Initialize() {
    if (_initialized) return;
    _BuildList();
    _LoadMissionData();
    // The service's answer finds the manager again: this one may be gone by then.
    GameCenterManager::LoadAchievements([](bool ok, const std::vector<engine::AchievementState>& list) {
        if (AchievementMissionManager* m = Instance()) m->_OnAchievementsAnswered(ok, list);
    });
    _ActivateMissions();
    _initialized = true;
}

// Each mission is held through a unique_ptr, so sorting the list moves only the pointers, and the
// addresses that _Holding compares stay valid.
void AchievementMissionManager::_BuildList() {
    auto table = engine::Resources::loadAsset<MissionTable>(assetPath);
    if (!table) {
        engine::Log::error(std::string("[ AchievementMissionMananger ] Missions '") + assetPath +
                           "' not found; no costume has a mission.");
        // An empty table lets the code below run as usual and end with no missions.
        table = std::make_shared<const MissionTable>();
    }
    for (const MissionRow& r : table->rows) {
        const auto flag = static_cast<CostumeFlag>(r.costume);
        // The first row for a costume wins. A second row with the same flag is dropped, which
        // keeps lookups by flag unambiguous and storage prefixes unique.
        const bool present = std::any_of(_missionList.begin(), _missionList.end(),
                                         [&](const auto& am) { return am->rewardFlag == flag; });
        if (present) continue;
        auto mission = std::make_unique<Mission>(r.kind, r.type, r.target, r.text, r.params);
        // The manager owns the mission and with it this callback, which is why capturing this is
        // enough. Completion goes through the static handler, which finds the manager itself.
        mission->onChanged = [this](Mission& m) { _Store(m); };
        mission->onCompleted = [](Mission& m) { OnMissionComplete(m); };
        _missionList.push_back(
            std::make_unique<AchievementMission>(std::move(mission), flag, r.achievementID));
    }
    std::sort(_missionList.begin(), _missionList.end(),
              [](const auto& a, const auto& b) { return a->rewardFlag < b->rewardFlag; });
    engine::Log::info("[ AchievementMissionMananger ] Loaded Mission List: " +
                      std::to_string(_missionList.size()) + " entries.");
}

// Also reached from LoadAchievementData, which reads the store again into the existing missions
// without rebuilding the list.
void AchievementMissionManager::_LoadMissionData() {
    for (const auto& am : _missionList) am->mission->LoadLocalData(am->GetStoragePrefix());
}

void AchievementMissionManager::LoadAchievementData() {
    if (AchievementMissionManager* m = Instance()) m->_LoadMissionData();
}

void AchievementMissionManager::_OnAchievementsAnswered(bool ok,
                                                        const std::vector<engine::AchievementState>& list) {
    // A failed answer says nothing about the achievements. Going on with an empty list would make
    // each completed mission look unreported and send it again.
    if (!ok) return;
    for (const auto& am : _missionList) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const engine::AchievementState& a) {
            return a.id == am->achievementID;
        });
        // An achievement absent from the list counts as not done there, so a mission completed
        // here is still reported.
        const bool doneThere = it != list.end() && it->completed;
        if (it != list.end())
            engine::Log::info("[ Achievements ] Mission '" + am->achievementID + "' is " +
                              (doneThere ? "completed" : "incomplete") + " on GP.");
        // A completion known only to the service is taken over here. The answer can arrive after
        // _ActivateMissions, so the mission may already be subscribed and has to be deactivated.
        if (doneThere && !am->IsCompleted()) {
            am->mission->ForceComplete();
            am->mission->DeactivateCallbacks();
            _Store(*am->mission);
        } else if (!doneThere && am->IsCompleted()) {
            // An earlier report was lost: tell the service again.
            _Report(*am);
        }
    }
}

void AchievementMissionManager::_ActivateMissions() {
    engine::Log::info("[ Activating Achievement Missions ]");
    for (const auto& am : _missionList) {
        if (am->IsCompleted()) continue;
        am->mission->ActivateCallbacks();
        engine::Log::info("Activated callbacks for achievement mission '" + am->GetStoragePrefix() + "'.");
    }
    engine::Log::info("[ Finished ]");
}

void AchievementMissionManager::onFrame() {
    if (!_initialized) return;
    // Unscaled time keeps running while the time scale is zero, so the missions are ticked with
    // real frame time even then.
    const float dt = engine::Time::unscaledDelta();
    for (const auto& am : _missionList) am->mission->Update(dt);
}

void AchievementMissionManager::OnGameStateChange(GameState oldState, GameState newState) {
    _Initialize();
    // Only missions that are subscribed and still open hear of the change.
    for (const auto& am : _missionList)
        if (am->mission->IsActivated() && !am->mission->IsComplete())
            am->mission->OnGameStateChange(oldState, newState);
}

// Writes each mission first, then saves once for the whole list.
void AchievementMissionManager::onQuit() {
    for (const auto& am : _missionList) am->mission->SaveLocalData(am->GetStoragePrefix());
    SaveManager::Save();
}

// Compares addresses, not contents, since two costumes may have missions of the same kind and
// target.
AchievementMission* AchievementMissionManager::_Holding(const Mission& mission) {
    for (const auto& am : _missionList)
        if (am->mission.get() == &mission) return am.get();
    return nullptr;
}

// Runs on each reported change, hence the quieter Debug log level. The prefix comes from the
// owning entry, so a mission outside the list is ignored.
void AchievementMissionManager::_Store(const Mission& mission) {
    if (AchievementMission* am = _Holding(mission))
        mission.SaveLocalData(am->GetStoragePrefix(), engine::LogLevel::Debug);
}

// Sends the fixed value 100.0, so call it only for completed missions; partial progress is not
// sent from here.
void AchievementMissionManager::_Report(const AchievementMission& am) {
    GameCenterManager::ReportAchievementProgress(am.achievementID, 100.0);
}

// Static, so the mission's callback needs no manager pointer. Without a manager, or with a mission
// it does not hold, nothing is reported or announced. The costume screen may not exist at this
// moment; the banners are told either way.
void AchievementMissionManager::OnMissionComplete(Mission& mission) {
    AchievementMissionManager* m = Instance();
    AchievementMission* am = m ? m->_Holding(mission) : nullptr;
    if (!am) {
        engine::Log::warning("Error finding achievement mission with mission data.");
        return;
    }
    m->_Report(*am);
    engine::Log::info("[ Achievement ] Completed Achievement: " + am->GetStoragePrefix());
    MenuBanners::OnNewCostumeUnlock(am->rewardFlag);
    if (CostumeScreen* screen = CostumeScreen::Instance()) screen->OnNewCostumeUnlock(am->rewardFlag);
}

// The result stays owned by the manager; it is null when there is no manager or the costume has no
// mission. Initialising first lets an early lookup see the built list.
AchievementMission* AchievementMissionManager::GetAchievementMissionFromFlag(CostumeFlag flag) {
    AchievementMissionManager* m = engine::Singleton<AchievementMissionManager>::cached();
    if (!m) return nullptr;
    m->_Initialize();
    for (const auto& am : m->_missionList)
        if (am->rewardFlag == flag) return am.get();
    return nullptr;
}

// An item that belongs to no costume gives null, as does a costume without a mission.
AchievementMission* AchievementMissionManager::GetAchievementMissionFromItem(const EquippableItem* item) {
    const Costume* c = ItemManagement::CostumeFromItem(item);
    return c ? GetAchievementMissionFromFlag(c->costumeFlag) : nullptr;
}

AchievementMission* AchievementMissionManager::_GetAchievementMissionFromAchievementID(
    const std::string& id) {
    for (const auto& am : _missionList)
        if (am->achievementID == id) return am.get();
    return nullptr;
}
