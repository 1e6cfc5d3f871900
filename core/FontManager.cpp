/*
 * Collects the scene's labels once, either at creation or at the first UpdateFonts, whichever
 * comes first. UpdateFonts then reads the language from LocMaster, gives each label that follows
 * the language the font FontFor picks, rewrites the key labels and raises the change event last,
 * so listeners find the labels already updated.
 */
#include "core/FontManager.h"

#include "core/LOCTextAsset.h"
#include "core/LocFieldInstance.h"
#include "core/LocMaster.h"
#include "engine/core/Log.h"
#include "engine/math/FloatText.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"

using engine::ui::FontAsset;

FontManager* FontManager::Instance() { return engine::Singleton<FontManager>::get(); }

void FontManager::onCreated() {
    if (!_initialized) Initialize();
}

void FontManager::LoadShippedFonts() {
    auto load = [](const char* path) {
        auto font = engine::Resources::loadAsset<FontAsset>(path);
        // A missing asset only warns; its slot becomes null, and FontFor then returns null for it.
        if (!font) engine::Log::warning(std::string("[ FontManager ] Font asset not found: ") + path + ".");
        return font;
    };
    asset2D_English = load(kEnglishPath);
    asset2D_Other = load(kOtherPath);
    asset2D_English_Outlined = load(kEnglishOutlinedPath);
    asset2D_Other_Outlined = load(kOtherOutlinedPath);
}

void FontManager::Initialize() {
    engine::Log::info("[ FontManager ] Initializing.");
    // Emptied first, so that running this again does not list a label twice.
    _allTextAssets.clear();
    _allLocFieldInstances.clear();
    if (engine::SceneObject* root = rootSearchNode.get()) {
        // Inactive labels are included because a hidden screen may be shown after the language has
        // changed. Labels created after this search are not in the lists.
        for (LOCTextAsset* t : root->findAllInChildren<LOCTextAsset>(engine::Inactive::Include))
            _allTextAssets.emplace_back(t);
        for (LocFieldInstance* f : root->findAllInChildren<LocFieldInstance>(engine::Inactive::Include))
            _allLocFieldInstances.emplace_back(f);
    } else {
        for (LOCTextAsset* t : engine::Scene::findAll<LOCTextAsset>(engine::Inactive::Include))
            _allTextAssets.emplace_back(t);
        for (LocFieldInstance* f : engine::Scene::findAll<LocFieldInstance>(engine::Inactive::Include))
            _allLocFieldInstances.emplace_back(f);
    }
    engine::Log::info(engine::text::format("[ FontManager ] Found {0} LOCTextAsset Components.",
                                           std::to_string(_allTextAssets.size())));
    engine::Log::info(engine::text::format("[ FontManager ] Found {0} LOCFieldInstance Componenets.",
                                           std::to_string(_allLocFieldInstances.size())));
    _initialized = true;
}

std::shared_ptr<const FontAsset> FontManager::FontFor(TextAssetType type, const std::string& language) const {
    // Only the exact id "en" counts as English; "en-GB" would take the other font.
    const bool english = language == "en";
    switch (type) {
        case TextAssetType::TEXT_2D_DEFAULT: return english ? asset2D_English : asset2D_Other;
        case TextAssetType::TEXT_2D_OUTLINED: return english ? asset2D_English_Outlined : asset2D_Other_Outlined;
    }
    return nullptr;
}

void FontManager::UpdateFonts() {
    if (!_initialized) Initialize();
    if (_allTextAssets.empty()) return;
    const std::string language = LocMaster::__language_id;
    // The handles may outlive their labels, so each one is checked before use.
    for (const auto& h : _allTextAssets)
        if (LOCTextAsset* t = h.get(); t && t->updateFontBasedOnLanguage) t->UpdateFont(FontFor(t->textType, language));
    engine::Log::info("[ FontManager ] Updated Font Assets To Language: " + language + ".");
    for (const auto& h : _allLocFieldInstances)
        if (LocFieldInstance* f = h.get()) f->UpdateText();
    onLanguageChangeDelegate.raise();
}
