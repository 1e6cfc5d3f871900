/*
 * Fills the pool of skills from a table, then derives the worn skills by looking up the costume of
 * each worn item in that pool. The pool has to be filled before the worn skills are rebuilt,
 * because an item whose skill type is not in the pool adds nothing. Worn entries are copies, so
 * raising their level leaves the pool entries at level 1. Gameplay reads the result through
 * GetEquippedMultiplier.
 */
#include "wardrobe/CostumeSkillManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Singleton.h"
#include "wardrobe/ItemManagement.h"

using CST = CostumeSkillType;
using CSV = CostumeSkillValue;

namespace {

// One table row: the skill type, its percent tiers for levels 1 to 3 and the kind that decides how
// a tier becomes a multiplier.
struct PoolRow {
    CST type;
    int t1, t2, t3;
    CSV kind;
};

constexpr CSV P = CSV::CSV_PositiveDecimalMultiplier;
constexpr CSV N = CSV::CSV_NegativeDecimalMultiplier;
constexpr CSV I = CSV::CSV_IntMultiplier;

// The pool in type order; row k carries the text "COSTUME_PERK_" + two digits of k.
constexpr PoolRow kPool[] = {
    {CST::CST_CAR_CHANCE_RED_LESS, 10, 25, 50, P},       {CST::CST_CAR_CHANCE_BLUE_MORE, 10, 25, 50, P},
    {CST::CST_TURN_CHANCE_LESS, 10, 25, 50, N},          {CST::CST_HAZARD_FREQUENCY_LESS, 10, 25, 50, P},
    {CST::CST_RUSHHOUR_FREQUENCY_LESS, 10, 25, 50, N},   {CST::CST_ROADRAGE_DURATION_LESS, 10, 20, 30, N},
    {CST::CST_TIMEOUT_CHARGESPEED_MORE, 10, 25, 50, N},  {CST::CST_TIMEOUT_DURATION_MORE, 10, 25, 50, P},
    {CST::CST_ANIMAL_CHANCE_MORE, 10, 20, 30, P},        {CST::CST_ANIMAL_CHANCE_LESS, 10, 20, 30, N},
    {CST::CST_COIN_CHANCE_MORE, 25, 50, 100, P},         {CST::CST_CRASHCOIN_CHANCE_MORE, 25, 50, 100, P},
    {CST::CST_NEARMISSCOIN_CHANCE_MORE, 25, 50, 100, P}, {CST::CST_GEM_CHANCE_MORE, 50, 100, 200, P},
    {CST::CST_SONG_REWARD_MORE, 100, 200, 300, P},       {CST::CST_FOOD_MORE, 25, 50, 100, P},
    {CST::CST_TAXIS_MORE, 25, 50, 100, P},               {CST::CST_CHICKENS_MORE, 25, 50, 100, P},
    {CST::CST_GHOSTS_MORE, 25, 50, 100, P},              {CST::CST_CAR_SCORE_RED_XMORE, 150, 200, 300, I},
    {CST::CST_CAR_SCORE_BLUE_XMORE, 150, 200, 300, I},   {CST::CST_CAR_SCORE_LORRY_XMORE, 150, 200, 300, I},
    {CST::CST_TIMEOUT_SCORE_XMORE, 150, 200, 300, I},    {CST::CST_HAZARD_COIN_CHANCE_MORE, 25, 50, 100, P},
    {CST::CST_STOP_COIN_CHANCE_MORE, 10, 25, 50, P},     {CST::CST_SKY_COIN_CHANCE, 25, 50, 100, P},
};

// Pads to two digits: row 7 gives COSTUME_PERK_07 and row 10 gives COSTUME_PERK_10.
std::string PerkKey(int row) {
    return std::string("COSTUME_PERK_") + (row < 10 ? "0" : "") + std::to_string(row);
}

}  // namespace

CostumeSkillManager* CostumeSkillManager::Instance() { return engine::Singleton<CostumeSkillManager>::get(); }

void CostumeSkillManager::onCreated() {
    // A second manager removes its object; its pool is still built.
    engine::Singleton<CostumeSkillManager>::claim(*this);
    // Starting from empty lists matters because AddToPool refuses a type that is already in the
    // pool.
    allDefinedSkills.clear();
    currentlyEquippedSkills.clear();
    engine::Log::info("[ CostumeSkillManager ] Initializing.");
    int row = 0;
    // The text key follows the row's position, not its type, so inserting or moving a row shifts
    // the keys of the rows behind it. The counter also advances when AddToPool refuses a row.
    for (const PoolRow& r : kPool) AddToPool(CostumeSkill(r.type, r.t1, r.t2, r.t3, PerkKey(row++), r.kind));
    engine::Log::info("[ CostumeSkillManager ] Populated Pool With " + std::to_string(allDefinedSkills.size()) +
                      " Skills.");
    _initialized = true;
    // This is a snapshot taken at creation; FeatureEnabled() asks for the test mode again on each
    // call.
    _featureEnabled = !IsTestMode();
}

void CostumeSkillManager::AddToPool(const CostumeSkill& skill) {
    // Keeps types unique in the pool, with the first row of a type winning, and keeps CST_NONE
    // out, so a lookup of CST_NONE finds nothing.
    if (skill.GetSkillType() == CST::CST_NONE || FindSkillOfType(skill.GetSkillType())) {
        engine::Log::warning("[CostumeSkillManager] Duplicate/invalid skill added, removing.");
        return;
    }
    allDefinedSkills.emplace_back(skill);
}

bool CostumeSkillManager::IsTestMode() {
    const ItemManagement* items = ItemManagement::_Instance();
    // Counts as normal mode while there is no item manager or it has no edition.
    return items && items->edition && items->edition->IsTestMode();
}

bool CostumeSkillManager::FeatureEnabled() { return !IsTestMode(); }

float CostumeSkillManager::GetEquippedMultiplier(CostumeSkillType type) {
    const CostumeSkillManager* m = Instance();
    if (!m) return 1.0f;
    // The first match is enough, since both ways of filling this list raise an existing entry
    // instead of adding a second one of its type. Coin chance at level 2 has a tier of 50 and
    // returns 1.5.
    for (const CostumeSkill& s : m->currentlyEquippedSkills)
        if (s.GetSkillType() == type) return s.GetGameplayValue();
    return 1.0f;
}

// The pointer leads into the pool vector, so it must not be kept across a change to that vector.
const CostumeSkill* CostumeSkillManager::FindSkillOfType(CostumeSkillType type) const {
    for (const CostumeSkill& s : allDefinedSkills)
        if (s.GetSkillType() == type) return &s;
    return nullptr;
}

std::vector<CostumeSkill> CostumeSkillManager::GetSkillsFromEquipment(
    const std::vector<const EquippableItem*>& items) const {
    engine::Log::info("[CostumeSkillManager] Getting skills for set: ");
    for (const EquippableItem* item : items)
        engine::Log::info("[Equipment] " + (item ? item->displayName : std::string("*null*")));
    std::vector<CostumeSkill> out;
    for (const EquippableItem* item : items) {
        // A null item, an item without a costume and a costume whose skill is not in the pool are
        // all skipped.
        const Costume* c = item ? ItemManagement::CostumeFromItem(item) : nullptr;
        const CostumeSkill* pooled = c ? FindSkillOfType(c->skillType) : nullptr;
        if (!pooled) continue;
        bool raised = false;
        // Matching goes by skill type, so items of different costumes that share a type also raise
        // one entry. Three worn items with the same type give one entry at level 3.
        for (CostumeSkill& s : out) {
            if (s.GetSkillType() != pooled->GetSkillType()) continue;
            s.IncrementSkillLevel();
            engine::Log::info("[CostumeSkillManager] Duplicate skill found, increasing level.");
            raised = true;
            break;
        }
        if (raised) continue;
        // The copy starts at level 1, which stands for the first item with this skill.
        out.emplace_back(*pooled);
        engine::Log::info("[CostumeSkillManager] New skill found, adding to list.");
    }
    return out;
}

void CostumeSkillManager::UpdateCurrentSkills() {
    if (CostumeSkillManager* m = Instance()) m->_UpdateCurrentSkills();
}

void CostumeSkillManager::_UpdateCurrentSkills() {
    currentlyEquippedSkills.clear();
    // Empty slots may be passed as null, because the lookup skips them.
    currentlyEquippedSkills =
        GetSkillsFromEquipment({ItemManagement::currentHat(), ItemManagement::currentOutfit(),
                                ItemManagement::currentProp()});
    engine::Log::info("[CostumeSkillManager] Start Current Skills -------------");
    PrintCurrentSkills();
    engine::Log::info("[CostumeSkillManager] End Current Skills ---------------");
}

// Adds to the worn list without any item behind it, so the next UpdateCurrentSkills drops the
// change. A type missing from the pool is ignored.
void CostumeSkillManager::AddCurrentSkill(CostumeSkillType type) {
    for (CostumeSkill& s : currentlyEquippedSkills) {
        if (s.GetSkillType() != type) continue;
        s.IncrementSkillLevel();
        return;
    }
    if (const CostumeSkill* pooled = FindSkillOfType(type)) currentlyEquippedSkills.emplace_back(*pooled);
}

void CostumeSkillManager::PrintAllSkills() const {
    for (const CostumeSkill& s : allDefinedSkills) s.PrintSkill();
}

void CostumeSkillManager::PrintCurrentSkills() const {
    for (const CostumeSkill& s : currentlyEquippedSkills) s.PrintSkill();
}
