#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kFragment = R"(#version 330 core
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
out vec4 fragColor;
void main() {
    vec4 base = vColor * uColor * texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        for (int i = 0; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
        rgb *= light;
    }
    float grey = dot(rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(rgb, vec3(grey), clamp(uDesaturation, 0.0, 1.0)), base.a);
}
)";

unsigned compile(GLenum kind, const char* source) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof(info), nullptr, info);
        Log::error(std::string("[Renderer] Shader does not compile: ") + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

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
    unsigned vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) return false;
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(id_, sizeof(info), nullptr, info);
        Log::error(std::string("[Renderer] Shader program does not link: ") + info);
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    generation_ = GpuContext::generation();
    auto at = [this](const char* name) { return glGetUniformLocation(id_, name); };
    u_ = Uniforms{at("uModel"),       at("uNormalMatrix"),  at("uViewProj"),   at("uColor"),
                  at("uDesaturation"), at("uUnlit"),        at("uTexture"),    at("uSkyAmbient"),
                  at("uGroundAmbient"), at("uLightCount"),  at("uLightDir"),   at("uLightColor")};
    return true;
}

void ShaderProgram::use() const { glUseProgram(id_); }

}  // namespace engine
