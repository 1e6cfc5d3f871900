// Opening web and mail links outside the game, and percent-encoding text that goes into them.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

class Url {
  public:
    // http, https and mailto only; anything else is refused with a warning naming its scheme, as are
    // URLs with control characters or blanks. True when accepted and handed on (recorded in opened()).
    static bool open(std::string_view url);
    // Every accepted URL since the last reset, in order.
    static const std::vector<std::string>& opened();
    // RFC 3986 unreserved characters (A-Z a-z 0-9 - . _ ~) pass; every other byte becomes %XX.
    static std::string encode(std::string_view text);
    // The scheme in lower case; empty when the text does not start with one.
    static std::string scheme(std::string_view url);

    // Until one is installed URLs are only recorded (headless, tests). nullptr goes back to that.
    static void install(std::unique_ptr<UrlOpener> opener);
};

}  // namespace engine
