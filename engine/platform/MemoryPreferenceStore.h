// Preference store that lives only in memory: the headless default, the fallback when the
// saved file cannot be used, and a test double that logs every write.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
public:
    using Value = std::variant<std::int32_t, std::string>;
    using Write = std::pair<std::string, std::string>;  // key, value as text

    // The write log grows with every set, so long-lived fallbacks turn it off.
    explicit MemoryPreferenceStore(bool logWrites = true) : logWrites_(logWrites) {}

    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const override;
    std::string getString(std::string_view key, std::string_view def = {}) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool has(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void flush() override { ++flushes_; }

    // Every set in order; a key set to its current value still counts as written.
    const std::vector<Write>& writes() const { return writes_; }
    bool wasWritten(std::string_view key) const;
    void clearWrites() { writes_.clear(); }
    int flushCount() const { return flushes_; }

    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

private:
    void set(std::string_view key, Value value, std::string text);

    std::map<std::string, Value, std::less<>> values_;
    std::vector<Write> writes_;
    bool logWrites_;
    int flushes_ = 0;
};

}  // namespace engine
