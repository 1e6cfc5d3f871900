#include "engine/platform/LocalShare.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/ServiceQueue.h"

namespace engine {

namespace fs = std::filesystem;

LocalShare::LocalShare(Clipboard clipboard) : clipboard_(std::move(clipboard)) {}

LocalShare::Clipboard LocalShare::sdlClipboard() {
    return [](const std::string& text) {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
        return SDL_SetClipboardText(text.c_str()) == 0;
    };
}

fs::path LocalShare::folder() {
    const fs::path dir = DataPaths::cacheDir() / folderName;
    // lstat, not stat: a link planted in its place must not send the picture elsewhere.
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT || ::mkdir(dir.c_str(), 0700) != 0) {
            Log::error("[Share] Cannot make " + dir.string() + ": " + std::strerror(errno));
            return {};
        }
        if (::lstat(dir.c_str(), &st) != 0) return {};
    }
    if (!S_ISDIR(st.st_mode)) {
        Log::error("[Share] " + dir.string() + " is not a plain folder; nothing is saved there.");
        return {};
    }
    if ((st.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) {
        Log::error("[Share] Cannot make " + dir.string() + " private: " + std::strerror(errno));
        return {};
    }
    return dir;
}

void LocalShare::share(const PixelImage& image, const std::string& fileName, const std::string&,
                       ShareCallback callback, Handle<Component> owner) {
    bool written = false;
    bool copied = false;
    try {
        const fs::path dir = folder();
        const fs::path file = dir.empty() ? fs::path() : dir / fileName;
        written = !file.empty() && Share::writeJpeg(image, file);
        if (written) {
            lastFile_ = file;
            copied = clipboard_ && clipboard_(file.string());
            Log::info("[Share] Saved the picture to " + file.string() +
                      (copied ? "; its path is on the clipboard." : ""));
        }
    } catch (const std::exception& e) {
        Log::error(std::string("[Share] Saving the picture failed: ") + e.what());
        written = false;
    }
    if (!callback) return;
    ServiceQueue::post(
        [callback = std::move(callback), written, copied] {
            if (written)
                callback(ShareResult::Completed, copied ? clipboardTarget : target);
            else
                callback(ShareResult::Failed, {});
        },
        owner);
}

}  // namespace engine
