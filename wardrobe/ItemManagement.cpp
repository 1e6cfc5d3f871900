/*
 * Loads an edition's costumes, restores the three worn slots from the save store and answers
 * static queries about them. onCreated claims the scene's instance, _Load resolves asset paths,
 * and _LoadFrom turns the result into the item list, the defaults and the worn items. Wearing goes
 * through _EquipItem, which fills the slot, looks for a completed costume, saves if the item is
 * owned and then raises onItemWorn. _loading and _keepStoredChoice link the load to _Save, so a
 * stored choice whose item is no longer owned survives the fallback to the default. GetLockedItem
 * draws the next prize from the same item list.
 */
#include "wardrobe/ItemManagement.h"

#include <algorithm>

#include "core/Extensions.h"
#include "core/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/math/FloatText.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Singleton.h"
#include "wardrobe/CostumeSkillManager.h"

namespace {

ENGINE_STATIC_RESET([] { ItemManagement::missionUnfinished = nullptr; });

// AvailableItems and AvailableCostumes return references, so the no-instance case needs lists that
// outlive the call.
const std::vector<ItemRef> kNoItems;
const std::vector<CostumeRef> kNoCostumes;

const char* Bool(bool b) { return b ? "True" : "False"; }

std::string NameOf(const ItemRef& item) { return item ? item->displayName : std::string("none"); }

}  // namespace

ItemManagement* ItemManagement::_Instance() { return engine::Singleton<ItemManagement>::get(); }

// The claim comes before the load because _Load already raises onItemWorn and updates the skills;
// code reached from there could otherwise get the no-instance answers from the static queries.
void ItemManagement::onCreated() {
    engine::Singleton<ItemManagement>::claim(*this);
    _Load();
}

// ---- Load -------------------------------------------------------------------------------------------

void ItemManagement::_Load() {
    if (!edition) engine::Log::error("[ ItemManagement ] No edition set; the wardrobe is empty.");
    // An empty path quietly means no costume, while a path that fails to load is logged. Both give
    // null, and the loops below drop nulls because _LoadFrom dereferences its list entries
    // unchecked.
    auto load = [](const std::string& path) -> CostumeRef {
        if (path.empty()) return nullptr;
        auto c = engine::Resources::loadAsset<Costume>(path);
        if (!c) engine::Log::error("[ ItemManagement ] Costume '" + path + "' could not be loaded.");
        return c;
    };
    std::vector<CostumeRef> costumes, owned;
    if (edition) {
        for (const std::string& path : edition->costumes)
            if (CostumeRef c = load(path)) costumes.push_back(c);
        for (const std::string& path : edition->ownedCostumes)
            if (CostumeRef c = load(path)) owned.push_back(c);
    }
    _LoadFrom(costumes, edition ? load(edition->defaultCostume) : nullptr, owned);
}

void ItemManagement::_LoadFrom(const std::vector<CostumeRef>& costumes, const CostumeRef& defaultCostume,
                               const std::vector<CostumeRef>& ownedCostumes) {
    availableCostumes = costumes;
    availableItems.clear();
    _ownedCostumes = ownedCostumes;
    engine::Log::info(engine::text::format("[ ItemManagement ] Loaded {0} Costumes", availableCostumes.size()));
    for (const CostumeRef& c : availableCostumes)
        for (const ItemRef& item : c->requiredItems) availableItems.push_back(item);
    engine::Log::info(
        engine::text::format("[ ItemManagement ] Loaded {0} Individual Items.", availableItems.size()));

    _defaultCostume = defaultCostume;
    _defaultHat = _defaultCostume ? _defaultCostume->GetItem(ItemType::IT_Hat) : nullptr;
    _defaultOutfit = _defaultCostume ? _defaultCostume->GetItem(ItemType::IT_Outfit) : nullptr;
    _defaultProp = _defaultCostume ? _defaultCostume->GetItem(ItemType::IT_Prop) : nullptr;
    engine::Log::info("[ ItemManagement ] Default outfit set: " + NameOf(_defaultHat) + ", " +
                      NameOf(_defaultOutfit) + ", " + NameOf(_defaultProp) + ".");

    // All three slots are emptied first because each _EquipItem below may call _Save, which goes
    // through the whole set. While the hat loads, prop and outfit are null and skipped, so a
    // reload does not write their earlier items over stored choices not read yet.
    _currentHat = _currentProp = _currentOutfit = nullptr;
    _currentCostume = nullptr;
    _keepStoredChoice = {false, false, false};
    // Keeps _EquipItem from clearing a flag that _LoadSlot has just set. Say the stored hat is not
    // owned: _LoadSlot sets flag 0 and returns the default hat, _EquipItem wears it, and _Save
    // skips slot 0, leaving the stored string alone.
    _loading = true;
    _currentHat = _defaultHat;
    _EquipItem(_LoadSlot(kHatKey, ItemType::IT_Hat, _defaultHat).get(), false);
    _currentProp = _defaultProp;
    _EquipItem(_LoadSlot(kPropKey, ItemType::IT_Prop, _defaultProp).get(), false);
    _currentOutfit = _defaultOutfit;
    _EquipItem(_LoadSlot(kOutfitKey, ItemType::IT_Outfit, _defaultOutfit).get(), false);
    _loading = false;
    _currentCostume = nullptr;
    // An _EquipItem call given null returns before its own costume check. With no defaults and no
    // stored match, this call is the one that updates the skills.
    _CheckForCostume(false);
}

// Finds the stored choice by slot type and serialization string. A choice that matches no item
// gives the fallback without setting the keep flag, so the next save may replace it.
ItemRef ItemManagement::_LoadSlot(const char* key, ItemType type, const ItemRef& fallback) {
    const std::string stored = SaveManager::GetString(key, "");
    for (const ItemRef& item : availableItems) {
        if (item->type != type || item->GetSerializationString() != stored) continue;
        if (item->IsUnlocked()) return item;
        // A worn choice is stored only for an owned item; one that lost its ownership (a taken-back
        // prize) must not come back on, and the store keeps it for when it is owned again.
        engine::Log::warning("[ ItemManagement ] Stored choice " + stored +
                             " is not owned; wearing the default instead.");
        _keepStoredChoice[static_cast<size_t>(_SlotIndex(type))] = true;
        return fallback;
    }
    return fallback;
}

// Numbers the slots in the order _Save lists them. Both orders must change together, or the flag
// for a kept hat choice would hold back another slot.
int ItemManagement::_SlotIndex(ItemType type) const {
    switch (type) {
        case ItemType::IT_Hat: return 0;
        case ItemType::IT_Prop: return 1;
        default: return 2;
    }
}

// ---- Wearing ----------------------------------------------------------------------------------------

void ItemManagement::EquipItem(const EquippableItem* item, bool overrideSkillChecks, bool, bool store) {
    if (ItemManagement* m = _Instance()) m->_EquipItem(item, overrideSkillChecks, store);
}

// Turns a borrowed pointer into a shared reference by comparing addresses. The defaults are
// searched too because the default costume need not be among the available ones.
ItemRef ItemManagement::FindItem(const EquippableItem* item) {
    const ItemManagement* m = _Instance();
    if (!m || !item) return nullptr;
    for (const ItemRef& r : m->availableItems)
        if (r.get() == item) return r;
    for (const ItemRef* d : {&m->_defaultHat, &m->_defaultProp, &m->_defaultOutfit})
        if (d->get() == item) return *d;
    return nullptr;
}

void ItemManagement::_EquipItem(const EquippableItem* raw, bool overrideSkillChecks, bool store) {
    if (!raw) return;
    ItemRef item;
    for (const ItemRef& r : availableItems)
        if (r.get() == raw) item = r;
    for (const ItemRef* d : {&_defaultHat, &_defaultProp, &_defaultOutfit})
        if (!item && d->get() == raw) item = *d;
    if (!item) {
        engine::Log::warning("[ ItemManagement ] " + raw->displayName + " is not an item of this edition.");
        return;
    }
    // The slot changes before ownership is looked at, so a locked item can be worn too; ownership
    // decides below whether a save follows.
    switch (item->type) {
        case ItemType::IT_Outfit: _currentOutfit = item; break;
        case ItemType::IT_Hat: _currentHat = item; break;
        case ItemType::IT_Prop: _currentProp = item; break;
        default: return;
    }
    const bool owned = item->IsUnlocked();
    engine::Log::info("[ ItemManagement ] Equipped Item: " + item->displayName + ". Locked:" + Bool(!owned));
    _CheckForCostume(overrideSkillChecks);
    if (owned && store) {
        // Wearing by choice replaces a kept stored choice; the load's own fallback does not.
        if (!_loading) _keepStoredChoice[static_cast<size_t>(_SlotIndex(item->type))] = false;
        _Save();
    }
    // Raised last, so listeners that query the wardrobe see the new item and the costume it
    // completes or breaks up.
    if (onItemWorn.hasListeners()) onItemWorn.raise(*item);
}

// Clears the old result first, so breaking up a costume leaves none. If several costumes match,
// the first in the edition's order wins.
void ItemManagement::_CheckForCostume(bool overrideSkillChecks) {
    _currentCostume = nullptr;
    for (const CostumeRef& c : availableCostumes) {
        if (c->HasCostumeEquipped(_currentHat.get(), _currentProp.get(), _currentOutfit.get())) {
            _currentCostume = c;
            break;
        }
    }
    if (_currentCostume)
        engine::Log::info("[ ItemManagement ] Equipped Costume: " + _currentCostume->displayName + ".");
    if (!overrideSkillChecks) CostumeSkillManager::UpdateCurrentSkills();
}

void ItemManagement::_Save() {
    struct Slot {
        const ItemRef& item;
        const char* key;
        const char* word;
    };
    const Slot slots[] = {{_currentHat, kHatKey, "hat"}, {_currentProp, kPropKey, "prop"},
                          {_currentOutfit, kOutfitKey, "outfit"}};
    for (size_t i = 0; i < 3; ++i) {
        const Slot& s = slots[i];
        // _keepStoredChoice is indexed hat, prop, outfit, as the slots above.
        if (!s.item || !s.item->IsUnlocked() || _keepStoredChoice[i]) continue;
        const std::string key = s.item->GetSerializationString();
        SaveManager::SetString(s.key, key);
        engine::Log::info(std::string("[ ItemManagement ] Saved ") + s.word + " choice " + key);
    }
    SaveManager::Save();
}

// ---- Queries ----------------------------------------------------------------------------------------

const std::vector<ItemRef>& ItemManagement::AvailableItems() {
    const ItemManagement* m = _Instance();
    return m ? m->availableItems : kNoItems;
}

const std::vector<CostumeRef>& ItemManagement::AvailableCostumes() {
    const ItemManagement* m = _Instance();
    return m ? m->availableCostumes : kNoCostumes;
}

const EquippableItem* ItemManagement::currentHat() {
    const ItemManagement* m = _Instance();
    return m ? m->_currentHat.get() : nullptr;
}

const EquippableItem* ItemManagement::currentProp() {
    const ItemManagement* m = _Instance();
    return m ? m->_currentProp.get() : nullptr;
}

const EquippableItem* ItemManagement::currentOutfit() {
    const ItemManagement* m = _Instance();
    return m ? m->_currentOutfit.get() : nullptr;
}

const EquippableItem* ItemManagement::WornInSlot(ItemType type) {
    switch (type) {
        case ItemType::IT_Hat: return currentHat();
        case ItemType::IT_Prop: return currentProp();
        case ItemType::IT_Outfit: return currentOutfit();
        default: return nullptr;
    }
}

const EquippableItem* ItemManagement::DefaultInSlot(ItemType type) {
    const ItemManagement* m = _Instance();
    if (!m) return nullptr;
    switch (type) {
        case ItemType::IT_Hat: return m->_defaultHat.get();
        case ItemType::IT_Prop: return m->_defaultProp.get();
        case ItemType::IT_Outfit: return m->_defaultOutfit.get();
        default: return nullptr;
    }
}

const Costume* ItemManagement::CurrentCostume() {
    const ItemManagement* m = _Instance();
    return m ? m->_currentCostume.get() : nullptr;
}

CostumeFlag ItemManagement::GetCurrentCostumeFlag() {
    const Costume* c = CurrentCostume();
    return c ? c->costumeFlag : CostumeFlag::NONE;
}

// Asking for NONE gives true when no full costume is worn, and also when there is no instance.
bool ItemManagement::IsUsingCostume(CostumeFlag flag) { return flag == GetCurrentCostumeFlag(); }

const Costume* ItemManagement::CostumeFromFlag(CostumeFlag flag) {
    for (const CostumeRef& c : AvailableCostumes())
        if (c->costumeFlag == flag) return c.get();
    return nullptr;
}

// The first costume holding the item wins, so for a shared item PlayerMeetsItemLevel and
// ItemIsUnlockable go by that costume's level and flag.
const Costume* ItemManagement::CostumeFromItem(const EquippableItem* item) {
    if (!item) return nullptr;
    for (const CostumeRef& c : AvailableCostumes())
        if (c->ItemInCostume(item)) return c.get();
    return nullptr;
}

bool ItemManagement::IsDefaultItem(const EquippableItem* item) {
    const ItemManagement* m = _Instance();
    if (!m || !m->_defaultCostume) {
        engine::Log::warning("[ ItemManagement ] Default Costume Not Set!");
        return false;
    }
    return m->_defaultCostume->ItemInCostume(item);
}

bool ItemManagement::InOwnedCostume(const EquippableItem* item) {
    const ItemManagement* m = _Instance();
    if (!m || !item) return false;
    return std::any_of(m->_ownedCostumes.begin(), m->_ownedCostumes.end(),
                       [item](const CostumeRef& c) { return c->ItemInCostume(item); });
}

// The bound is inclusive: a costume with levelRequired 5 passes at level 5 and fails at 4. An item
// in no costume fails at any level.
bool ItemManagement::PlayerMeetsItemLevel(const EquippableItem* item, int level) {
    const Costume* c = CostumeFromItem(item);
    return c && level >= c->levelRequired;
}

// Asks for an exact match, not a level already passed: with costumes at 0, 3 and 5, level 4 gives
// false and 5 gives true. Level 0 is refused up front, so costumes available from the start do not
// count as an unlock.
bool ItemManagement::CostumeIsUnlockedAtLevel(int level) {
    if (level == 0) return false;
    const auto& all = AvailableCostumes();
    return std::any_of(all.begin(), all.end(), [level](const CostumeRef& c) { return c->levelRequired == level; });
}

int ItemManagement::UnlockedItems() {
    int n = 0;
    for (const ItemRef& item : AvailableItems()) n += item->IsUnlocked() ? 1 : 0;
    return n;
}

int ItemManagement::GetTotalUnlockedItems() {
    int n = 0;
    for (const ItemRef& item : AvailableItems()) n += item->IsUnlocked() && !item->isDefaultItem() ? 1 : 0;
    return n;
}

int ItemManagement::GetRemainingLockedItems() {
    int n = 0;
    for (const ItemRef& item : AvailableItems()) n += item->IsUnlocked() ? 0 : 1;
    return n;
}

// GetLockedItem shuffles its candidates, so the item found here is dropped and a later call may
// return a different one.
bool ItemManagement::HasMissingUnlocksFromCurrentTier() {
    ItemManagement* m = _Instance();
    return m && m->GetLockedItem() != nullptr;
}

// ---- The prize box's next item -----------------------------------------------------------------------

bool ItemManagement::ItemIsUnlockable(const EquippableItem* item) const {
    // A prize must be locked and belong to a costume. While missionUnfinished is empty no mission
    // holds an item back.
    if (!item || item->IsUnlocked()) return false;
    const Costume* c = CostumeFromItem(item);
    if (!c) return false;
    return !(missionUnfinished && missionUnfinished(c->costumeFlag));
}

ItemRef ItemManagement::GetLockedItem() {
    const int n = UnlockedItems();
    std::vector<ItemRef> candidates;
    for (const ItemRef& item : availableItems)
        if (ItemIsUnlockable(item.get())) candidates.push_back(item);
    if (candidates.empty()) return nullptr;
    Extensions::Shuffle(candidates);
    // Three to five owned items steer the draw towards one slot, and default items in the list
    // count as owned. This is a preference, not a condition: with n at 4 and shuffled candidates
    // outfit, hat, prop, the prop is returned; if no prop were among them, the first candidate,
    // the outfit, would be.
    const ItemType wanted = n == 3   ? ItemType::IT_Hat
                            : n == 4 ? ItemType::IT_Prop
                            : n == 5 ? ItemType::IT_Outfit
                                     : ItemType::IT_None;
    if (wanted != ItemType::IT_None)
        for (const ItemRef& item : candidates)
            if (item->type == wanted) return item;
    return candidates.front();
}
