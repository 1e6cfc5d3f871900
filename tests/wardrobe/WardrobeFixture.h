// A headless world with the wardrobe's two managers on small costumes made in code, and restarts
// that keep the stored preferences (a new world, the same store).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/SaveManager.h"
#include "core/VersionOptions.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"
#include "wardrobe/Costume.h"
#include "wardrobe/CostumeSkillManager.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/ItemManagement.h"

namespace test {

class WardrobeFixture : public WorldFixture {
  protected:
    static ItemRef Item(ItemType type, const std::string& id) {
        auto item = std::make_shared<EquippableItem>();
        item->type = type;
        item->uniqueID = id;
        item->displayName = "ITEM_" + EquippableItem::_GetItemTypeString(type) + id;
        return item;
    }
    // A costume of a fresh hat, prop and outfit named after the id.
    static CostumeRef Full(CostumeFlag flag, const std::string& id,
                           CostumeSkillType skill = CostumeSkillType::CST_NONE, int level = 0) {
        return Make(flag, {Item(ItemType::IT_Hat, id), Item(ItemType::IT_Prop, id), Item(ItemType::IT_Outfit, id)},
                    skill, level);
    }
    static CostumeRef Make(CostumeFlag flag, std::vector<ItemRef> items,
                           CostumeSkillType skill = CostumeSkillType::CST_NONE, int level = 0) {
        auto c = std::make_shared<Costume>();
        c->costumeFlag = flag;
        c->displayName = "COSTUME_" + std::to_string(static_cast<int>(flag));
        c->requiredItems = std::move(items);
        c->skillType = skill;
        c->levelRequired = level;
        return c;
    }

    // The managers in a new launch with nothing stored, loading the given costumes.
    void Start(std::vector<CostumeRef> costumes, CostumeRef defaultCostume, std::vector<CostumeRef> owned = {},
               bool testMode = false) {
        if (world->started()) FreshWorld();
        _costumes = std::move(costumes);
        _default = std::move(defaultCostume);
        _owned = std::move(owned);
        _testMode = testMode;
        Launch();
    }
    // The process ends and starts again: the store stays, everything else is new.
    void Restart() {
        world.reset();
        world = std::make_unique<engine::World>();
        Launch();
    }

    // A new launch with nothing stored: every static back to its start.
    void FreshWorld() {
        world.reset();
        engine::resetStatics();
        engine::Audio::forceNullDevice(true);
        world = std::make_unique<engine::World>();
    }

    ItemManagement& items() const { return *ItemManagement::_Instance(); }
    CostumeSkillManager& skills() const { return *CostumeSkillManager::Instance(); }
    static float Skill(CostumeSkillType t) { return CostumeSkillManager::GetEquippedMultiplier(t); }
    static void Wear(const ItemRef& item, bool overrideSkillChecks = false) {
        ItemManagement::EquipItem(item.get(), overrideSkillChecks, false);
    }

    std::vector<CostumeRef> _costumes;
    CostumeRef _default;
    std::vector<CostumeRef> _owned;
    bool _testMode = false;

  private:
    void Launch() {
        engine::SceneObject& obj = world->create("Wardrobe");
        obj.add<CostumeSkillManager>();
        auto& im = obj.add<ItemManagement>();
        auto edition = std::make_shared<VersionOptions>();
        edition->feature_testMode = _testMode;
        im.edition = edition;
        world->start();
        im._LoadFrom(_costumes, _default, _owned);
    }
};

}  // namespace test
