/*
 * Translates four wardrobe enums to text names and back, with one table per enum in which a name's
 * position is the enum's number. The Name overloads index the table through nameOf, and the Parse
 * functions search it through parse. The two directions treat bad input differently: an unknown
 * number becomes a default name, while an unknown name gives no value.
 */
#include "wardrobe/WardrobeNames.h"

#include <array>

namespace WardrobeNames {
namespace {

// The order must match the enum's numbers, so a new name goes at its own value's position. The
// size is written out too: a count larger than the list would leave null entries, which parse
// would then compare against.
constexpr std::array<const char*, 26> kFlags = {
    "NONE",      "OFFICER", "DESKJOB", "MAESTRO",   "UNDIES",     "BALLERINA", "CHICKEN", "ARTIST",    "BABY",
    "BEAUTY",    "FITNESS", "SHOWER",  "SLEEPY",    "SPORTS_FAN", "QUEST",     "ZOMBIE",  "DELIVERY",  "BALLER",
    "CYBORG",    "QUIFFSTER", "SUNFLOWER", "CHEF",  "CATWALK",    "SANTA",     "GRINCH",  "SNOW"};

constexpr std::array<const char*, 27> kSkills = {"CST_NONE",
                                                 "CST_CAR_CHANCE_RED_LESS",
                                                 "CST_CAR_CHANCE_BLUE_MORE",
                                                 "CST_TURN_CHANCE_LESS",
                                                 "CST_HAZARD_FREQUENCY_LESS",
                                                 "CST_RUSHHOUR_FREQUENCY_LESS",
                                                 "CST_ROADRAGE_DURATION_LESS",
                                                 "CST_TIMEOUT_CHARGESPEED_MORE",
                                                 "CST_TIMEOUT_DURATION_MORE",
                                                 "CST_ANIMAL_CHANCE_MORE",
                                                 "CST_ANIMAL_CHANCE_LESS",
                                                 "CST_COIN_CHANCE_MORE",
                                                 "CST_CRASHCOIN_CHANCE_MORE",
                                                 "CST_NEARMISSCOIN_CHANCE_MORE",
                                                 "CST_GEM_CHANCE_MORE",
                                                 "CST_SONG_REWARD_MORE",
                                                 "CST_FOOD_MORE",
                                                 "CST_TAXIS_MORE",
                                                 "CST_CHICKENS_MORE",
                                                 "CST_GHOSTS_MORE",
                                                 "CST_CAR_SCORE_RED_XMORE",
                                                 "CST_CAR_SCORE_BLUE_XMORE",
                                                 "CST_CAR_SCORE_LORRY_XMORE",
                                                 "CST_TIMEOUT_SCORE_XMORE",
                                                 "CST_HAZARD_COIN_CHANCE_MORE",
                                                 "CST_STOP_COIN_CHANCE_MORE",
                                                 "CST_SKY_COIN_CHANCE"};

constexpr std::array<const char*, 5> kTypes = {"IT_None", "IT_Prop", "IT_Hat", "IT_Outfit", "IT_Coin"};
// EV_NONE stands last, at 5, so entry 0 and the out-of-range name are both EV_DEFAULT here.
constexpr std::array<const char*, 6> kEyes = {"EV_DEFAULT", "EV_ZOMBIE", "EV_BIG",
                                              "EV_DREAMY",  "EV_BEAUTY", "EV_NONE"};

// Checks the range before indexing: in kTypes, 2 gives "IT_Hat", while -1 and 5 both give the
// outside name.
template <size_t N>
std::string nameOf(const std::array<const char*, N>& names, int v, const char* outside) {
    return v >= 0 && static_cast<size_t>(v) < N ? names[static_cast<size_t>(v)] : outside;
}

// Matches the whole name, case included, and casts its index to the enum: "CHEF" in kFlags gives
// value 21, "chef" gives nothing.
template <class E, size_t N>
std::optional<E> parse(const std::array<const char*, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

// An out-of-range value does not survive a round trip, since its fallback name parses back as
// value 0.
std::string Name(CostumeFlag v) { return nameOf(kFlags, static_cast<int>(v), "NONE"); }
std::string Name(CostumeSkillType v) { return nameOf(kSkills, static_cast<int>(v), "CST_NONE"); }
std::string Name(ItemType v) { return nameOf(kTypes, static_cast<int>(v), "IT_None"); }
std::string Name(EyeVariation v) { return nameOf(kEyes, static_cast<int>(v), "EV_DEFAULT"); }

// An empty result sets an unknown name apart from a real "NONE", which parses to value 0.
std::optional<CostumeFlag> ParseCostumeFlag(std::string_view n) { return parse<CostumeFlag>(kFlags, n); }
std::optional<CostumeSkillType> ParseSkillType(std::string_view n) { return parse<CostumeSkillType>(kSkills, n); }
std::optional<ItemType> ParseItemType(std::string_view n) { return parse<ItemType>(kTypes, n); }
std::optional<EyeVariation> ParseEyeVariation(std::string_view n) { return parse<EyeVariation>(kEyes, n); }

}  // namespace WardrobeNames
