// The shared picture of the costume photo and the round share: a captured image handed to the share
// sheet as "Zorvik.jpeg", quality-100 JPEG. The caller's callback always comes, once, on the main loop;
// on this desktop a toast says where the picture went, or that it could not be shared.
#pragma once
#include "engine/platform/PixelImage.h"
#include "engine/platform/Share.h"
#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class SharedScreenshot {
  public:
    static constexpr const char* kFileName = "Zorvik.jpeg";
    static constexpr const char* kMime = "image/jpeg";
    static constexpr const char* kCopiedKey = "SHARE_PATH_COPIED";
    static constexpr const char* kSavedKey = "SHARE_PICTURE_SAVED";
    static constexpr const char* kFailedKey = "SHARE_FAILED";

    // RGB, row 0 at the bottom; an RGBA image loses its alpha.
    static engine::PixelImage ToPixels(const engine::Image& image);
    // Shares the picture. An empty picture shares nothing and returns false: the callers' "no captured
    // image" path, without a callback.
    static bool Share(const engine::Image& image, engine::ShareCallback callback,
                      engine::Handle<engine::Component> owner = {});
    // The toast that tells the result of a share on this desktop.
    static void Announce(engine::ShareResult result, const std::string& target);
};
