// The fixed pool of costume skills and the skills of what is worn now. Gameplay asks one question:
// the current multiplier of a skill type, 1 when no worn item carries it (and always 1 in test mode).
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "wardrobe/CostumeSkill.h"
#include "wardrobe/CostumeSkillType.h"
#include "wardrobe/EquippableItem.h"

class CostumeSkillManager : public engine::Component {
  public:
    // Before the item manager, whose load asks for the worn skills.
    static constexpr int order = -70;

    std::vector<CostumeSkill> allDefinedSkills;
    std::vector<CostumeSkill> currentlyEquippedSkills;
    bool _initialized = false;
    bool _featureEnabled = true;

    void onCreated() override;

    static CostumeSkillManager* Instance();
    // 1 when no worn item carries the skill.
    static float GetEquippedMultiplier(CostumeSkillType type);
    // Rebuilds the worn skills from the worn hat, outfit and prop.
    static void UpdateCurrentSkills();
    // Off in test mode.
    static bool FeatureEnabled();
    // The edition's test mode (coins, skills and jobs off).
    static bool IsTestMode();

    // The skills the given items would give, levels raised by items of one costume.
    std::vector<CostumeSkill> GetSkillsFromEquipment(const std::vector<const EquippableItem*>& items) const;
    const CostumeSkill* FindSkillOfType(CostumeSkillType type) const;
    void AddCurrentSkill(CostumeSkillType type);
    void ClearCurrentSkills() { currentlyEquippedSkills.clear(); }
    void PrintAllSkills() const;
    void PrintCurrentSkills() const;

  private:
    void _UpdateCurrentSkills();
    void AddToPool(const CostumeSkill& skill);
};
