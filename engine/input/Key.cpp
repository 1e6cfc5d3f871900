/*
 * Turns a key's name, in upper or lower case, into a Key, trying single characters first, then
 * function keys, then a table of longer names.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

struct Named {
    const char* name;
    Key key;
};

// The size must match the number of entries: a spare slot would hold a null name, which
// keyFromName would compare against.
constexpr std::array<Named, 18> kSpecial = {{
    {"space", Key::Space},        {"enter", Key::Enter},          {"escape", Key::Escape},
    {"tab", Key::Tab},            {"backspace", Key::Backspace},  {"delete", Key::Delete},
    {"left", Key::Left},          {"right", Key::Right},          {"up", Key::Up},
    {"down", Key::Down},          {"left shift", Key::LeftShift}, {"right shift", Key::RightShift},
    {"left ctrl", Key::LeftCtrl}, {"right ctrl", Key::RightCtrl}, {"left alt", Key::LeftAlt},
    {"right alt", Key::RightAlt}, {"return", Key::Enter},         {"esc", Key::Escape},
}};

}  // namespace

Key keyFromName(std::string_view name) {
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (n[0] - '0'));
    // A two or three character name starting with f is settled here, so such a name in kSpecial
    // would not be reached. "f12" gives 12 and F12; "f0" and "f13" give Unknown.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
        int f = 0;
        for (size_t i = 1; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return Key::Unknown;
            f = f * 10 + (n[i] - '0');
        }
        if (f >= 1 && f <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + f - 1);
        return Key::Unknown;
    }
    for (const Named& s : kSpecial)
        if (n == s.name) return s.key;
    return Key::Unknown;
}

}  // namespace engine
