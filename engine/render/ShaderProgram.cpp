/*
 * Holds the GLSL sources and turns them into a linked GL program on first use in a context.
 * ready() builds when the current context does not own the program, and use() then binds it. The
 * vertex stage splits light into the first light's share and all the rest, so that the fragment
 * stage can shadow the first alone. Textured and plain forward programs share one source, told
 * apart by the TEXTURED define.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuContext.h"

namespace engine {
namespace {

// The forward program's shading is done per vertex: the meshes are low-poly with flat faces, so a
// face's normal, and with it every light's share, is the same at its three corners. The shadow map's
// matrix is orthographic, so its coordinate interpolates exactly too. What is left per fragment is
// the shadow taps (and the texture's, in the textured variant).
const char* kForwardVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform float uDesaturation;
uniform int uUnlit;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[2];
uniform vec3 uLightColor[2];
uniform mat4 uShadowMatrix;
out vec3 vLit;
out vec3 vSun;
out vec3 vShadow;
out float vAlpha;
#ifdef TEXTURED
out vec2 vUv;
#endif

vec3 desaturated(vec3 rgb) {
    float grey = dot(rgb, vec3(0.299, 0.587, 0.114));
    return mix(rgb, vec3(grey), clamp(uDesaturation, 0.0, 1.0));
}

void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vec4 base = aColor * uColor;
    vec3 lit = base.rgb;
    vec3 sun = vec3(0.0);
    float slope = 1.0;
    if (uUnlit == 0) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        for (int i = 0; i < uLightCount; ++i) {
            float lambert = max(dot(n, -uLightDir[i]), 0.0);
            if (i == 0) {
                sun = base.rgb * uLightColor[0] * lambert;
                slope = 1.0 - lambert;
            } else {
                light += uLightColor[i] * lambert;
            }
        }
        lit = base.rgb * light;
    }
#ifdef TEXTURED
    vUv = aUv;
#else
    // Greying is linear in the colour, so each share can be greyed apart.
    lit = desaturated(lit);
    sun = desaturated(sun);
#endif
    vLit = lit;
    vSun = sun;
    vAlpha = base.a;
    vec4 s = uShadowMatrix * world;
    vShadow = s.xyz / s.w * 0.5 + 0.5;
    vShadow.z -= 0.0008 + 0.0025 * slope;
}
)";

const char* kForwardFragment = R"(
in vec3 vLit;
in vec3 vSun;
in vec3 vShadow;
in float vAlpha;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uDesaturation;
#endif
uniform sampler2DShadow uShadowMap;
uniform int uShadowOn;
uniform int uReceive;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
out vec4 fragColor;

// Share of the first light that reaches this point: up to four filtered taps of the shadow map.
float sunVisibility() {
    if (uShadowOn == 0 || uReceive == 0) return 1.0;
    vec3 s = vShadow;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    // Most points lie well inside light or shadow, where two opposite taps (seven of the nine texels
    // the four reach) agree on all or nothing; only the edge pays for the other two.
    float a = texture(uShadowMap, vec3(s.xy + vec2(-0.5, -0.5) * uShadowTexel, s.z));
    float b = texture(uShadowMap, vec3(s.xy + vec2(0.5, 0.5) * uShadowTexel, s.z));
    if (a == b && (a == 0.0 || a == 1.0)) return mix(1.0, a, uShadowStrength);
    float sum = a + b;
    sum += texture(uShadowMap, vec3(s.xy + vec2(0.5, -0.5) * uShadowTexel, s.z));
    sum += texture(uShadowMap, vec3(s.xy + vec2(-0.5, 0.5) * uShadowTexel, s.z));
    return mix(1.0, sum * 0.25, uShadowStrength);
}

void main() {
    vec3 rgb = vLit + vSun * sunVisibility();
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    rgb *= t.rgb;
    float grey = dot(rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(rgb, vec3(grey), clamp(uDesaturation, 0.0, 1.0)), vAlpha * t.a);
#else
    fragColor = vec4(rgb, vAlpha);
#endif
}
)";

// Reads positions from location 0 as the forward program does, so the same vertex arrays serve
// both. It has its own version line because build() passes it on unchanged.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }
)";

// Empty on purpose: depth is written without it, and the shadow framebuffer has no colour to fill.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

ShaderProgram::~ShaderProgram() { release(); }

void ShaderProgram::release() {
    // Deletes only in the context that made the program; in another one the same number could name
    // a different object.
    if (GpuContext::owns(generation_)) glDeleteProgram(id_);
    id_ = 0;
    generation_ = 0;
}

bool ShaderProgram::ready() {
    if (GpuContext::owns(generation_)) return true;
    // A refused build is remembered, and release() does not clear it, so this object neither
    // compiles nor logs again.
    if (failed_) return false;
    failed_ = !build();
    return !failed_;
}

bool ShaderProgram::build() {
    if (kind_ == Kind::Depth) {
        id_ = linkGlProgram(kDepthVertex, kDepthFragment, "[Renderer]");
    } else {
        // GLSL wants the version line before anything else, so the head goes in front of both
        // sources, with the define right after it.
        const std::string head = kind_ == Kind::Textured ? "#version 330 core\n#define TEXTURED\n" : "#version 330 core\n";
        id_ = linkGlProgram((head + kForwardVertex).c_str(), (head + kForwardFragment).c_str(), "[Renderer]");
    }
    if (!id_) return false;
    generation_ = GpuContext::generation();
    auto at = [this](const char* name) { return glGetUniformLocation(id_, name); };
    // Filled by position: the order must match the fields of Uniforms, or values land in the wrong
    // uniform without any error. Array names give the location of their first element.
    u_ = Uniforms{at("uModel"),          at("uNormalMatrix"),  at("uViewProj"),      at("uColor"),
                  at("uDesaturation"),   at("uUnlit"),         at("uTexture"),       at("uSkyAmbient"),
                  at("uGroundAmbient"),  at("uLightCount"),    at("uLightDir"),      at("uLightColor"),
                  at("uShadowMap"),      at("uShadowMatrix"),  at("uShadowOn"),      at("uShadowStrength"),
                  at("uShadowTexel"),    at("uReceive")};
    return true;
}

// Does not build; call it after ready() has returned true in this context, as id_ is 0 until then.
void ShaderProgram::use() const { glUseProgram(id_); }

}  // namespace engine
