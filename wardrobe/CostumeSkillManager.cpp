#include "wardrobe/CostumeSkillManager.h"

float CostumeSkillManager::GetEquippedMultiplier(CostumeSkillType) {
    return 1.0f;
}
