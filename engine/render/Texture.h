// A picture asset for materials and sprites: RGBA8 pixels in memory, sent to the GPU when first drawn
// and again after edits.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class Texture {
public:
    Texture(int width, int height, std::string name = "Texture");
    explicit Texture(Image image, std::string name = "Texture");
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> create(int width, int height, std::string name = "Texture");
    // One white pixel: what a material without a main texture samples.
    static const std::shared_ptr<Texture>& white();

    const std::string& name() const { return name_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const Image& image() const { return image_; }
    // Edit the pixels, then apply() so the next draw sends them again.
    Image& pixels() { return image_; }
    void apply() { ++version_; }
    bool smooth() const { return smooth_; }
    void setSmooth(bool on);

    // Renderer side: the GL texture, uploaded if needed.
    unsigned bind(unsigned unit) const;

private:
    void release() const;

    std::string name_;
    Image image_;
    bool smooth_ = true;
    uint64_t version_ = 1;
    mutable unsigned glId_ = 0;
    mutable uint32_t glGeneration_ = 0;
    mutable uint64_t glVersion_ = 0;
};

}  // namespace engine
