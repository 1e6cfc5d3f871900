#include "engine/ui/FontAsset.h"

#include <hb.h>

#include <algorithm>
#include <stdexcept>

#include "engine/platform/Resources.h"
#include "engine/ui/FontFace.h"

namespace engine::ui {
namespace {

FontSource sourceFromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("a face must be an object");
    FontSource s;
    s.family = j.value("family", std::string());
    if (j.contains("files")) s.files = j.at("files").get<std::vector<std::string>>();
    s.index = j.value("index", 0);
    s.package = j.value("package", std::string());
    if (j.contains("scripts")) s.scripts = j.at("scripts").get<std::vector<std::string>>();
    if (s.family.empty() && s.files.empty()) throw std::runtime_error("a face needs a family or files");
    return s;
}

}  // namespace

FontAsset::FontAsset(std::string name, std::vector<FontSource> chain)
    : name_(std::move(name)), chain_(std::move(chain)) {}

FontAsset FontAsset::fromJson(const nlohmann::json& json, std::string_view name) {
    std::vector<FontSource> chain{sourceFromJson(json.at("face"))};
    if (json.contains("fallbacks"))
        for (const auto& f : json.at("fallbacks")) chain.push_back(sourceFromJson(f));
    return FontAsset(std::string(name), std::move(chain));
}

std::shared_ptr<const FontAsset> FontAsset::defaultFont() {
    if (auto f = Resources::loadAsset<FontAsset>(kDefaultPath)) return f;
    static const auto empty = std::make_shared<const FontAsset>("Fallback", std::vector<FontSource>{});
    return empty;
}

const std::vector<FontFace*>& FontAsset::faces() const {
    if (!resolved_) {
        resolved_ = true;
        for (const FontSource& source : chain_)
            if (FontFace* f = FontLibrary::open(source)) {
                faces_.push_back(f);
                scripts_.push_back(source.scripts);
            }
        if (faces_.empty())
            if (FontFace* any = FontLibrary::anyFont()) {
                faces_.push_back(any);
                scripts_.emplace_back();
            }
    }
    return faces_;
}

FontFace* FontAsset::primary() const {
    const auto& f = faces();
    return f.empty() ? nullptr : f.front();
}

FontFace* FontAsset::faceFor(char32_t c) const {
    const auto& all = faces();
    const hb_tag_t tag = hb_script_to_iso15924_tag(hb_unicode_script(hb_unicode_funcs_get_default(), c));
    char name[5];
    hb_tag_to_string(tag, name);
    name[4] = '\0';
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& s = scripts_[i];
        if (std::find(s.begin(), s.end(), name) != s.end() && all[i]->hasChar(c)) return all[i];
    }
    for (FontFace* f : all)
        if (f->hasChar(c)) return f;
    return primary();
}

}  // namespace engine::ui
