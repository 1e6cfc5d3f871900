/*
 * Decides which links may leave the program and passes the accepted ones to an installed opener.
 * Url::open takes the scheme, matches it against a short list, checks the remaining bytes, records
 * the URL and then launches it. The opener and the record share one process-wide state, which
 * scheme and encode never touch.
 */
#include "engine/platform/Url.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace {

struct UrlState {
    std::unique_ptr<UrlOpener> opener;
    std::vector<std::string> opened;
};

UrlState& state() {
    static UrlState s;
    return s;
}

// Drops the opener along with the record, so open goes back to recording only until install is
// called again.
ENGINE_STATIC_RESET([] { state() = UrlState{}; });

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isUnreserved(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Blanks and control bytes would let one argument read as something else to the program it reaches.
bool hasUnsafeByte(std::string_view url) {
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and would count as blanks; the
        // cast keeps UTF-8 text accepted.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return true;
    }
    return false;
}

// What follows the scheme must say where to go.
bool hasTarget(std::string_view scheme, std::string_view rest) {
    if (scheme == "mailto") return !rest.empty();
    // "//a" passes, while "//" and "///a" name no host and fail. The size test also keeps rest[2]
    // in range.
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
}

}  // namespace

std::string Url::scheme(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) return {};
    std::string out;
    for (char c : url.substr(0, colon)) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return {};
        out += lower(c);
    }
    return out;
}

bool Url::open(std::string_view url) {
    const std::string s = scheme(url);
    if (s.empty()) {
        Log::warning("[Url] Refused to open a link without a scheme.");
        return false;
    }
    if (s != "http" && s != "https" && s != "mailto") {
        Log::warning("[Url] Refused to open a \"" + s + "\" link: only http, https and mailto are opened.");
        return false;
    }
    // scheme() yields one character per input character, so s.size() is the colon's index and +1
    // steps past it.
    if (hasUnsafeByte(url) || !hasTarget(s, url.substr(s.size() + 1))) {
        Log::warning("[Url] Refused to open a malformed \"" + s + "\" link.");
        return false;
    }
    auto& st = state();
    // Recorded before the launch, so the URL stays in opened() even when the opener returns false.
    st.opened.emplace_back(url);
    if (!st.opener) return true;
    return st.opener->launch(st.opened.back());
}

const std::vector<std::string>& Url::opened() {
    return state().opened;
}

std::string Url::encode(std::string_view text) {
    static constexpr std::array<char, 16> hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (isUnreserved(c)) {
            out += c;
            continue;
        }
        // Unsigned, so both nibbles index hex within 0 to 15: a space (0x20) becomes %20.
        auto u = static_cast<unsigned char>(c);
        out += '%';
        out += hex[u >> 4];
        out += hex[u & 0x0f];
    }
    return out;
}

void Url::install(std::unique_ptr<UrlOpener> opener) {
    state().opener = std::move(opener);
}

}  // namespace engine
