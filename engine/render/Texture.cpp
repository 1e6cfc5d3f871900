/*
 * Keeps RGBA pixels in memory and mirrors them into a GL texture on demand. Edits and filter
 * changes just raise version_; bind() compares it with glVersion_ and uploads when they differ.
 * glGeneration_ records which context made the GL name, so bind() can start afresh from the pixels
 * under another context.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include "engine/render/GpuContext.h"

namespace engine {

Texture::Texture(int width, int height, std::string name) : name_(std::move(name)), image_(width, height, 4) {}

Texture::Texture(Image image, std::string name) : name_(std::move(name)) {
    if (image.channels() == 4) {
        image_ = std::move(image);
        return;
    }
    // Other channel counts are expanded to four, since bind() hands the buffer to GL as GL_RGBA.
    image_ = Image(image.width(), image.height(), 4);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image_.setPixel(x, y, image.pixel(x, y));
}

Texture::~Texture() { release(); }

std::shared_ptr<Texture> Texture::create(int width, int height, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(name));
}

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> tex = [] {
        auto t = std::make_shared<Texture>(1, 1, "White");
        t->pixels().fill(Color{1, 1, 1, 1});
        return t;
    }();
    return tex;
}

void Texture::setSmooth(bool on) {
    smooth_ = on;
    ++version_;
}

void Texture::release() const {
    // A name from a context that is gone is just forgotten; deleting it could hit an unrelated
    // texture of the present one.
    if (GpuContext::owns(glGeneration_)) glDeleteTextures(1, &glId_);
    glId_ = 0;
    glGeneration_ = 0;
}

unsigned Texture::bind(unsigned unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!GpuContext::owns(glGeneration_)) {
        glId_ = 0;
        glGenTextures(1, &glId_);
        glGeneration_ = GpuContext::generation();
        // version_ starts at 1 and only rises, so 0 forces the upload below for the new GL
        // texture.
        glVersion_ = 0;
    }
    glBindTexture(GL_TEXTURE_2D, glId_);
    if (glVersion_ != version_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width(), height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image_.pixels().empty() ? nullptr : image_.pixels().data());
        GLint filter = smooth_ ? GL_LINEAR : GL_NEAREST;
        // GL's default minifying filter needs mipmaps; with just level 0 uploaded the texture
        // would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glVersion_ = version_;
    }
    return glId_;
}

}  // namespace engine
