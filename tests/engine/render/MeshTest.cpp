// Procedural meshes: every face of a primitive faces outwards (back-face culling draws nothing
// otherwise), sizes match, and the builder keeps slots, colours, normals and placement.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"

namespace {

using engine::Mesh;
using engine::MeshBuilder;
using engine::Vec3;

// Takes the first of three consecutive vertices. The direction follows the winding and the length
// is twice the area, so callers either look at the sign or normalise it first.
Vec3 faceCross(const Mesh::Vertex* t) {
    return glm::cross(t[1].position - t[0].position, t[2].position - t[0].position);
}

TEST(Mesh, PrimitivesFaceOutwardsWithFlatNormalsAndTheirSize) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vec3 size;
    } cases[] = {
        {"box", Mesh::box(Vec3(2, 1, 3)), {2, 1, 3}},
        {"cylinder", Mesh::cylinder(0.5f, 2.0f, 12), {1, 2, 1}},
        {"sphere", Mesh::sphere(1.0f, 12, 8), {2, 2, 2}},
        {"capsule", Mesh::capsule(0.5f, 3.0f, 16), {1, 3, 1}},
        {"cone", Mesh::cone(0.5f, 1.0f, 8), {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const auto& v = c.mesh->vertices();
        ASSERT_GT(v.size(), 0u) << c.name;
        // Vertices come as plain triples without indices; this has to hold before the loop reads
        // v[i + 2].
        ASSERT_EQ(v.size() % 3, 0u) << c.name;
        for (size_t i = 0; i < v.size(); i += 3) {
            const Vec3 n = faceCross(&v[i]);
            // These shapes are convex and centred on the origin, so the vector to a triangle's
            // centre points outwards and the dot product with its normal must be positive. A
            // triangle without area gives 0 and fails too, before normalize() would divide by its
            // zero length.
            const Vec3 centre = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
            ASSERT_GT(glm::dot(n, centre), 0.0f) << c.name << " triangle " << i / 3 << " faces inwards";
            for (int k = 0; k < 3; ++k)
                ASSERT_NEAR(glm::dot(v[i + k].normal, glm::normalize(n)), 1.0f, 1e-4f) << c.name << " normal";
        }
        const Vec3 size = c.mesh->bounds().size();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 1e-4f) << c.name << " axis " << k;
        EXPECT_NEAR(glm::length(c.mesh->bounds().center()), 0.0f, 1e-5f) << c.name;
    }
    // Flat pieces face their stated side: the plane up, the quad towards -Z.
    EXPECT_GT(faceCross(&Mesh::plane(2, 2)->vertices()[0]).y, 0.0f);
    // A flat piece has no outside to measure against, so the sign of its first triangle's cross
    // product is checked instead.
    EXPECT_LT(faceCross(&Mesh::quad(1, 1)->vertices()[0]).z, 0.0f);
}

TEST(Mesh, BuilderKeepsSlotsColoursAndExplicitNormals) {
    const engine::Color red{1, 0, 0, 1}, glass{0.6f, 0.8f, 1, 0.5f};
    MeshBuilder b;
    // The body spans y 0 to 0.6 and the glass box sits on it, 0.85 - 0.25 = 0.6 up to 1.1, which
    // is the top checked at the end.
    b.color(red).box(Vec3(2, 0.6f, 4), Vec3(0, 0.3f, 0));
    b.nextSubmesh().color(glass).box(Vec3(1.6f, 0.5f, 2), Vec3(0, 0.85f, -0.2f));
    const Vec3 up(0, 1, 0);
    // The edges run along +z and +x, and their cross product is +y. The third vertex leaves its
    // normal zero and so must receive that same direction.
    b.nextSubmesh().triangle(Mesh::Vertex{{0, 0, 0}, up, {}, Mesh::pack(red)},
                             Mesh::Vertex{{0, 0, 1}, up, {}, Mesh::pack(glass)},
                             Mesh::Vertex{{1, 0, 0}, {}, {}, Mesh::pack(red)});
    auto mesh = b.build("Car");

    ASSERT_EQ(mesh->submeshCount(), 3);
    // A box is 6 faces of 2 triangles with 3 vertices, 36 in all. Two boxes put the loose triangle
    // at vertex 72.
    EXPECT_EQ(mesh->submeshes()[0].count, 36u);
    EXPECT_EQ(mesh->submeshes()[1].first, 36u);
    EXPECT_EQ(mesh->submeshes()[2].count, 3u);
    EXPECT_EQ(Mesh::unpack(mesh->vertices()[0].rgba), red);
    const auto& tri = &mesh->vertices()[72];
    EXPECT_EQ(tri[1].rgba, Mesh::pack(glass)) << "per-vertex colour";
    EXPECT_EQ(tri[0].normal, up) << "given normals stay";
    EXPECT_NEAR(tri[2].normal.y, 1.0f, 1e-6f) << "a zero normal gets the face normal";
    EXPECT_NEAR(mesh->bounds().max.y, 1.1f, 1e-5f);
}

TEST(Mesh, PlacementMovesTurnsAndMirrorsWithoutTurningFacesInside) {
    MeshBuilder b;
    // Scaling x by -1 reverses the winding of every triangle, so the builder has to turn the order
    // back, or each face would point into the box.
    b.place(Vec3(5, 0, 0), engine::math::euler(Vec3(0, 45, 0)), Vec3(-1, 1, 1)).box(Vec3(1));
    auto mesh = b.build();
    const auto& v = mesh->vertices();
    for (size_t i = 0; i < v.size(); i += 3) {
        const Vec3 centre = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
        // Outwards is measured from the placed centre (5, 0, 0), not from the origin as for the
        // primitives.
        ASSERT_GT(glm::dot(faceCross(&v[i]), centre - Vec3(5, 0, 0)), 0.0f) << "triangle " << i / 3;
        ASSERT_GT(glm::dot(v[i].normal, centre - Vec3(5, 0, 0)), 0.0f) << "normal " << i / 3;
    }
    EXPECT_NEAR(mesh->bounds().center().x, 5.0f, 1e-5f);
}

TEST(Mesh, BrokenGeometryKeepsWholeTrianglesAndSaysSo) {
    engine::LogCapture log;
    Mesh m("Broken");
    // Seven vertices make two triangles and one left over, which is dropped. The second range
    // starts at 3 and asks for 30, so it is cut to the 3 vertices that remain.
    std::vector<Mesh::Vertex> v(7);
    m.setGeometry(v, {{0, 3}, {3, 30}});
    EXPECT_EQ(m.vertices().size(), 6u);
    EXPECT_EQ(m.submeshes()[1].count, 3u) << "ranges past the end are clipped";
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "'Broken'"));
}

}  // namespace
