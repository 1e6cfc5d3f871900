#include "engine/platform/MemoryPreferenceStore.h"

#include <algorithm>

namespace engine {
namespace {

std::string asText(const PreferenceValue& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

}  // namespace

std::optional<PreferenceValue> MemoryPreferenceStore::find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::apply(std::span<const PreferenceWrite> writes) {
    for (const PreferenceWrite& w : writes) {
        auto it = values_.find(w.key);
        auto after = applied(it == values_.end() ? std::nullopt : std::optional(it->second), w);
        if (!after) {
            if (it != values_.end()) values_.erase(it);
            continue;
        }
        if (logWrites_) writes_.emplace_back(w.key, asText(*after));
        if (it == values_.end())
            values_.emplace(w.key, std::move(*after));
        else
            it->second = std::move(*after);
    }
}

bool MemoryPreferenceStore::wasWritten(std::string_view key) const {
    return std::any_of(writes_.begin(), writes_.end(), [&](const Write& w) { return w.first == key; });
}

}  // namespace engine
