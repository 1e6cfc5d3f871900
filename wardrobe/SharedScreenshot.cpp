/*
 * Turns a captured image into plain RGB pixels, passes them to the platform's share call and
 * reports the outcome in a toast. Share converts first and gives up early if nothing usable comes
 * out; otherwise Announce runs on the result, followed by the caller's callback.
 */
#include "wardrobe/SharedScreenshot.h"

#include <utility>

#include "core/LocMaster.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalShare.h"
#include "wardrobe/ShareToast.h"

engine::PixelImage SharedScreenshot::ToPixels(const engine::Image& image) {
    if (image.empty()) return {};
    engine::PixelImage out = engine::PixelImage::blank(image.width(), image.height(), 3);
    const int from = image.channels();
    const std::vector<uint8_t>& src = image.pixels();
    const std::size_t count = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    // A buffer shorter than its stated size gives an empty picture, which Share then refuses.
    if (src.size() < count * static_cast<std::size_t>(from)) return {};
    // Copies the first three channels and steps over the rest: in an RGBA source, pixel 2 is read
    // from bytes 8 to 10 and written to 6 to 8.
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c) out.bytes[i * 3 + static_cast<std::size_t>(c)] = src[i * static_cast<std::size_t>(from) + static_cast<std::size_t>(c)];
    return out;
}

bool SharedScreenshot::Share(const engine::Image& image, engine::ShareCallback callback,
                             engine::Handle<engine::Component> owner) {
    engine::PixelImage pixels = ToPixels(image);
    if (!pixels.valid(3)) {
        engine::Log::warning("[Share] No captured image to share.");
        return false;
    }
    engine::Share::share(pixels, kFileName, kMime,
                         [callback = std::move(callback)](engine::ShareResult result, const std::string& target) {
                             Announce(result, target);
                             if (callback) callback(result, target);
                         },
                         owner);
    // True means only that the picture was handed over; success or failure arrives through the
    // callback.
    return true;
}

// A completed share to some other target shows no toast.
void SharedScreenshot::Announce(engine::ShareResult result, const std::string& target) {
    if (result == engine::ShareResult::Failed)
        ShareToast::Show(LocMaster::GetText(kFailedKey));
    else if (result == engine::ShareResult::Completed && target == engine::LocalShare::clipboardTarget)
        ShareToast::Show(LocMaster::GetText(kCopiedKey));
    else if (result == engine::ShareResult::Completed && target == engine::LocalShare::target)
        ShareToast::Show(LocMaster::GetText(kSavedKey));
}
