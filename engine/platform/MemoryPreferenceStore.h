// Preference store that lives only in memory: the headless default and a test double that logs
// every write.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
public:
    using Value = PreferenceValue;
    using Write = std::pair<std::string, std::string>;  // key, value as text

    // The write log grows with every set, so long-lived stores turn it off.
    explicit MemoryPreferenceStore(bool logWrites = true) : logWrites_(logWrites) {}

    std::optional<PreferenceValue> find(std::string_view key) const override;
    void apply(std::span<const PreferenceWrite> writes) override;
    using PreferenceStore::apply;
    void flush() override { ++flushes_; }

    // Every set in order; a key set to its current value still counts as written.
    const std::vector<Write>& writes() const { return writes_; }
    bool wasWritten(std::string_view key) const;
    void clearWrites() { writes_.clear(); }
    int flushCount() const { return flushes_; }

    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, Value, std::less<>> values_;
    std::vector<Write> writes_;
    bool logWrites_;
    int flushes_ = 0;
};

}  // namespace engine
