// A text label: rich-text spans, a font with its fallback chain, an integer size in canvas units,
// alignment inside the rect and optional wrapping. Measures itself headless from the real fonts.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/FontAsset.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiGraphic.h"

namespace engine::ui {

enum class UiAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class UiText : public UiGraphic {
  public:
    // Slant of italic glyphs: horizontal shift per unit of height.
    static constexpr float kItalicSlant = 0.2f;

    UiText();

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    // Empty means the default font asset.
    const std::shared_ptr<const FontAsset>& font() const { return font_; }
    void setFont(std::shared_ptr<const FontAsset> f) { font_ = std::move(f); }
    int size() const { return size_; }
    void setSize(int s) { size_ = s > 0 ? s : 1; }
    UiAlign alignment() const { return align_; }
    void setAlignment(UiAlign a) { align_ = a; }
    bool wrapping() const { return wrap_; }
    void setWrapping(bool on) { wrap_ = on; }
    bool rich() const { return rich_; }
    void setRich(bool on) { rich_ = on; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    const std::shared_ptr<const SpriteSheet>& spriteSheet() const { return sheet_; }
    void setSpriteSheet(std::shared_ptr<const SpriteSheet> s) { sheet_ = std::move(s); }

    // The widest line with no wrapping, and the height as laid out in the current rect.
    float preferredWidth();
    float preferredHeight();
    // As laid out in the current rect.
    const TextLayout& layout();

    void populate(UiDrawContext& ctx) override;

  private:
    struct Cache {
        std::string text;
        const FontAsset* font = nullptr;
        const SpriteSheet* sheet = nullptr;
        int size = 0;
        bool rich = true;
        float wrapWidth = 0.0f;
        float lineSpacing = 1.0f;
        std::shared_ptr<const TextLayout> layout;
    };
    const TextLayout& laidOut(Cache& cache, float wrapWidth);
    void drawGlyphs(UiDrawContext& ctx, const TextLayout& l, Vec2 origin, const Color& base);
    void drawSprites(UiDrawContext& ctx, const TextLayout& l, Vec2 origin, const Color& base);
    void drawStrikes(UiDrawContext& ctx, const TextLayout& l, Vec2 origin, const Color& base);
    Color spanColor(const RichSpan& s, const Color& base) const;
    float lineLeft(const LaidLine& line, float left, float width) const;

    std::string text_;
    std::shared_ptr<const FontAsset> font_;
    std::shared_ptr<const SpriteSheet> sheet_;
    int size_ = 32;
    UiAlign align_ = UiAlign::UpperLeft;
    bool wrap_ = false;
    bool rich_ = true;
    float lineSpacing_ = 1.0f;
    Cache unwrapped_, current_;
};

}  // namespace engine::ui
