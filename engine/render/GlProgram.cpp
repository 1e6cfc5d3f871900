/*
 * Builds one OpenGL program from a vertex and a fragment source. Each stage goes through a local
 * helper that logs the driver's message and answers 0 on failure, and linking starts only when
 * both stages exist. A failed step deletes what was made before it, so a caller that gets 0 has
 * nothing to free.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

unsigned compile(GLenum kind, const char* source, std::string_view who) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof(info), nullptr, info);
        Log::error(std::string(who) + " Shader does not compile: " + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned linkGlProgram(const char* vertexSource, const char* fragmentSource, std::string_view who) {
    unsigned vs = compile(GL_VERTEX_SHADER, vertexSource, who);
    unsigned fs = compile(GL_FRAGMENT_SHADER, fragmentSource, who);
    if (!vs || !fs) {
        // One stage may have compiled although the other failed, and no program holds it yet.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    unsigned id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(id, sizeof(info), nullptr, info);
        Log::error(std::string(who) + " Shader program does not link: " + info);
        glDeleteProgram(id);
        return 0;
    }
    return id;
}

}  // namespace engine
