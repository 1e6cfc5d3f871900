// One costume skill: its type, three tiers in percent for levels 1 to 3, how a tier turns into the
// multiplier that gameplay reads, and its text.
#pragma once
#include <string>

#include "wardrobe/CostumeSkillType.h"

enum class CostumeSkillValue : int32_t {
    CSV_PositiveDecimalMultiplier = 0,
    CSV_NegativeDecimalMultiplier = 1,
    CSV_IntMultiplier = 2,
};

class CostumeSkill {
  public:
    static constexpr int MIN_SKILL_LEVEL = 1;
    static constexpr int MAX_SKILL_LEVEL = 3;

    CostumeSkill(CostumeSkillType skillType, int firstTier, int secondTier, int thirdTier, std::string locString,
                 CostumeSkillValue skillValueType);
    // Same type, tiers, text and kind, at level 1.
    CostumeSkill(const CostumeSkill& other);
    CostumeSkill& operator=(const CostumeSkill& other) = default;

    CostumeSkillType GetSkillType() const { return _skillType; }
    CostumeSkillValue GetValueType() const { return _skillValueType; }
    int Level() const { return _level; }
    // 1 in test mode and outside levels 1 to 3.
    float GetGameplayValue() const;
    float GetMultiplierValue() const;
    int GetPercentageValue() const;
    std::string GetDisplayValue() const;
    // The text of its key with every "<n>" replaced by the display value.
    std::string GetLocalizedString() const;
    void ResetSkill() { _level = MIN_SKILL_LEVEL; }
    void IncrementSkillLevel();
    void PrintSkill() const;

  private:
    // The tier of the current level; none outside 1 to 3.
    bool Tier(int& t) const;

    int _firstTier = 0, _secondTier = 0, _thirdTier = 0;
    std::string _locString;
    CostumeSkillType _skillType = CostumeSkillType::CST_NONE;
    CostumeSkillValue _skillValueType = CostumeSkillValue::CSV_PositiveDecimalMultiplier;
    int _level = MIN_SKILL_LEVEL;
};
