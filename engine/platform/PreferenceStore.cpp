#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& current() {
    static std::unique_ptr<PreferenceStore> s = std::make_unique<MemoryPreferenceStore>();
    return s;
}

ENGINE_STATIC_RESET([] { current() = std::make_unique<MemoryPreferenceStore>(); });

std::string describe(const PreferenceValue& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (std::holds_alternative<std::string>(v)) return "text";
    return "a value that is neither a number nor text";
}

}  // namespace

void PreferenceStore::reportUnusable(std::string_view key, const std::string& what, const std::string& def) const {
    if (!reported_.emplace(key).second) return;
    Log::warning("[Prefs] \"" + std::string(key) + "\" holds " + what + "; it reads as " + def + ".");
}

std::int64_t PreferenceStore::getInt64(std::string_view key, std::int64_t def) const {
    auto v = find(key);
    if (!v) return def;
    if (const auto* n = std::get_if<std::int64_t>(&*v)) return *n;
    reportUnusable(key, describe(*v) + " where a number is expected", std::to_string(def));
    return def;
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t def) const {
    auto v = find(key);
    if (!v) return def;
    if (const auto* n = std::get_if<std::int64_t>(&*v)) {
        if (*n >= std::numeric_limits<std::int32_t>::min() && *n <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(*n);
        reportUnusable(key, std::to_string(*n) + ", beyond a 32-bit setting", std::to_string(def));
        return def;
    }
    reportUnusable(key, describe(*v) + " where a number is expected", std::to_string(def));
    return def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
    auto v = find(key);
    if (!v) return std::string(def);
    if (auto* s = std::get_if<std::string>(&*v)) return std::move(*s);
    reportUnusable(key, (std::holds_alternative<std::int64_t>(*v) ? "a number" : describe(*v)) +
                            std::string(" where text is expected"),
                   "\"" + std::string(def) + "\"");
    return std::string(def);
}

void PreferenceStore::setInt64(std::string_view key, std::int64_t value) { apply({PreferenceWrite::set(key, value)}); }

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    apply({PreferenceWrite::set(key, value)});
}

void PreferenceStore::addInt64(std::string_view key, std::int64_t delta) { apply({PreferenceWrite::add(key, delta)}); }

void PreferenceStore::deleteKey(std::string_view key) { apply({PreferenceWrite::remove(key)}); }

std::int64_t PreferenceStore::saturatingAdd(std::int64_t base, std::int64_t delta) {
    std::int64_t out = 0;
    if (!__builtin_add_overflow(base, delta, &out)) return out;
    return delta > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::optional<PreferenceValue> PreferenceStore::applied(std::optional<PreferenceValue> base,
                                                        const PreferenceWrite& w) {
    switch (w.kind) {
        case PreferenceWrite::Kind::Set: return w.value;
        case PreferenceWrite::Kind::Remove: return std::nullopt;
        case PreferenceWrite::Kind::Add:
        case PreferenceWrite::Kind::Max: {
            const auto* b = base ? std::get_if<std::int64_t>(&*base) : nullptr;
            const auto* d = std::get_if<std::int64_t>(&w.value);
            const std::int64_t v = d ? *d : 0;
            if (w.kind == PreferenceWrite::Kind::Add) return PreferenceValue(saturatingAdd(b ? *b : 0, v));
            return PreferenceValue(b ? std::max(*b, v) : v);
        }
    }
    return base;
}

PreferenceStore& Prefs::store() { return *current(); }

bool Prefs::open() { return open(DataPaths::dataDir() / SqlitePreferenceStore::defaultFileName); }

bool Prefs::open(const std::filesystem::path& file) {
    // Close the old store first so two connections never hold the same file.
    close();
    auto sqlite = std::make_unique<SqlitePreferenceStore>(file);
    bool persistent = sqlite->persistent();
    current() = std::move(sqlite);
    return persistent;
}

void Prefs::install(std::unique_ptr<PreferenceStore> store) {
    current() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

void Prefs::close() {
    current()->flush();
    current() = std::make_unique<MemoryPreferenceStore>();
}

}  // namespace engine
