/*
 * Forwards each call unchanged to the store that engine::Prefs::store() returns, holding no values
 * of its own.
 */
#include "core/SaveManager.h"

int SaveManager::GetInt(std::string_view id, int defaultValue) { return engine::Prefs::store().getInt(id, defaultValue); }

void SaveManager::SetInt(std::string_view id, int value) { engine::Prefs::store().setInt(id, value); }

std::int64_t SaveManager::GetInt64(std::string_view id, std::int64_t defaultValue) {
    return engine::Prefs::store().getInt64(id, defaultValue);
}

std::string SaveManager::GetString(std::string_view id, std::string_view defaultString) {
    return engine::Prefs::store().getString(id, defaultString);
}

void SaveManager::SetString(std::string_view id, std::string_view value) { engine::Prefs::store().setString(id, value); }

void SaveManager::Apply(std::initializer_list<engine::PreferenceWrite> writes) { engine::Prefs::store().apply(writes); }

// No setter here calls flush, so code that needs its changes on permanent storage at once calls
// this after them.
void SaveManager::Save() { engine::Prefs::store().flush(); }
