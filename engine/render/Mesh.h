// A triangle mesh asset: faceted low-poly vertices with colours and normals, one vertex range per
// material slot (submesh), and local bounds. Shared between visuals; sent to the GPU when first drawn.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Bounds.h"

namespace engine {

class Mesh {
public:
    struct Vertex {
        Vec3 position{0.0f};
        Vec3 normal{0.0f};
        Vec2 uv{0.0f};
        uint32_t rgba = 0xffffffffu;  // packed bytes r, g, b, a in memory order
    };
    // A vertex range drawn with one material slot.
    struct Submesh {
        uint32_t first = 0;
        uint32_t count = 0;
    };

    explicit Mesh(std::string name = "Mesh");
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Primitives centred on the origin, Y up, in one colour.
    static std::shared_ptr<Mesh> box(const Vec3& size = Vec3(1.0f), const Color& color = kWhite);
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 12,
                                          const Color& color = kWhite);
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 12, int rings = 8,
                                        const Color& color = kWhite);
    // height is the whole length, caps included (at least 2 × radius).
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 12,
                                         const Color& color = kWhite);
    static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 12,
                                      const Color& color = kWhite);
    // In the XZ plane, facing +Y.
    static std::shared_ptr<Mesh> plane(float width = 10.0f, float depth = 10.0f, const Color& color = kWhite);
    // In the XY plane, facing -Z (towards a camera looking along +Z).
    static std::shared_ptr<Mesh> quad(float width = 1.0f, float height = 1.0f, const Color& color = kWhite);

    static uint32_t pack(const Color& c);
    static Color unpack(uint32_t rgba);

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Submesh>& submeshes() const { return submeshes_; }
    int submeshCount() const { return static_cast<int>(submeshes_.size()); }
    int triangleCount() const { return static_cast<int>(vertices_.size() / 3); }
    const Bounds& bounds() const { return bounds_; }
    // Whole triangles only; no submeshes means one over every vertex. Ranges past the end are clipped.
    void setGeometry(std::vector<Vertex> vertices, std::vector<Submesh> submeshes = {});
    // Creation order of meshes: a stable draw-sorting key.
    uint64_t serial() const { return serial_; }

    // Renderer side: binds the vertex array, uploading first if needed.
    void bind() const;
    // Renderer side: points the bound vertex array's attributes at Vertex's fields in the bound buffer.
    static void describeVertices();

    static constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

private:
    void release() const;

    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<Submesh> submeshes_;
    Bounds bounds_;
    uint64_t serial_;
    uint64_t version_ = 1;
    mutable unsigned vao_ = 0;
    mutable unsigned vbo_ = 0;
    mutable uint32_t glGeneration_ = 0;
    mutable uint64_t glVersion_ = 0;
};

}  // namespace engine
