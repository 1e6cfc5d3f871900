#include "engine/ui/RichText.h"

#include <charconv>

namespace engine::ui {
namespace {

struct State {
    int bold = 0, italic = 0, strike = 0;
    std::vector<Color> colors;
    std::vector<int> sizes;
};

bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> parseColor(std::string_view s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

class Parser {
  public:
    Parser(bool rich, int spriteCount) : rich_(rich), spriteCount_(spriteCount) {}

    std::vector<RichSpan> run(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            if (rich_ && text[i] == '<') {
                const size_t close = text.find('>', i + 1);
                if (close != std::string_view::npos && tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            literal(text.substr(i, 1));
            ++i;
        }
        return std::move(out_);
    }

  private:
    RichSpan current() const {
        RichSpan s;
        s.bold = st_.bold > 0;
        s.italic = st_.italic > 0;
        s.strike = st_.strike > 0;
        if (!st_.colors.empty()) s.color = st_.colors.back();
        if (!st_.sizes.empty()) s.size = st_.sizes.back();
        return s;
    }
    void literal(std::string_view t) {
        RichSpan s = current();
        if (!out_.empty() && out_.back().sprite < 0 && out_.back().sameStyle(s)) {
            out_.back().text.append(t);
            return;
        }
        s.text = std::string(t);
        out_.push_back(std::move(s));
    }
    static bool toggle(int& counter, bool closing) {
        if (!closing) return ++counter, true;
        if (counter == 0) return false;
        return --counter, true;
    }
    template <class T>
    static bool pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }
    // Applies the tag between '<' and '>' and returns true, or returns false to show it as text.
    bool tag(std::string_view body) {
        const bool closing = !body.empty() && body[0] == '/';
        if (closing) body.remove_prefix(1);
        if (body == "b") return toggle(st_.bold, closing);
        if (body == "i") return toggle(st_.italic, closing);
        if (body == "s") return toggle(st_.strike, closing);
        if (closing) {
            if (body == "color") return pop(st_.colors);
            if (body == "size") return pop(st_.sizes);
            return false;
        }
        if (body.starts_with("color=")) {
            auto c = parseColor(body.substr(6));
            if (!c) return false;
            st_.colors.push_back(*c);
            return true;
        }
        if (body.starts_with("size=")) {
            int n = 0;
            if (!parseInt(body.substr(5), n) || n <= 0) return false;
            st_.sizes.push_back(n);
            return true;
        }
        if (body.starts_with("sprite=")) return sprite(body.substr(7));
        return false;
    }
    bool sprite(std::string_view args) {
        const size_t space = args.find(' ');
        int index = -1;
        if (!parseInt(args.substr(0, space), index) || index < 0) return false;
        if (spriteCount_ >= 0 && index >= spriteCount_) return false;
        bool tint = false;
        if (space != std::string_view::npos) {
            const std::string_view opt = args.substr(space + 1);
            if (opt == "tint" || opt == "tint=1")
                tint = true;
            else if (opt != "tint=0")
                return false;
        }
        RichSpan s = current();
        s.sprite = index;
        s.spriteTint = tint;
        out_.push_back(std::move(s));
        return true;
    }

    bool rich_;
    int spriteCount_;
    State st_;
    std::vector<RichSpan> out_;
};

}  // namespace

std::vector<RichSpan> RichText::parse(std::string_view text, bool rich, int spriteCount) {
    return Parser(rich, spriteCount).run(text);
}

}  // namespace engine::ui
