// Records the address the game was opened with, and every later activation, and logs the message each
// carries (the text after its first "?"). The message is only ever logged, never acted on.
#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class DeepLinkLogger;

class DeepLinkManager : public engine::Component {
  public:
    static constexpr const char* kNoLink = "[none]";

    engine::Handle<DeepLinkLogger> _logger;
    std::string deeplinkURL = kNoLink;

    static DeepLinkManager* Instance();

    void onCreated() override;
    void onDestroyed() override;

    // The text after the address's first "?" up to the next one; empty when there is none.
    static std::string Message(std::string_view url);
    void ProcessURL(const std::string& url);

  private:
    void Log(const std::string& line);
};
