// Sharing a picture: the service interface and Share, the process-wide entry point that checks the
// request and hands it on. The callback always comes, on the main loop, in a later frame.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/PixelImage.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

enum class ShareResult { Completed, Cancelled, Failed };
// target: where the picture went ("file" for the desktop stand-in); empty unless completed.
using ShareCallback = std::function<void(ShareResult result, const std::string& target)>;

class ShareService {
  public:
    virtual ~ShareService() = default;
    // Called by Share with a checked RGB picture and a plain file name.
    virtual void share(const PixelImage& image, const std::string& fileName, const std::string& mime,
                       ShareCallback callback, Handle<Component> owner) = 0;
};

class Share {
  public:
    // image: RGB, origin lower-left. fileName: a plain name (no folders, no ".."), replaced each time.
    // A bad request is logged and answered Failed; the callback is dropped if owner has died.
    static void share(const PixelImage& image, std::string_view fileName, std::string_view mime,
                      ShareCallback callback, Handle<Component> owner = {});

    static bool isPlainFileName(std::string_view name);
    // Quality-100 JPEG, top row first; written beside the target and renamed over it, so a reader never
    // sees half a file. False with an error line when it cannot be written.
    static bool writeJpeg(const PixelImage& image, const std::filesystem::path& file);

    // A ScriptedShare (completes) until the app installs LocalShare; nullptr puts that back.
    static ShareService& service();
    static void install(std::unique_ptr<ShareService> service);
};

}  // namespace engine
