// A GL program of the renderer and its uniform locations: the forward program (lambert + hemisphere
// ambient, vertex colour × material colour, shadow from the first sun, desaturation), its textured
// variant, or the depth-only program that fills the shadow map.
#pragma once
#include <cstdint>

namespace engine {

class ShaderProgram {
public:
    static constexpr int kMaxLights = 2;
    enum class Kind { Forward, Textured, Depth };

    // Unused names read -1, which GL ignores.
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
        int shadowMap = -1;
        int shadowMatrix = -1;
        int shadowOn = -1;
        int shadowStrength = -1;
        int shadowTexel = -1;
        int receive = -1;
    };

    explicit ShaderProgram(Kind kind) : kind_(kind) {}
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles on first use in a context; false (with an error line, once) when the driver refuses.
    bool ready();
    void use() const;
    const Uniforms& uniforms() const { return u_; }
    void release();

private:
    bool build();

    Kind kind_;
    unsigned id_ = 0;
    uint32_t generation_ = 0;
    bool failed_ = false;
    Uniforms u_;
};

}  // namespace engine
