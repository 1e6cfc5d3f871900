// Desktop share stand-in: there is no share sheet, so the picture is saved as a JPEG in the user cache
// folder under its fixed name and the share reports completed with target "file".
#pragma once
#include <filesystem>

#include "engine/platform/Share.h"

namespace engine {

class LocalShare : public ShareService {
  public:
    static constexpr const char* target = "file";

    void share(const PixelImage& image, const std::string& fileName, const std::string& mime,
               ShareCallback callback, Handle<Component> owner) override;

    // Where the last completed share went; empty before that.
    const std::filesystem::path& lastFile() const { return lastFile_; }

  private:
    std::filesystem::path lastFile_;
};

}  // namespace engine
