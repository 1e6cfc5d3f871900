#include "core/ConductorVO.h"

#include <array>
#include <string>

#include "core/qvlib/QvAudio.h"
#include "core/qvlib/SFXGroup.h"

namespace {
constexpr int kLines = static_cast<int>(ConductorVO::Line::Count);
constexpr std::array<const char*, kLines> kNames = {
    "game_start", "idle",   "hit",     "continued", "unboxed_get",     "dressed", "photo", "congrats",
    "boot",       "chuffed", "get_stuff", "take_a_bow", "boot_onboarding", "happy",   "sad",
};
}  // namespace

const char* ConductorVO::Name(Line line) {
    const int i = static_cast<int>(line);
    return i >= 0 && i < kLines ? kNames[static_cast<size_t>(i)] : "";
}

std::shared_ptr<const QvLib::SFXGroup> ConductorVO::Group(Line line) {
    const char* name = Name(line);
    if (!*name) return nullptr;
    return QvLib::SFXGroup::LoadNamed(std::string("VO_") + name);
}

void ConductorVO::Play(Line line) {
    if (auto group = Group(line)) QvLib::QvAudio::PlayVO(group.get(), 1.0f, group->GetPitch(), 0.0f, false);
}
