// The wardrobe's state: the edition's costumes and their items, which items are owned, which three are
// worn and the full costume they complete, and the locked item the prize box hands out next. One per
// scene; the rest of the game asks it through its static queries, which answer none (or false, or 0)
// while there is no instance.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/VersionOptions.h"
#include "engine/scene/StaticEvent.h"
#include "engine/scene/Component.h"
#include "wardrobe/Costume.h"
#include "wardrobe/CostumeFlag.h"
#include "wardrobe/EquippableItem.h"

class ItemManagement : public engine::Component {
  public:
    // Loads in onCreated, before any other component asks on its first frame.
    static constexpr int order = -60;
    static constexpr const char* kHatKey = "player_current_hat";
    static constexpr const char* kPropKey = "player_current_prop";
    static constexpr const char* kOutfitKey = "player_current_outfit";

    // The item just worn in its slot; the conductor's model listens to dress itself.
    static inline engine::StaticEvent<const EquippableItem&> onItemWorn{"ItemManagement.onItemWorn"};
    // True when the costume's achievement mission exists and is not complete (the missions fill it in;
    // empty: no costume has a mission).
    static inline std::function<bool(CostumeFlag)> missionUnfinished;

    // The edition whose costumes load; set before the scene starts.
    std::shared_ptr<const VersionOptions> edition;

    std::vector<ItemRef> availableItems;
    std::vector<CostumeRef> availableCostumes;
    ItemRef _defaultHat, _defaultProp, _defaultOutfit;
    CostumeRef _defaultCostume;
    ItemRef _currentHat, _currentProp, _currentOutfit;
    CostumeRef _currentCostume;
    std::vector<CostumeRef> _ownedCostumes;

    void onCreated() override;

    static ItemManagement* _Instance();
    static const std::vector<ItemRef>& AvailableItems();
    static const std::vector<CostumeRef>& AvailableCostumes();
    static const EquippableItem* currentHat();
    static const EquippableItem* currentProp();
    static const EquippableItem* currentOutfit();
    static const Costume* CurrentCostume();
    static CostumeFlag GetCurrentCostumeFlag();
    static bool IsUsingCostume(CostumeFlag flag);
    static const Costume* CostumeFromFlag(CostumeFlag flag);
    static const Costume* CostumeFromItem(const EquippableItem* item);
    static bool IsDefaultItem(const EquippableItem* item);
    // The item belongs to a costume the edition owns from the start.
    static bool InOwnedCostume(const EquippableItem* item);
    static bool PlayerMeetsItemLevel(const EquippableItem* item, int level);
    static bool CostumeIsUnlockedAtLevel(int level);
    static int UnlockedItems();
    static int GetTotalUnlockedItems();
    static int GetRemainingLockedItems();
    static bool HasMissingUnlocksFromCurrentTier();
    // forced changes nothing. Without store the worn item is not saved: a costume worn for a moment
    // (the time-out's) must never become the stored one.
    static void EquipItem(const EquippableItem* item, bool overrideSkillChecks, bool forced, bool store = true);
    // The worn item of that slot (prop, hat or outfit); none for any other slot.
    static const EquippableItem* WornInSlot(ItemType type);
    // The edition's default item of that slot.
    static const EquippableItem* DefaultInSlot(ItemType type);
    // Looks up an item of the edition by its asset path; none when the edition has no such item.
    static ItemRef FindItem(const EquippableItem* item);

    bool ItemIsUnlockable(const EquippableItem* item) const;
    ItemRef GetLockedItem();

    void _Load();
    // The load from costumes already at hand (the edition's, resolved by _Load).
    void _LoadFrom(const std::vector<CostumeRef>& costumes, const CostumeRef& defaultCostume,
                   const std::vector<CostumeRef>& ownedCostumes);
    void _EquipItem(const EquippableItem* item, bool overrideSkillChecks, bool store = true);

  private:
    void _CheckForCostume(bool overrideSkillChecks);
    void _Save();
    ItemRef _LoadSlot(const char* key, ItemType type, const ItemRef& fallback);
    int _SlotIndex(ItemType type) const;

    // A slot whose stored choice names an item not owned now: it wears the default but keeps the store.
    std::array<bool, 3> _keepStoredChoice{false, false, false};
    bool _loading = false;
};
