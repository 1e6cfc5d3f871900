// The game's one path to stored preferences.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceStore.h"

class SaveManager {
public:
    static int GetInt(std::string_view id, int defaultValue);
    static void SetInt(std::string_view id, int value);
    // Scores and totals, which outgrow 32 bits.
    static std::int64_t GetInt64(std::string_view id, std::int64_t defaultValue);
    static std::string GetString(std::string_view id, std::string_view defaultString);
    static void SetString(std::string_view id, std::string_view value);
    // Several changes kept all or none.
    static void Apply(std::initializer_list<engine::PreferenceWrite> writes);
    // Asks the store to write everything to permanent storage now.
    static void Save();
};
