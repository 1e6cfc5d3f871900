// The worn costume's skill multipliers, asked by the traffic and the round. No item can be worn yet,
// so no skill is worn and every multiplier is 1.
#pragma once
#include "wardrobe/CostumeSkillType.h"

class CostumeSkillManager {
  public:
    // 1 when no worn item carries the skill.
    static float GetEquippedMultiplier(CostumeSkillType type);
};
