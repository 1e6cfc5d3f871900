// Share test double: records each request and answers with the scripted result, or never answers.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/Share.h"

namespace engine {

class ScriptedShare : public ShareService {
  public:
    struct Request {
        int width = 0;
        int height = 0;
        std::string fileName;
        std::string mime;
    };

    void share(const PixelImage& image, const std::string& fileName, const std::string& mime,
               ShareCallback callback, Handle<Component> owner) override;

    // The target is reported only with Completed.
    void setResult(ShareResult result, std::string target = "scripted") {
        result_ = result;
        target_ = std::move(target);
    }
    // Requests are still recorded; their callbacks are dropped.
    void setNeverAnswers(bool on) { neverAnswers_ = on; }
    const std::vector<Request>& requests() const { return requests_; }

  private:
    std::vector<Request> requests_;
    ShareResult result_ = ShareResult::Completed;
    std::string target_ = "scripted";
    bool neverAnswers_ = false;
};

}  // namespace engine
