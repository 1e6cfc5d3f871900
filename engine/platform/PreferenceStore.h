// Saved settings and progress: one flat, case-sensitive namespace of int32 or text values,
// plus Prefs, the process-wide store the game reads and writes through.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A key holds one int or one text; reading it as the other type gives the default.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::int32_t getInt(std::string_view key, std::int32_t def = 0) const = 0;
    virtual std::string getString(std::string_view key, std::string_view def = {}) const = 0;
    // A set replaces both value and type, and is kept at once.
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool has(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void flush() = 0;
};

class Prefs {
public:
    // A memory store until the app opens the saved one.
    static PreferenceStore& store();
    // Opens the SQLite store (default: DataPaths::dataDir()/prefs.sqlite) and makes it current.
    // False when it fell back to memory; the game goes on either way.
    static bool open();
    static bool open(const std::filesystem::path& file);
    // nullptr puts back a fresh memory store.
    static void install(std::unique_ptr<PreferenceStore> store);
    // Flushes and closes the current store; a fresh memory store takes its place.
    static void close();
};

}  // namespace engine
