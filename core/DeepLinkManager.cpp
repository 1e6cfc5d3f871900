/*
 * Keeps one manager alive across scenes and sends both the launch address and later activations
 * through ProcessURL. That method stores the sanitised address, cuts out its message and hands the
 * result to the logger, if there is one.
 */
#include "core/DeepLinkManager.h"

#include "core/DeepLinkLogger.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/DeepLinks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {
engine::Handle<DeepLinkManager> g_instance;
ENGINE_STATIC_RESET([] { g_instance = {}; });
}  // namespace

DeepLinkManager* DeepLinkManager::Instance() { return g_instance.get(); }

void DeepLinkManager::onCreated() {
    // A second manager destroys its object and leaves before subscribing, so each activation is
    // handled once.
    if (g_instance && g_instance.get() != this) {
        engine::destroy(object());
        return;
    }
    g_instance = *this;
    // The logger must be found before ProcessURL runs below, or the launch lines would be dropped.
    if (auto* logger = engine::Scene::findFirst<DeepLinkLogger>(engine::Inactive::Include)) _logger = *logger;
    engine::DeepLinks::activated().add(this, &DeepLinkManager::ProcessURL);
    const std::string launch = engine::DeepLinks::sanitise(engine::DeepLinks::launchUrl());
    if (launch.empty()) {
        deeplinkURL = kNoLink;
    } else {
        deeplinkURL = launch;
        ProcessURL(launch);
    }
    engine::World::current().keepAcrossScenes(object());
}

void DeepLinkManager::onDestroyed() {
    // Matches the subscription made in onCreated; the event must not keep calling a destroyed
    // manager.
    engine::DeepLinks::activated().remove(this, &DeepLinkManager::ProcessURL);
}

std::string DeepLinkManager::Message(std::string_view url) {
    const size_t first = url.find('?');
    if (first == std::string_view::npos) return {};
    const size_t next = url.find('?', first + 1);
    // For "x?a?b", first is 1 and next is 3, so the result is the one character "a".
    return std::string(url.substr(first + 1, next == std::string_view::npos ? std::string_view::npos : next - first - 1));
}

void DeepLinkManager::ProcessURL(const std::string& raw) {
    // Links come from outside the game: only their cleaned text reaches the log.
    const std::string url = engine::DeepLinks::sanitise(raw);
    deeplinkURL = url.empty() ? kNoLink : url;
    Log("[ Deep Link ] Processing URL: " + url);
    const std::string message = Message(url);
    if (!message.empty())
        Log("[ Deep Link ] Attempting to execute message: " + message);
    else
        Log("[ Deep Link ] message not found within URL.");
}

void DeepLinkManager::Log(const std::string& line) {
    if (DeepLinkLogger* logger = _logger.get()) logger->AddLog(line);
}
