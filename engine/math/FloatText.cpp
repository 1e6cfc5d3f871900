/*
 * Turns numbers into text in two ways. Without a directive, a real number becomes its shortest
 * round-trip digits, which layout then places around a point or an exponent. With a directive, the
 * value is rounded to fixed decimals, split into integer and fraction digits, and trimmed, padded
 * and grouped by render. formatArgs walks a template and sends placeholders down one of these
 * paths; an empty optional coming back means the placeholder is copied as it stands.
 */
#include "engine/math/FloatText.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace engine::text {
namespace {

// Longest width a directive may ask for; keeps a typo like "D999999" from building huge strings.
constexpr int kMaxDirectiveDigits = 99;

struct Shortest {
    bool negative = false;
    std::string digits;  // d.ddd, without the point
    int exponent = 0;
};

// Splits the shortest scientific form into sign, digits and exponent: 1.66 prints as "1.66e+00"
// and gives digits "166", exponent 0. The value must be finite, since "inf" and "nan" have no
// exponent to split at; realText sorts those out first. The template keeps float apart from
// double, so 0.1f yields "0.1" and not the longer digits of its double value.
template <typename F>
Shortest shortestOf(F v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    Shortest out;
    if (s.front() == '-') {
        out.negative = true;
        s.remove_prefix(1);
    }
    size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') out.digits += c;
    std::string_view ex = s.substr(e + 1);
    // std::from_chars does not accept a leading plus sign.
    if (ex.front() == '+') ex.remove_prefix(1);
    std::from_chars(ex.data(), ex.data() + ex.size(), out.exponent);
    return out;
}

std::string layout(const Shortest& s) {
    std::string out = s.negative ? "-" : "";
    const int n = static_cast<int>(s.digits.size());
    const int e = s.exponent;
    // Plain notation covers exponents -4 to 14. Digits "166" with exponent -2 give "0.0166", "15"
    // with exponent 3 gives "1500", and "166" with exponent 0 gives "1.66". Outside that range
    // "25" with exponent -7 gives "2.5E-07", the exponent padded to two digits.
    if (e >= -4 && e <= 14) {
        if (e < 0) return out + "0." + std::string(static_cast<size_t>(-e - 1), '0') + s.digits;
        if (n <= e + 1) return out + s.digits + std::string(static_cast<size_t>(e + 1 - n), '0');
        return out + s.digits.substr(0, static_cast<size_t>(e + 1)) + "." +
               s.digits.substr(static_cast<size_t>(e + 1));
    }
    out += s.digits[0];
    if (n > 1) out += "." + s.digits.substr(1);
    out += e < 0 ? "E-" : "E+";
    int a = e < 0 ? -e : e;
    char buf[8];
    auto res = std::to_chars(buf, buf + sizeof buf, a);
    if (a < 10) out += '0';
    return out.append(buf, res.ptr);
}

template <typename F>
std::string realText(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    return layout(shortestOf(v));
}

struct Directive {
    int minInt = 1;
    int minFrac = 0;
    int maxFrac = 0;
    bool group = false;
    bool integerOnly = false;
};

// Reads the count after a letter directive. An empty count takes the fallback, while trailing
// characters, negatives and values above the limit fail.
std::optional<int> smallNumber(std::string_view s, int fallback) {
    if (s.empty()) return fallback;
    int v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || v < 0 || v > kMaxDirectiveDigits)
        return std::nullopt;
    return v;
}

std::optional<Directive> parseDirective(std::string_view d) {
    Directive out;
    char kind = d.empty() ? '\0' : d.front();
    if (kind == 'n' || kind == 'N' || kind == 'D' || kind == 'd') {
        auto k = smallNumber(d.substr(1), kind == 'n' || kind == 'N' ? 2 : 1);
        if (!k) return std::nullopt;
        if (kind == 'n' || kind == 'N') {
            out.group = true;
            out.minFrac = out.maxFrac = *k;
        } else {
            out.integerOnly = true;
            out.minInt = *k;
        }
        return out;
    }
    // The rest are digit patterns: '0' is a required place and '#' an optional one. "0.0#" gives
    // minInt 1, minFrac 1 and maxFrac 2. A second point or any other character rejects the whole
    // pattern.
    out.minInt = 0;
    bool afterPoint = false;
    for (char c : d) {
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == '0' || c == '#') {
            if (!afterPoint)
                out.minInt += c == '0';
            else {
                out.minFrac += c == '0';
                ++out.maxFrac;
            }
        } else {
            return std::nullopt;
        }
    }
    if (d.empty() || out.minInt > kMaxDirectiveDigits || out.maxFrac > kMaxDirectiveDigits)
        return std::nullopt;
    return out;
}

struct Fixed {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
};

// Adds one unit in the last place of a digit string, growing it on carry-out.
void incrementDigits(std::string& digits) {
    // Carries from the right: "129" becomes "130", and "99" turns to "00" and then "100".
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Rounds half away from zero on the exact binary value.
Fixed fixedOf(double v, int decimals) {
    double a = std::fabs(v);
    // |v| * 10^d sits exactly halfway between integers iff |v| * 2^(d+1) is an odd integer.
    double y = std::ldexp(a, decimals + 1);
    // std::to_chars would round an exact tie to even, so a tie is printed with one more digit and
    // rounded up by hand. For 2.5 with no decimals y is 5, which is odd: "25" loses its last digit
    // and "2" becomes "3". If ldexp overflows to infinity, fmod gives NaN and no tie is reported.
    bool tie = y == std::floor(y) && std::fmod(y, 2.0) == 1.0;
    // The largest double has 309 integer digits; with the point and at most 100 decimals that
    // still fits. Raising kMaxDirectiveDigits calls for checking this size.
    char buf[512];
    auto res =
        std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, tie ? decimals + 1 : decimals);
    std::string s(buf, res.ptr);
    size_t point = s.find('.');
    size_t intLen = point == std::string::npos ? s.size() : point;
    std::string digits = point == std::string::npos ? s : s.erase(point, 1);
    if (tie) {
        digits.pop_back();
        size_t before = digits.size();
        incrementDigits(digits);
        // A carry may add an integer digit: 9.5 goes from "9" to "10", so the split point moves by
        // one.
        intLen += digits.size() - before;
    }
    Fixed f;
    f.negative = std::signbit(v);
    f.intDigits = digits.substr(0, intLen);
    f.fracDigits = digits.substr(intLen);
    return f;
}

Fixed fixedOf(std::int64_t v, int decimals) {
    // Negating as unsigned keeps the lowest int64 value from overflowing.
    std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, mag);
    return {v < 0, std::string(buf, res.ptr), std::string(static_cast<size_t>(decimals), '0')};
}

void groupThousands(std::string& digits) {
    // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), 1, ',');
}

std::string render(Fixed f, const Directive& d) {
    while (static_cast<int>(f.fracDigits.size()) > d.minFrac && f.fracDigits.back() == '0')
        f.fracDigits.pop_back();
    // Judged on the rounded digits, so -0.004 at two decimals prints "0.00" without a minus.
    bool zero = f.intDigits.find_first_not_of('0') == std::string::npos &&
                f.fracDigits.find_first_not_of('0') == std::string::npos;
    if (f.intDigits == "0" && d.minInt == 0) f.intDigits.clear();
    // The sign is not counted in the width: -42 with "D4" gives "-0042".
    if (static_cast<int>(f.intDigits.size()) < d.minInt)
        f.intDigits.insert(0, static_cast<size_t>(d.minInt) - f.intDigits.size(), '0');
    if (d.group) groupThousands(f.intDigits);
    std::string out = f.negative && !zero ? "-" : "";
    out += f.intDigits;
    if (!f.fracDigits.empty()) out += "." + f.fracDigits;
    return out;
}

std::string numberText(double v, const Directive& d) {
    return std::isfinite(v) ? render(fixedOf(v, d.maxFrac), d) : doubleText(v);
}

std::string plainText(const Arg& arg) {
    struct Visitor {
        std::string operator()(std::int64_t v) const { return render(fixedOf(v, 0), Directive{}); }
        std::string operator()(float v) const { return floatText(v); }
        std::string operator()(double v) const { return doubleText(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return boolText(v); }
    };
    return std::visit(Visitor{}, arg.value);
}

std::optional<std::string> directiveText(const Arg& arg, std::string_view directive) {
    auto d = parseDirective(directive);
    if (!d) return std::nullopt;
    if (const auto* i = std::get_if<std::int64_t>(&arg.value)) return render(fixedOf(*i, d->maxFrac), *d);
    double v = 0.0;
    if (const auto* f = std::get_if<float>(&arg.value))
        v = *f;
    else if (const auto* g = std::get_if<double>(&arg.value))
        v = *g;
    else
        return plainText(arg);  // strings and bools ignore number directives
    // A whole-number directive does not fit a finite real, so the placeholder stays in the text;
    // NaN and infinities still print by name.
    if (d->integerOnly && std::isfinite(v)) return std::nullopt;
    return numberText(v, *d);
}

std::optional<std::string> placeholderText(std::string_view body, std::span<const Arg> args) {
    size_t colon = body.find(':');
    std::string_view index = body.substr(0, colon);
    size_t i = 0;
    auto res = std::from_chars(index.data(), index.data() + index.size(), i);
    // The index must be digits and nothing else, so "{ 0}" and "{-1}" fail like an index past the
    // arguments.
    if (index.empty() || res.ec != std::errc() || res.ptr != index.data() + index.size() || i >= args.size())
        return std::nullopt;
    const Arg& arg = args[i];
    if (colon == std::string_view::npos) return plainText(arg);
    return directiveText(arg, body.substr(colon + 1));
}

}  // namespace

std::string floatText(float v) {
    return realText(v);
}
std::string doubleText(double v) {
    return realText(v);
}
std::string boolText(bool v) {
    return v ? "True" : "False";
}

std::string vec3Text(const Vec3& v) {
    // Filled by position, so the order of Directive's fields matters here.
    Directive two{1, 2, 2, false, false};
    return "(" + numberText(v.x, two) + ", " + numberText(v.y, two) + ", " + numberText(v.z, two) + ")";
}

std::string formatArgs(std::string_view pattern, std::span<const Arg> args) {
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        // Doubled braces are handled before placeholders, so "{{0}}" prints "{0}" and uses no
        // argument.
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
            continue;
        }
        // Stops at the next brace of either kind. In "{a{0}" the first brace meets another opening
        // one and is copied as text, and "{0}" is still filled in.
        size_t close = c == '{' ? pattern.find_first_of("{}", i + 1) : std::string_view::npos;
        if (close == std::string_view::npos || pattern[close] != '}') {
            out += c;
            ++i;
            continue;
        }
        auto text = placeholderText(pattern.substr(i + 1, close - i - 1), args);
        out += text ? *text : std::string(pattern.substr(i, close - i + 1));
        i = close + 1;
    }
    return out;
}

}  // namespace engine::text
