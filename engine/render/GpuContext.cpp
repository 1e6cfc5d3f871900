#include "engine/render/GpuContext.h"

namespace engine {
namespace {
// Mirrors the process's GL context, not game state, so tests never reset it.
bool g_available = false;
uint32_t g_generation = 0;
}  // namespace

bool GpuContext::available() { return g_available; }
uint32_t GpuContext::generation() { return g_generation; }

void GpuContext::begin() {
    ++g_generation;
    g_available = true;
}

void GpuContext::end() { g_available = false; }

}  // namespace engine
