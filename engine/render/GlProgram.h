// Compiles and links one OpenGL shader program; the renderer and the interface both build theirs here.
#pragma once
#include <string_view>

namespace engine {

// The program's id, or 0 after logging why it failed; `who` names the owner in the log line ("[Renderer]").
unsigned linkGlProgram(const char* vertexSource, const char* fragmentSource, std::string_view who);

}  // namespace engine
