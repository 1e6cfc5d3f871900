#include "engine/platform/PreferenceStore.h"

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

}  // namespace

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
