// The game's number and value text: shortest round-trip floats and "{0}"-style composite templates.
#pragma once
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/math/Math.h"

namespace engine::text {

// Shortest text that reads back to the same value: "5", "1.66", "0.0001", "1E-05", "1.5E+20", "NaN".
std::string floatText(float v);
std::string doubleText(double v);
std::string boolText(bool v);         // "True" / "False"
std::string vec3Text(const Vec3& v);  // "(1.00, 2.00, 3.00)"

// One template argument; integers of any width are kept as int64.
struct Arg {
    std::variant<std::int64_t, float, double, std::string, bool> value;

    template <std::integral T>
    requires(!std::same_as<T, bool>) Arg(T v) : value(static_cast<std::int64_t>(v)) {}
    Arg(bool v) : value(v) {}
    Arg(float v) : value(v) {}
    Arg(double v) : value(v) {}
    Arg(std::string v) : value(std::move(v)) {}
    Arg(std::string_view v) : value(std::string(v)) {}
    Arg(const char* v) : value(std::string(v)) {}
};

// "{0}", "{1:0.00}", "{0:n2}", "{0:D4}"; "{{" and "}}" are literal braces. A placeholder that
// names a missing argument or an unknown directive is copied through unchanged.
std::string formatArgs(std::string_view pattern, std::span<const Arg> args);

template <typename... Ts>
std::string format(std::string_view pattern, const Ts&... args) {
    if constexpr (sizeof...(Ts) == 0) {
        return formatArgs(pattern, {});
    } else {
        const Arg list[] = {Arg(args)...};
        return formatArgs(pattern, list);
    }
}

}  // namespace engine::text
