// Desktop URL opener: runs xdg-open with the URL as its one argument (never through a shell),
// detached so the game neither waits for the browser nor leaves a zombie. Does nothing headless.
#pragma once
#include <string>

#include "engine/platform/UrlOpener.h"

namespace engine {

class XdgUrlOpener : public UrlOpener {
  public:
    // Run lets a test watch the argument vector arrive with no window about.
    enum class WhenHeadless { Skip, Run };

    explicit XdgUrlOpener(std::string program = "xdg-open", WhenHeadless headless = WhenHeadless::Skip)
        : program_(std::move(program)), headless_(headless) {}
    bool launch(const std::string& url) override;

  private:
    std::string program_;
    WhenHeadless headless_;
};

}  // namespace engine
