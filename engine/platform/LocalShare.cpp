#include "engine/platform/LocalShare.h"

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/ServiceQueue.h"

namespace engine {

void LocalShare::share(const PixelImage& image, const std::string& fileName, const std::string&,
                       ShareCallback callback, Handle<Component> owner) {
    const std::filesystem::path file = DataPaths::cacheDir() / fileName;
    const bool written = Share::writeJpeg(image, file);
    if (written) {
        lastFile_ = file;
        Log::info("[Share] Saved the picture to " + file.string());
    }
    if (!callback) return;
    ServiceQueue::post(
        [callback = std::move(callback), written] {
            if (written)
                callback(ShareResult::Completed, target);
            else
                callback(ShareResult::Failed, {});
        },
        owner);
}

}  // namespace engine
