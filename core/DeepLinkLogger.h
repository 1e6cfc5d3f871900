// An optional on-screen log of the deep links the game was opened with.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiText.h"

class DeepLinkLogger : public engine::Component {
  public:
    bool ENABLED = false;
    engine::Handle<engine::SceneObject> loggerRoot;
    engine::Handle<engine::ui::UiText> loggingTextField;

    void onCreated() override;
    // When enabled: a line break and the line appended to the panel, and the line to the console too.
    void AddLog(const std::string& line);
};
