/*
 * Records the picture's size and names but not its pixels, and posts the result as set at the time
 * of the call, so a later setResult() does not alter it.
 */
#include "engine/platform/ScriptedShare.h"

#include "engine/platform/ServiceQueue.h"

namespace engine {

void ScriptedShare::share(const PixelImage& image, const std::string& fileName, const std::string& mime,
                          ShareCallback callback, Handle<Component> owner) {
    requests_.push_back({image.width, image.height, fileName, mime});
    if (neverAnswers_ || !callback) return;
    std::string target = result_ == ShareResult::Completed ? target_ : std::string();
    ServiceQueue::post(
        [callback = std::move(callback), result = result_, target] { callback(result, target); }, owner);
}

}  // namespace engine
