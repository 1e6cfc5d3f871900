#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuContext.h"

namespace engine {
namespace {

const char* kForwardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kForwardFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform float uDesaturation;
uniform int uUnlit;
uniform sampler2D uTexture;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[2];
uniform vec3 uLightColor[2];
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform int uShadowOn;
uniform int uReceive;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
out vec4 fragColor;

// Share of the first light that reaches this point: up to four filtered taps of the shadow map.
float sunVisibility(vec3 n) {
    if (uShadowOn == 0 || uReceive == 0) return 1.0;
    vec4 p = uShadowMatrix * vec4(vWorld, 1.0);
    vec3 s = p.xyz / p.w * 0.5 + 0.5;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float slope = 1.0 - max(dot(n, -uLightDir[0]), 0.0);
    float ref = s.z - (0.0008 + 0.0025 * slope);
    // Most points lie well inside light or shadow, where two opposite taps (seven of the nine texels
    // the four reach) agree on all or nothing; only the edge pays for the other two.
    float a = texture(uShadowMap, vec3(s.xy + vec2(-0.5, -0.5) * uShadowTexel, ref));
    float b = texture(uShadowMap, vec3(s.xy + vec2(0.5, 0.5) * uShadowTexel, ref));
    if (a == b && (a == 0.0 || a == 1.0)) return mix(1.0, a, uShadowStrength);
    float sum = a + b;
    sum += texture(uShadowMap, vec3(s.xy + vec2(0.5, -0.5) * uShadowTexel, ref));
    sum += texture(uShadowMap, vec3(s.xy + vec2(-0.5, 0.5) * uShadowTexel, ref));
    return mix(1.0, sum * 0.25, uShadowStrength);
}

void main() {
    vec4 base = vColor * uColor * texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        for (int i = 0; i < uLightCount; ++i) {
            float lambert = max(dot(n, -uLightDir[i]), 0.0);
            light += uLightColor[i] * lambert * (i == 0 ? sunVisibility(n) : 1.0);
        }
        rgb *= light;
    }
    float grey = dot(rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(rgb, vec3(grey), clamp(uDesaturation, 0.0, 1.0)), base.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

ShaderProgram::~ShaderProgram() { release(); }

void ShaderProgram::release() {
    if (GpuContext::owns(generation_)) glDeleteProgram(id_);
    id_ = 0;
    generation_ = 0;
}

bool ShaderProgram::ready() {
    if (GpuContext::owns(generation_)) return true;
    if (failed_) return false;
    failed_ = !build();
    return !failed_;
}

bool ShaderProgram::build() {
    const bool forward = kind_ == Kind::Forward;
    id_ = linkGlProgram(forward ? kForwardVertex : kDepthVertex, forward ? kForwardFragment : kDepthFragment,
                        "[Renderer]");
    if (!id_) return false;
    generation_ = GpuContext::generation();
    auto at = [this](const char* name) { return glGetUniformLocation(id_, name); };
    u_ = Uniforms{at("uModel"),          at("uNormalMatrix"),  at("uViewProj"),      at("uColor"),
                  at("uDesaturation"),   at("uUnlit"),         at("uTexture"),       at("uSkyAmbient"),
                  at("uGroundAmbient"),  at("uLightCount"),    at("uLightDir"),      at("uLightColor"),
                  at("uShadowMap"),      at("uShadowMatrix"),  at("uShadowOn"),      at("uShadowStrength"),
                  at("uShadowTexel"),    at("uReceive")};
    return true;
}

void ShaderProgram::use() const { glUseProgram(id_); }

}  // namespace engine
