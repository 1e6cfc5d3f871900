/*
 * Turns a skill's level into its numbers and text. The level picks one of three percent tiers
 * through Tier, and the getters then shape that tier for gameplay or for display. GetGameplayValue
 * is the one getter that also looks at test mode.
 */
#include "wardrobe/CostumeSkill.h"

#include <algorithm>

#include "core/LocMaster.h"
#include "engine/core/Log.h"
#include "engine/math/FloatText.h"
#include "wardrobe/CostumeSkillManager.h"

CostumeSkill::CostumeSkill(CostumeSkillType skillType, int firstTier, int secondTier, int thirdTier,
                           std::string locString, CostumeSkillValue skillValueType)
    : _firstTier(firstTier),
      _secondTier(secondTier),
      _thirdTier(thirdTier),
      _locString(std::move(locString)),
      _skillType(skillType),
      _skillValueType(skillValueType) {}

// Copy construction drops the source's level, while the defaulted assignment keeps it.
CostumeSkill::CostumeSkill(const CostumeSkill& o)
    : _firstTier(o._firstTier),
      _secondTier(o._secondTier),
      _thirdTier(o._thirdTier),
      _locString(o._locString),
      _skillType(o._skillType),
      _skillValueType(o._skillValueType),
      _level(MIN_SKILL_LEVEL) {}

bool CostumeSkill::Tier(int& t) const {
    switch (_level) {
        case 1: t = _firstTier; return true;
        case 2: t = _secondTier; return true;
        case 3: t = _thirdTier; return true;
        default: return false;
    }
}

float CostumeSkill::GetGameplayValue() const {
    if (CostumeSkillManager::IsTestMode()) return 1.0f;
    int t = 0;
    if (!Tier(t)) return 1.0f;
    const float p = static_cast<float>(t) / 100.0f;
    // A tier of 150 gives 1.5 for the integer kind; a tier of 25 gives 0.75 for the negative kind
    // and 1.25 for the positive one.
    switch (_skillValueType) {
        case CostumeSkillValue::CSV_IntMultiplier: return p;
        // The clamp keeps a tier above 100 from giving a negative multiplier.
        case CostumeSkillValue::CSV_NegativeDecimalMultiplier: return std::clamp(1.0f - p, 0.0f, 1.0f);
        case CostumeSkillValue::CSV_PositiveDecimalMultiplier: return 1.0f + p;
    }
    return 1.0f;
}

// Ignores the kind and test mode: a tier of 25 gives 0.25 for each kind.
float CostumeSkill::GetMultiplierValue() const {
    int t = 0;
    return Tier(t) ? static_cast<float>(t) / 100.0f : 1.0f;
}

int CostumeSkill::GetPercentageValue() const {
    int t = 0;
    return Tier(t) ? t : 0;
}

std::string CostumeSkill::GetDisplayValue() const {
    int t = 0;
    const bool inRange = Tier(t);
    // The integer kind shows a factor, so 150 reads 1.5; the other kinds show the bare percent
    // number without a sign.
    if (_skillValueType == CostumeSkillValue::CSV_IntMultiplier)
        return inRange ? engine::text::format("{0:0.#}", static_cast<float>(t) / 100.0f) : "1";
    return inRange ? std::to_string(t) : "0";
}

std::string CostumeSkill::GetLocalizedString() const {
    std::string text = LocMaster::GetText(_locString);
    const std::string value = GetDisplayValue();
    // The search resumes behind the inserted value, so replaced text is not scanned again.
    for (size_t at = text.find("<n>"); at != std::string::npos; at = text.find("<n>", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

void CostumeSkill::IncrementSkillLevel() {
    // A raise at level 3 leaves the level at 3.
    _level = std::clamp(_level + 1, MIN_SKILL_LEVEL, MAX_SKILL_LEVEL);
}

void CostumeSkill::PrintSkill() const {
    engine::Log::info(engine::text::format("[Skill] {0}, {1:n2}  | Level: {2}", GetLocalizedString(),
                                           GetGameplayValue(), _level));
}
