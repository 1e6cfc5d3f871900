// Switches every language-following label between the English font and the font for every other
// language (plain and outlined), rewrites the labels that show one key, and announces the change.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/StaticEvent.h"
#include "engine/ui/FontAsset.h"

class LOCTextAsset;
class LocFieldInstance;

class FontManager : public engine::Component {
  public:
    enum class TextAssetType { TEXT_2D_DEFAULT = 0, TEXT_2D_OUTLINED = 1 };

    static constexpr const char* kEnglishPath = "Ui/Fonts/Default";
    static constexpr const char* kOtherPath = "Ui/Fonts/Other";
    static constexpr const char* kEnglishOutlinedPath = "Ui/Fonts/DefaultOutlined";
    static constexpr const char* kOtherOutlinedPath = "Ui/Fonts/OtherOutlined";

    std::shared_ptr<const engine::ui::FontAsset> asset2D_English, asset2D_Other, asset2D_English_Outlined,
        asset2D_Other_Outlined;
    // Labels are collected under it; unset, in the whole scene.
    engine::Handle<engine::SceneObject> rootSearchNode;
    std::vector<engine::Handle<LOCTextAsset>> _allTextAssets;
    std::vector<engine::Handle<LocFieldInstance>> _allLocFieldInstances;
    bool _initialized = false;

    static inline engine::StaticEvent<> onLanguageChangeDelegate{"FontManager.onLanguageChangeDelegate"};

    static FontManager* Instance();

    void onCreated() override;
    // The four shipped font assets.
    void LoadShippedFonts();
    void UpdateFonts();
    // The font a label of this type takes in this language; nullptr keeps the label's own.
    std::shared_ptr<const engine::ui::FontAsset> FontFor(TextAssetType type, const std::string& language) const;

  private:
    void Initialize();
};
