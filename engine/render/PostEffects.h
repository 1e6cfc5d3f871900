// Post-pass switches for a camera's object: ambient occlusion and colour grading. Stored and readable;
// the forward renderer draws the same picture either way.
#pragma once
#include "engine/scene/Component.h"

namespace engine {

class PostEffects : public Component {
public:
    PostEffects() = default;
    PostEffects(const PostEffects&) = default;

    bool ambientOcclusion() const { return ambientOcclusion_; }
    void setAmbientOcclusion(bool on) { ambientOcclusion_ = on; }
    bool colorGrading() const { return colorGrading_; }
    void setColorGrading(bool on) { colorGrading_ = on; }

private:
    bool ambientOcclusion_ = false;
    bool colorGrading_ = false;
};

}  // namespace engine
