/*
 * Keeps a mesh's triangles in memory and mirrors them into one vertex array and buffer when bound.
 * setGeometry trims the data and raises version_; bind compares that with the version last
 * uploaded and sends the vertices only when they differ. The GL handles are tagged with the
 * context generation they were made in, so a mesh can outlast its context and rebuild them on the
 * next bind. The primitive factories go through MeshBuilder.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Image.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {
uint64_t g_meshSerial = 0;
}

// Starts with one empty submesh, so submeshCount() is 1 before any geometry arrives.
Mesh::Mesh(std::string name) : name_(std::move(name)), serial_(++g_meshSerial) { submeshes_.push_back({}); }

Mesh::~Mesh() { release(); }

uint32_t Mesh::pack(const Color& c) {
    return static_cast<uint32_t>(Image::toByte(c.r)) | static_cast<uint32_t>(Image::toByte(c.g)) << 8 |
           static_cast<uint32_t>(Image::toByte(c.b)) << 16 | static_cast<uint32_t>(Image::toByte(c.a)) << 24;
}

// Red sits in the lowest byte: 0xff0000ff gives (1, 0, 0, 1). Shifts bind tighter than &, so each
// channel is moved down before it is masked.
Color Mesh::unpack(uint32_t v) {
    return Color{(v & 0xff) / 255.0f, (v >> 8 & 0xff) / 255.0f, (v >> 16 & 0xff) / 255.0f, (v >> 24 & 0xff) / 255.0f};
}

void Mesh::setGeometry(std::vector<Vertex> vertices, std::vector<Submesh> submeshes) {
    if (vertices.size() % 3 != 0) {
        Log::warning("[Mesh] '" + name_ + "' got a vertex count that is not whole triangles; the rest is dropped.");
        vertices.resize(vertices.size() - vertices.size() % 3);
    }
    const auto total = static_cast<uint32_t>(vertices.size());
    if (submeshes.empty()) submeshes.push_back({0, total});
    // first is clipped before count, so total - first can't wrap below zero. With 6 vertices, {3,
    // 9} becomes {3, 3} and {10, 3} becomes {6, 0}.
    for (Submesh& s : submeshes) {
        s.first = std::min(s.first, total);
        s.count = std::min(s.count, total - s.first);
    }
    vertices_ = std::move(vertices);
    submeshes_ = std::move(submeshes);
    // Seeding with the first vertex keeps the origin out of the box when the mesh lies away from
    // it.
    bounds_ = vertices_.empty() ? Bounds{} : Bounds{vertices_[0].position, vertices_[0].position};
    for (const Vertex& v : vertices_) bounds_.encapsulate(v.position);
    ++version_;
}

void Mesh::release() const {
    // Handles of a generation no longer owned are only forgotten: the same numbers could name
    // other objects in a newer context.
    if (GpuContext::owns(glGeneration_)) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
    }
    vao_ = vbo_ = 0;
    glGeneration_ = 0;
}

void Mesh::describeVertices() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, rgba)));
}

void Mesh::bind() const {
    if (!GpuContext::owns(glGeneration_)) {
        vao_ = vbo_ = 0;
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGeneration_ = GpuContext::generation();
        // version_ starts at 1 and only rises, so 0 forces the upload below, even for an empty
        // mesh.
        glVersion_ = 0;
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        describeVertices();
    } else {
        glBindVertexArray(vao_);
    }
    if (glVersion_ != version_) {
        // The array buffer binding is not part of the vertex array's state, so it has to be set
        // again here. The attributes keep pointing at vbo_, whose storage is replaced.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.empty() ? nullptr : vertices_.data(), GL_STATIC_DRAW);
        glVersion_ = version_;
    }
}

std::shared_ptr<Mesh> Mesh::box(const Vec3& size, const Color& color) {
    return MeshBuilder().color(color).box(size).build("Box");
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments, const Color& color) {
    return MeshBuilder().color(color).cylinder(radius, height, segments).build("Cylinder");
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings, const Color& color) {
    return MeshBuilder().color(color).sphere(radius, segments, rings).build("Sphere");
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments, const Color& color) {
    return MeshBuilder().color(color).capsule(radius, height, segments).build("Capsule");
}

std::shared_ptr<Mesh> Mesh::cone(float radius, float height, int segments, const Color& color) {
    return MeshBuilder().color(color).cone(radius, height, segments).build("Cone");
}

std::shared_ptr<Mesh> Mesh::plane(float width, float depth, const Color& color) {
    return MeshBuilder().color(color).plane(width, depth).build("Plane");
}

std::shared_ptr<Mesh> Mesh::quad(float width, float height, const Color& color) {
    return MeshBuilder().color(color).quad(width, height).build("Quad");
}

}  // namespace engine
