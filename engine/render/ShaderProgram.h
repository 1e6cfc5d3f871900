// The renderer's one GL program (lambert + hemisphere ambient, vertex colour × material colour,
// optional texture, desaturation) and its uniform locations.
#pragma once
#include <cstdint>

namespace engine {

class ShaderProgram {
public:
    static constexpr int kMaxLights = 2;

    struct Uniforms {
        int model = -1;
        int normalMatrix = -1;
        int viewProj = -1;
        int color = -1;
        int desaturation = -1;
        int unlit = -1;
        int texture = -1;
        int skyAmbient = -1;
        int groundAmbient = -1;
        int lightCount = -1;
        int lightDir = -1;
        int lightColor = -1;
    };

    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles on first use in a context; false (with an error line) when the driver refuses.
    bool ready();
    void use() const;
    const Uniforms& uniforms() const { return u_; }
    void release();

private:
    bool build();

    unsigned id_ = 0;
    uint32_t generation_ = 0;
    bool failed_ = false;
    Uniforms u_;
};

}  // namespace engine
