// Saved settings and progress: one flat, case-sensitive namespace of 64-bit int or text values,
// plus Prefs, the process-wide store the game reads and writes through.
#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A number or a text; monostate is a stored value of neither kind (someone else's real, blob or null).
using PreferenceValue = std::variant<std::monostate, std::int64_t, std::string>;

// One change; several given together are kept all or none.
struct PreferenceWrite {
    enum class Kind { Set, Add, Max, Remove };
    Kind kind = Kind::Set;
    std::string key;
    PreferenceValue value;  // Set: the value; Add: the int64 to add, saturating; Max: the int64 floor

    static PreferenceWrite set(std::string_view key, std::int64_t v) { return {Kind::Set, std::string(key), v}; }
    static PreferenceWrite set(std::string_view key, std::string_view v) {
        return {Kind::Set, std::string(key), std::string(v)};
    }
    static PreferenceWrite add(std::string_view key, std::int64_t delta) {
        return {Kind::Add, std::string(key), delta};
    }
    // Raises the stored int to at least v: a best that never goes down, whatever was read before.
    static PreferenceWrite atLeast(std::string_view key, std::int64_t v) { return {Kind::Max, std::string(key), v}; }
    static PreferenceWrite remove(std::string_view key) { return {Kind::Remove, std::string(key), {}}; }
};

// A key holds one int or one text; reading it as the other type, or an int beyond the width asked
// for, gives the default and one warning for that key.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // The stored value, or nothing when the key is absent.
    virtual std::optional<PreferenceValue> find(std::string_view key) const = 0;
    // Every write is kept at once, or kept in memory and saved as soon as the store can.
    virtual void apply(std::span<const PreferenceWrite> writes) = 0;
    virtual void flush() = 0;
    // Called once a frame, so delayed saves are retried even when nothing new is set.
    virtual void update() {}

    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    std::int64_t getInt64(std::string_view key, std::int64_t def = 0) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;
    bool has(std::string_view key) const { return find(key).has_value(); }

    // A set replaces both value and type.
    void setInt(std::string_view key, std::int32_t value) { setInt64(key, value); }
    void setInt64(std::string_view key, std::int64_t value);
    void setString(std::string_view key, std::string_view value);
    // Adds to the stored int (an absent or unusable one counts as 0), saturating at the int64 ends.
    void addInt64(std::string_view key, std::int64_t delta);
    void deleteKey(std::string_view key);
    void apply(std::initializer_list<PreferenceWrite> writes) { apply(std::span(writes.begin(), writes.size())); }

    // The value an Add gives: base + delta, held at the int64 ends.
    static std::int64_t saturatingAdd(std::int64_t base, std::int64_t delta);
    // Replays writes on a value: what the key holds after them.
    static std::optional<PreferenceValue> applied(std::optional<PreferenceValue> base, const PreferenceWrite& w);

private:
    void reportUnusable(std::string_view key, const std::string& what, const std::string& def) const;

    mutable std::set<std::string, std::less<>> reported_;
};

class Prefs {
public:
    // A memory store until the app opens the saved one.
    static PreferenceStore& store();
    // Opens the SQLite store (default: DataPaths::dataDir()/prefs.sqlite) and makes it current.
    // False when it could not be opened yet; it keeps trying, and the game goes on either way.
    static bool open();
    static bool open(const std::filesystem::path& file);
    // nullptr puts back a fresh memory store.
    static void install(std::unique_ptr<PreferenceStore> store);
    // Flushes and closes the current store; a fresh memory store takes its place.
    static void close();
};

}  // namespace engine
