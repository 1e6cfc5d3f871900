// What hands an accepted URL to the outside world (a browser, a mail program).
#pragma once
#include <string>

namespace engine {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // The URL has passed Url's checks. False when it could not be handed on.
    virtual bool launch(const std::string& url) = 0;
};

}  // namespace engine
