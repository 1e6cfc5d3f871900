// Builds meshes from triangles and placed primitives, so one mesh can hold a whole low-poly model
// (a car body, cabin and wheels in their own colours). Faces are flat unless normals are given.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    MeshBuilder() = default;

    // Colour of the triangles and primitives added after this call.
    MeshBuilder& color(const Color& c);
    // Placement of the triangles and primitives added after this call.
    MeshBuilder& transform(const Mat4& m);
    MeshBuilder& place(const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0), const Vec3& scale = Vec3(1.0f));
    MeshBuilder& resetTransform() { return transform(Mat4(1.0f)); }
    // Following triangles go to the next material slot.
    MeshBuilder& nextSubmesh();

    // The front is the side cross(b - a, c - a) points to; a zero normal gets the face normal.
    MeshBuilder& triangle(const Mesh::Vertex& a, const Mesh::Vertex& b, const Mesh::Vertex& c);
    MeshBuilder& triangle(const Vec3& a, const Vec3& b, const Vec3& c);
    // Two triangles a-b-c and a-c-d.
    MeshBuilder& face(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);

    // Primitives, centred on the (placed) origin, Y up.
    MeshBuilder& box(const Vec3& size, const Vec3& center = Vec3(0.0f));
    MeshBuilder& cylinder(float radius, float height, int segments = 12);
    MeshBuilder& sphere(float radius, int segments = 12, int rings = 8);
    MeshBuilder& capsule(float radius, float height, int segments = 12);
    MeshBuilder& cone(float radius, float height, int segments = 12);
    MeshBuilder& plane(float width, float depth);
    MeshBuilder& quad(float width, float height);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    std::shared_ptr<Mesh> build(std::string name = "Mesh") const;

private:
    struct Corner {
        Vec3 p;
        Vec2 uv;
    };
    // A primitive's face in its own space: wound so its normal points along outward, then placed.
    void addFace(Corner a, Corner b, Corner c, const Vec3& outward);
    void addQuadFace(const Corner& a, const Corner& b, const Corner& c, const Corner& d, const Vec3& outward);
    void emit(Mesh::Vertex a, Mesh::Vertex b, Mesh::Vertex c);
    // Revolves a profile of (radius, y) points, bottom to top, about Y.
    void lathe(const std::vector<Vec2>& profile, int segments);

    std::vector<Mesh::Vertex> vertices_;
    std::vector<Mesh::Submesh> submeshes_{Mesh::Submesh{}};
    uint32_t color_ = 0xffffffffu;
    Mat4 matrix_{1.0f};
    glm::mat3 normalMatrix_{1.0f};
    bool mirrored_ = false;
};

}  // namespace engine
