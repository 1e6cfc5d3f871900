#include "engine/platform/MemoryPreferenceStore.h"

#include <algorithm>
#include <charconv>

namespace engine {

std::int32_t MemoryPreferenceStore::getInt(std::string_view key, std::int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : def;
}

std::string MemoryPreferenceStore::getString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

void MemoryPreferenceStore::setInt(std::string_view key, std::int32_t value) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    set(key, value, std::string(buf, res.ptr));
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value), std::string(value));
}

void MemoryPreferenceStore::set(std::string_view key, Value value, std::string text) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    if (logWrites_) writes_.emplace_back(std::string(key), std::move(text));
}

bool MemoryPreferenceStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

bool MemoryPreferenceStore::wasWritten(std::string_view key) const {
    return std::any_of(writes_.begin(), writes_.end(), [&](const Write& w) { return w.first == key; });
}

}  // namespace engine
