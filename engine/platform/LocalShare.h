// Desktop share stand-in: there is no share sheet, so the picture is saved as a JPEG under its fixed name
// in the cache's own share folder (owner-only), its path is put on the clipboard where there is one, and
// the share reports on the main loop: completed with target "clipboard" or "file", or failed.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/Share.h"

namespace engine {

class LocalShare : public ShareService {
  public:
    static constexpr const char* target = "file";
    static constexpr const char* clipboardTarget = "clipboard";
    static constexpr const char* folderName = "share";

    // Puts text on the clipboard; false when there is none or it refused.
    using Clipboard = std::function<bool(const std::string& text)>;

    // Without a clipboard the picture is only saved.
    explicit LocalShare(Clipboard clipboard = {});
    // SDL's clipboard while SDL's video is up (a window, the offscreen driver); false otherwise.
    static Clipboard sdlClipboard();

    void share(const PixelImage& image, const std::string& fileName, const std::string& mime,
               ShareCallback callback, Handle<Component> owner) override;

    // <cache>/share, made owner-only (0700); empty with an error line when it cannot be made safe
    // (a link or a file in its place).
    static std::filesystem::path folder();
    // Where the last completed share went; empty before that.
    const std::filesystem::path& lastFile() const { return lastFile_; }

  private:
    Clipboard clipboard_;
    std::filesystem::path lastFile_;
};

}  // namespace engine
