// The game's one path to stored preferences.
#pragma once
#include <string>
#include <string_view>

class SaveManager {
public:
    static int GetInt(std::string_view id, int defaultValue);
    static void SetInt(std::string_view id, int value);
    static std::string GetString(std::string_view id, std::string_view defaultString);
    static void SetString(std::string_view id, std::string_view value);
    // Asks the store to write everything to permanent storage now.
    static void Save();
};
