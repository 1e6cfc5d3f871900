/*
 * Counts progress toward one target by listening to the single hub event that belongs to the
 * mission's kind. ActivateCallbacks subscribes; EventCallback then applies the kind's rule to
 * _progress, lets _CheckProgress cap and complete it, and reports through onChanged. The timed
 * kinds also need regular Update calls, which age the countdowns that CountWindow turns into
 * progress. A round start resets session missions, while LoadLocalData and SaveLocalData exchange
 * the state with the save data under keys built from a prefix.
 */
#include "progression/Mission.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/LocMaster.h"
#include "core/SaveManager.h"
#include "engine/core/Log.h"
#include "progression/HubEvents.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/car/BriskoCar_Collision.h"
#include "traffic/car/BriskoCar_Root.h"
#include "wardrobe/EquippableItem.h"
#include "wardrobe/ItemManagement.h"

using BriskoTools::GameState;
using K = Mission::Kind;

namespace {

// Ties a kind to the name KindNamed accepts and the hub event EventOf returns. Two kinds may share
// an event and differ only in their rule in EventCallback.
struct KindInfo {
    K kind;
    const char* name;
    const char* event;
};

// A new kind needs a row here and a higher kKindCount. Extra rows do not compile, but a missing
// one would be filled with null pointers, which KindNamed must not compare. Row order is free, as
// both lookups search by value.
constexpr std::array<KindInfo, Mission::kKindCount> kKinds{{
    {K::Mission_ClearCar, "Mission_ClearCar", "ScoreIncreaseEvent"},
    {K::Mission_ClearCarsInSeconds, "Mission_ClearCarsInSeconds", "ScoreIncreaseEvent"},
    {K::Mission_StopSpecificCarType, "Mission_StopSpecificCarType", "StopCarFirstTimeEvent"},
    {K::Mission_TapSpecificCarMission, "Mission_TapSpecificCarMission", "TapCarFirstTimeEvent"},
    {K::Mission_MashSpecificCarMission, "Mission_MashSpecificCarMission", "TapCarEvent"},
    {K::Mission_StopSpecificCarTypeSimultaneously, "Mission_StopSpecificCarTypeSimultaneously",
     "StopCarEvent"},
    {K::Mission_CollectEgg, "Mission_CollectEgg", "EggCollectEvent"},
    {K::Mission_CollectParcel, "Mission_CollectParcel", "BoxCollectEvent"},
    {K::Mission_CollectFood, "Mission_CollectFood", "FoodCollectEvent"},
    {K::Mission_CauseCrash, "Mission_CauseCrash", "CarCrashEvent"},
    {K::Mission_FinalScore, "Mission_FinalScore", "GameCompleteEvent"},
    {K::Mission_CollectThrowableItem, "Mission_CollectThrowableItem", "ThrowableItemCollectEvent"},
    {K::Mission_CollectThrowableItemInTimeLimit, "Mission_CollectThrowableItemInTimeLimit",
     "ThrowableItemCollectEvent"},
    {K::Mission_EquipUniqueCostume, "Mission_EquipUniqueCostume", "ChangeOutfitEvent"},
    {K::Mission_CollectReindeerGift, "Mission_CollectReindeerGift", "ReindeerGiftCollectEvent"},
}};

// The prefix keeps missions apart in the save data: "HAT" gives "HAT_ACHIEVEMENT_PROGRESS".
std::string Key(const std::string& prefix, const char* what) {
    return prefix + "_" + what;
}

// An empty slot yields an empty id, so the same outfit with and without a hat makes two different
// sets.
std::string IdOf(const EquippableItem* item) {
    return item ? item->uniqueID : std::string();
}

}  // namespace

Mission::Mission(Kind kind, MissionType type, int target, std::string locString, Params params)
    : _kind(kind), _missionType(type), _target(target), _locString(std::move(locString)), _params(params) {}

// The listener captures this, so it has to be removed before the object goes.
Mission::~Mission() {
    DeactivateCallbacks();
}

// out is written only on a match; an unknown name leaves it untouched.
bool Mission::KindNamed(std::string_view name, Kind& out) {
    for (const auto& k : kKinds)
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

const char* Mission::EventOf(Kind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.event;
    return "";
}

// Drops any earlier subscription first, so calling this twice does not count each event twice. If
// the hub has no such event the mission still becomes activated, with _token at 0.
void Mission::ActivateCallbacks() {
    DeactivateCallbacks();
    if (EventManager::JobEvent* e = HubEvents::Find(EventOf(_kind)))
        _token = e->listen([this](const std::any& obj) { EventCallback(obj); });
    _callbacksEnabled = true;
}

void Mission::DeactivateCallbacks() {
    if (!_callbacksEnabled) return;
    if (EventManager::JobEvent* e = HubEvents::Find(EventOf(_kind))) e->remove(_token);
    _token = 0;
    _callbacksEnabled = false;
}

// A complete mission ignores further events, so onCompleted cannot be called a second time from
// here. When the event carries no car, car is null and the rules that ask for a car kind do not
// match.
void Mission::EventCallback(const std::any& obj) {
    if (_isComplete) return;
    HubEvents::Car* car = HubEvents::CarOf(obj);
    const auto carOfKind = [&] { return car && HubEvents::KindOf(*car) == _params.vehicle; };
    const auto throwableOfKind = [&] {
        const auto n = HubEvents::NumberOf(obj);
        return n && *n == static_cast<int>(_params.throwable);
    };
    // Compared at the end, so events that match nothing do not trigger onChanged and the store
    // behind it.
    const int before = _progress;
    switch (_kind) {
        case K::Mission_ClearCar:
        case K::Mission_CollectEgg:
        case K::Mission_CollectParcel:
        case K::Mission_CollectFood:
        case K::Mission_CollectReindeerGift:
            ++_progress;
            break;
        case K::Mission_ClearCarsInSeconds:
            // Needs an event with a payload, whereas Mission_ClearCar counts the same event with
            // or without one.
            if (obj.has_value()) CountWindow();
            break;
        case K::Mission_StopSpecificCarType:
        case K::Mission_TapSpecificCarMission:
            if (carOfKind()) ++_progress;
            break;
        case K::Mission_MashSpecificCarMission:
            if (!carOfKind()) break;
            // Counts taps in a row on one car. Taps A, A, A, B, B give 1, 2, 3, 1, 2. Cars of
            // another kind have already been dropped above, so tapping one does not break the
            // streak.
            if (_latestCarRef.get() == car) {
                ++_progress;
            } else {
                _latestCarRef = engine::Handle<HubEvents::Car>(car);
                _progress = 1;
            }
            break;
        case K::Mission_StopSpecificCarTypeSimultaneously:
            if (carOfKind()) CountSimultaneousStops();
            break;
        case K::Mission_CauseCrash:
            if (HubEvents::State() == GameState::GS_ENDING) ++_progress;
            break;
        case K::Mission_FinalScore: {
            const auto score = HubEvents::NumberOf(obj);
            // Only an exact hit counts: with a target of 50, a score of 50 gives 50, while 49 and
            // 51 both give 0.
            _progress = score && *score == _target ? *score : 0;
            break;
        }
        case K::Mission_CollectThrowableItem:
            if (throwableOfKind()) ++_progress;
            break;
        case K::Mission_CollectThrowableItemInTimeLimit:
            if (throwableOfKind() && HubEvents::State() == GameState::GS_PLAYING) {
                CountWindow();
                engine::Log::info("Latest: " + std::to_string(_progress));
            }
            break;
        case K::Mission_EquipUniqueCostume:
            RecordOutfit();
            break;
    }
    _CheckProgress();
    // _isComplete was false on entry, so true here means this event completed the mission. That
    // matters when the cap hides the step: a loaded 5 of 5 goes to 6, is cut back to 5 and equals
    // before, yet the completion must still be reported.
    if (_progress != before || _isComplete) Changed();
}

// Each hit opens its own countdown, and progress is the number still open. With a limit of 10
// seconds, hits at 0, 4 and 11 give 1, 2 and 2, since the first has run out by the third.
void Mission::CountWindow() {
    _countdowns.push_back(_params.timeLimit);
    _progress = static_cast<int>(_countdowns.size());
}

// Recounts the whole vehicle list at each stop, so progress can also fall when cars have moved on.
// Without a VehicleManager the old value stays.
void Mission::CountSimultaneousStops() {
    const VehicleManager* registry = VehicleManager::Instance();
    if (!registry) return;
    int stopped = 0;
    for (const auto& entry : registry->list) {
        HubEvents::Car* c = entry.get();
        if (!c || HubEvents::KindOf(*c) != _params.vehicle) continue;
        const BriskoTools::BriskoCar_Collision* collision = c->collision.get();
        Base_InputController* controller = c->inputController.get();
        const Zorvik_InputController* driver = controller ? controller->As_Zorvik() : nullptr;
        // A car without a collision part, or with a controller that is no Zorvik one, is not
        // counted. The others must be stopped by the player and not yet released.
        if (collision && collision->isAlive() && driver && !driver->IsReleased() &&
            driver->WasStoppedByPlayer())
            ++stopped;
    }
    _progress = stopped;
}

// The event only says that something changed; the set is read from what is worn now. A combination
// already recorded leaves progress alone.
void Mission::RecordOutfit() {
    EquipmentSet set{IdOf(ItemManagement::currentHat()), IdOf(ItemManagement::currentOutfit()),
                     IdOf(ItemManagement::currentProp())};
    for (const auto& known : _equippedSets)
        if (known == set) return;
    // With a stored count of 3 and no recorded sets, the first new outfit gives max(4, 1) = 4.
    _equippedSets.push_back(std::move(set));
    // A count stored without its outfits stays the floor.
    _progress = std::max(_progress + 1, static_cast<int>(_equippedSets.size()));
}

void Mission::TickWindow(std::vector<float>& countdowns, float deltaTime) {
    // Runs from the back, so erasing an entry does not shift those still to be visited. A
    // countdown at exactly 0 is still open.
    for (std::size_t i = countdowns.size(); i-- > 0;) {
        countdowns[i] -= deltaTime;
        if (countdowns[i] < 0.0f) countdowns.erase(countdowns.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Only ages the countdowns. _progress keeps its last value until the next hit recounts them, and
// an inactive mission's windows stand still.
void Mission::Update(float deltaTime) {
    if (!_callbacksEnabled) return;
    if (_kind != K::Mission_ClearCarsInSeconds && _kind != K::Mission_CollectThrowableItemInTimeLimit) return;
    TickWindow(_countdowns, deltaTime);
}

// Timed throwable missions lose their open windows at every state change, whatever their type, so
// hits from two phases never add up. Mission_ClearCarsInSeconds loses them only through a session
// reset.
void Mission::OnGameStateChange(GameState, GameState newState) {
    if (_kind == K::Mission_CollectThrowableItemInTimeLimit) _countdowns.clear();
    if (newState == GameState::GS_START) _TryReset();
}

bool Mission::_TryReset() {
    if (_missionType != MissionType::SESSION_ONLY) return false;
    engine::Log::info("[ Mission ] Reset Mission Progress: ");
    _Reset();
    return true;
}

// Completion and recorded outfits survive, so a session mission once finished stays finished.
// Nothing is reported through onChanged.
void Mission::_Reset() {
    _progress = 0;
    _countdowns.clear();
    _latestCarRef = engine::Handle<HubEvents::Car>();
}

void Mission::_CheckProgress() {
    if (_isComplete || _progress < _target) return;
    _progress = _target;
    // Set before the callback runs, so an event raised from inside onCompleted finds the mission
    // complete and is ignored.
    _isComplete = true;
    if (onCompleted) onCompleted(*this);
}

// Progress keeps its value and onChanged is not called, so a caller who wants this stored has to
// save it.
void Mission::ForceComplete() {
    _isComplete = true;
}

std::string Mission::GetProgressString() const {
    std::string text = LocMaster::GetText(_locString);
    // Replaces every occurrence: "<n1>/<n2>" at 3 of 10 becomes "3/10". Searching on from the same
    // position ends because the inserted number cannot contain a placeholder.
    for (const auto& [what, with] : {std::pair<std::string_view, int>{"<n1>", _progress}, {"<n2>", _target}})
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
            text.replace(at, what.size(), std::to_string(with));
    return text;
}

// Merges the stored values into the live ones instead of overwriting them. Cumulative progress is
// not lowered below the live value except by the cap at the target, and completion can only turn
// from false to true. A session mission starts at 0 but still takes over a stored completion.
void Mission::LoadLocalData(const std::string& prefix) {
    const std::string progressKey = Key(prefix, SERIALIZED_ACHIEV_PROGRESS);
    const std::string completeKey = Key(prefix, SERIALIZED_ACHIEV_COMPLETE);
    engine::Log::info("[ Loading Achievement Data - " + prefix + " ]");
    const int prevProgress = _progress;
    const int storedProgress = SaveManager::GetInt(progressKey, DEFAULT_PROGRESS_VALUE);
    if (_missionType == MissionType::SESSION_ONLY) {
        _progress = 0;
    } else {
        // The outfits come first because their number takes part in the maximum below: 2 stored, 3
        // live and 4 recorded give 4.
        if (_kind == K::Mission_EquipUniqueCostume)
            SetsFromText(SaveManager::GetString(Key(prefix, SERIALIZED_ACHIEV_SETS), ""));
        _progress = std::max({storedProgress, _progress, static_cast<int>(_equippedSets.size())});
    }
    engine::Log::info("[ Data ] ID:" + progressKey + "\tPrev:" + std::to_string(prevProgress) +
                      "\tLocal:" + std::to_string(storedProgress) + "\tFinal:" + std::to_string(_progress));
    const bool prevComplete = _isComplete;
    const int storedComplete = SaveManager::GetInt(completeKey, DEFAULT_COMPLETE_VALUE);
    _isComplete = storedComplete != 0 || _isComplete;
    // Only caps the value. Reaching the target by loading does not complete the mission; that is
    // left to the next event.
    if (_isComplete || _progress > _target) _progress = std::min(_progress, _target);
    engine::Log::info("[ Data ] ID:" + completeKey + "\tPrev:" + std::to_string(prevComplete ? 1 : 0) +
                      "\tLocal:" + std::to_string(storedComplete) +
                      "\tFinal:" + std::to_string(_isComplete ? 1 : 0));
}

void Mission::SaveLocalData(const std::string& prefix, engine::LogLevel level) const {
    engine::Log::write(level, "[ Saving Achievement Data - " + prefix + " ]");
    if (_missionType == MissionType::CUMULATIVE) {
        SaveManager::SetInt(Key(prefix, SERIALIZED_ACHIEV_PROGRESS), _progress);
        engine::Log::write(level, "[ Data ] ID:" + Key(prefix, SERIALIZED_ACHIEV_PROGRESS) +
                                      "\tValue:" + std::to_string(_progress));
        // Written along with the count, so that after a restart an outfit worn before is
        // recognised and not counted again.
        if (_kind == K::Mission_EquipUniqueCostume)
            SaveManager::SetString(Key(prefix, SERIALIZED_ACHIEV_SETS), SetsText());
    }
    SaveManager::SetInt(Key(prefix, SERIALIZED_ACHIEV_COMPLETE), _isComplete ? 1 : 0);
    engine::Log::write(level, "[ Data ] ID:" + Key(prefix, SERIALIZED_ACHIEV_COMPLETE) +
                                  "\tValue:" + std::to_string(_isComplete ? 1 : 0));
    engine::Log::write(level, "[ Finished ]");
}

// Sets as "hat,body,prop" joined by ';'. Item ids never hold either character.
std::string Mission::SetsText() const {
    std::string out;
    for (const auto& s : _equippedSets) {
        // An empty id still leaves its commas, so two sets can read "h1,b1,;h2,b2,p2".
        if (!out.empty()) out += ';';
        out += s.hat + ',' + s.body + ',' + s.prop;
    }
    return out;
}

// Adds to the sets already known and skips duplicates, so loading twice changes nothing. Empty
// text adds none.
void Mission::SetsFromText(std::string_view text) {
    for (std::size_t start = 0; start < text.size();) {
        // Without a further ';' find returns npos, which min turns into the text's length. The
        // last entry ends there, and start then lies past the end and stops the loop.
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view entry = text.substr(start, end - start);
        start = end + 1;
        // Two commas are required. An entry with fewer is skipped with a warning and the rest is
        // still read; "a,,c" is valid and has an empty body.
        const std::size_t a = entry.find(','), b = a == std::string_view::npos ? a : entry.find(',', a + 1);
        if (b == std::string_view::npos) {
            engine::Log::warning("[ Mission ] Skipped an unreadable recorded outfit.");
            continue;
        }
        EquipmentSet set{std::string(entry.substr(0, a)), std::string(entry.substr(a + 1, b - a - 1)),
                         std::string(entry.substr(b + 1))};
        if (std::find(_equippedSets.begin(), _equippedSets.end(), set) == _equippedSets.end())
            _equippedSets.push_back(std::move(set));
    }
}

void Mission::Changed() {
    if (onChanged) onChanged(*this);
}
