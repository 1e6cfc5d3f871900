/*
 * Collects triangles into one vertex list, split into submesh ranges, and hands both to a Mesh in
 * build. Primitives are made in their own space: the round ones describe a profile that lathe
 * revolves, and addFace then orients each triangle and gives it a flat normal. Both these and
 * hand-made triangles end in emit, which applies the current placement. Colour and placement are
 * builder state, so they must be set before the shapes they are meant for.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Compared with the squared length of a cross product, itself twice the triangle's area: 1e-12
// means an area of 5e-7.
constexpr float kDegenerate = 1e-12f;

Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c) { return glm::cross(b - a, c - a); }

}  // namespace

MeshBuilder& MeshBuilder::color(const Color& c) {
    color_ = Mesh::pack(c);
    return *this;
}

MeshBuilder& MeshBuilder::transform(const Mat4& m) {
    matrix_ = m;
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale: scale
    // (2, 1, 1) gives normal factors (0.5, 1, 1).
    normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(m)));
    mirrored_ = glm::determinant(glm::mat3(m)) < 0.0f;
    return *this;
}

MeshBuilder& MeshBuilder::place(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    // Scale acts first, then rotation, then translation: with scale 2 and position (5, 0, 0), the
    // unrotated point (1, 0, 0) lands at (7, 0, 0).
    Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
    return transform(m);
}

MeshBuilder& MeshBuilder::nextSubmesh() {
    // The new range starts at the current vertex count and emit grows only the last one, so ranges
    // follow each other without overlap.
    submeshes_.push_back({static_cast<uint32_t>(vertices_.size()), 0});
    return *this;
}

void MeshBuilder::emit(Mesh::Vertex a, Mesh::Vertex b, Mesh::Vertex c) {
    auto placeNormal = [this](const Vec3& normal) {
        const Vec3 n = normalMatrix_ * normal;
        const float len = glm::length(n);
        return len > 0.0f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
    };
    // A flat face's corners share one normal: placed once.
    const bool flat = a.normal == b.normal && a.normal == c.normal;
    const Vec3 shared = flat ? placeNormal(a.normal) : Vec3(0.0f);
    Mesh::Vertex* v[3] = {&a, &b, &c};
    for (Mesh::Vertex* x : v) {
        x->position = Vec3(matrix_ * Vec4(x->position, 1.0f));
        x->normal = flat ? shared : placeNormal(x->normal);
    }
    // A mirroring matrix reverses the winding relative to the placed normal; swapping two corners
    // makes them agree again.
    if (mirrored_) std::swap(b, c);
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    submeshes_.back().count += 3;
}

// Only a normal of exactly zero is filled in, and the vertices keep their own rgba, not color_. A
// zero-area triangle is kept with an up normal, where addFace would drop it.
MeshBuilder& MeshBuilder::triangle(const Mesh::Vertex& a, const Mesh::Vertex& b, const Mesh::Vertex& c) {
    Vec3 n = faceNormal(a.position, b.position, c.position);
    float len = glm::length(n);
    Vec3 flat = len > 0.0f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
    Mesh::Vertex va = a, vb = b, vc = c;
    for (Mesh::Vertex* x : {&va, &vb, &vc})
        if (x->normal == Vec3(0.0f)) x->normal = flat;
    emit(va, vb, vc);
    return *this;
}

MeshBuilder& MeshBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    return triangle(Mesh::Vertex{a, {}, {}, color_}, Mesh::Vertex{b, {}, {}, color_}, Mesh::Vertex{c, {}, {}, color_});
}

MeshBuilder& MeshBuilder::face(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    triangle(a, b, c);
    return triangle(a, c, d);
}

void MeshBuilder::addFace(Corner a, Corner b, Corner c, const Vec3& outward) {
    Vec3 n = faceNormal(a.p, b.p, c.p);
    // This also keeps normalize away from a zero vector. lathe relies on it where a ring shrinks
    // to a point.
    if (glm::dot(n, n) < kDegenerate) return;
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    n = glm::normalize(n);
    emit(Mesh::Vertex{a.p, n, a.uv, color_}, Mesh::Vertex{b.p, n, b.uv, color_}, Mesh::Vertex{c.p, n, c.uv, color_});
}

void MeshBuilder::addQuadFace(const Corner& a, const Corner& b, const Corner& c, const Corner& d,
                              const Vec3& outward) {
    addFace(a, b, c, outward);
    addFace(a, c, d, outward);
}

MeshBuilder& MeshBuilder::box(const Vec3& size, const Vec3& center) {
    const Vec3 h = glm::abs(size) * 0.5f;
    // Each face: its outward axis, and two in-plane axes for the corners and texture coordinates.
    const Vec3 axes[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : axes) {
        const Vec3 n = f[0], u = f[1], v = f[2];
        const Vec3 mid = center + n * h;
        auto corner = [&](float su, float sv) {
            // The dot products pick the half size along each in-plane axis. For size (2, 4, 6), h
            // is (1, 2, 3), so the +X face sits at x = 1 and spans ±3 in Z and ±2 in Y.
            return Corner{mid + u * (su * glm::dot(glm::abs(u), h)) + v * (sv * glm::dot(glm::abs(v), h)),
                          Vec2((su + 1) * 0.5f, (sv + 1) * 0.5f)};
        };
        addQuadFace(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n);
    }
    return *this;
}

void MeshBuilder::lathe(const std::vector<Vec2>& profile, int segments) {
    segments = std::max(3, segments);
    // Every ring turns through the same angles.
    std::vector<Vec2> turn(static_cast<size_t>(segments) + 1);
    // Goes one step past the last segment: the closing column repeats the first position but has u
    // = 1, so the texture doesn't run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float t = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        turn[static_cast<size_t>(i)] = Vec2(std::cos(t), std::sin(t));
    }
    auto at = [&](size_t j, int i) {
        const Vec2& pr = profile[j];
        const Vec2& cs = turn[static_cast<size_t>(i)];
        return Corner{Vec3(pr.x * cs.x, pr.y, pr.x * cs.y),
                      Vec2(static_cast<float>(i) / static_cast<float>(segments),
                           static_cast<float>(j) / static_cast<float>(profile.size() - 1))};
    };
    for (size_t j = 0; j + 1 < profile.size(); ++j)
        for (int i = 0; i < segments; ++i) {
            Corner p00 = at(j, i), p01 = at(j, i + 1), p10 = at(j + 1, i), p11 = at(j + 1, i + 1);
            // Shapes are convex around the origin, so the face's centre points outwards.
            Vec3 outward = (p00.p + p01.p + p10.p + p11.p) * 0.25f;
            addQuadFace(p00, p10, p11, p01, outward);
        }
}

MeshBuilder& MeshBuilder::cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // Points at radius 0 close the ends. A cap quad has two corners on the axis, so one of its
    // triangles is dropped: 12 segments give 12 + 24 + 12 = 48 triangles.
    lathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
    return *this;
}

MeshBuilder& MeshBuilder::cone(float radius, float height, int segments) {
    const float h = height * 0.5f;
    lathe({{0, -h}, {radius, -h}, {0, h}}, segments);
    return *this;
}

MeshBuilder& MeshBuilder::sphere(float radius, int segments, int rings) {
    rings = std::max(2, rings);
    std::vector<Vec2> profile;
    for (int j = 0; j <= rings; ++j) {
        float phi = -0.5f * math::kPi + math::kPi * static_cast<float>(j) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(phi), radius * std::sin(phi)});
    }
    // cos(±π/2) isn't exactly 0 in floats, so the poles are pinned to the axis.
    profile.front().x = profile.back().x = 0.0f;
    lathe(profile, segments);
    return *this;
}

MeshBuilder& MeshBuilder::capsule(float radius, float height, int segments) {
    const int capRings = 4;
    const float straight = std::max(0.0f, height * 0.5f - radius);
    std::vector<Vec2> profile;
    for (int j = 0; j <= capRings; ++j) {
        float phi = -0.5f * math::kPi + 0.5f * math::kPi * static_cast<float>(j) / capRings;
        profile.push_back({radius * std::cos(phi), radius * std::sin(phi) - straight});
    }
    // Both halves hold an equator ring, and the quads between the two form the straight side.
    // Radius 0.5 and height 2 give straight = 0.5, with y running from -1 to -0.5, then 0.5 to 1.
    // Once height is 2 × radius or less the two rings coincide, those quads are dropped, and a
    // sphere is left.
    for (int j = 0; j <= capRings; ++j) {
        float phi = 0.5f * math::kPi * static_cast<float>(j) / capRings;
        profile.push_back({radius * std::cos(phi), radius * std::sin(phi) + straight});
    }
    profile.front().x = profile.back().x = 0.0f;
    lathe(profile, segments);
    return *this;
}

MeshBuilder& MeshBuilder::plane(float width, float depth) {
    const float w = width * 0.5f, d = depth * 0.5f;
    addQuadFace({{-w, 0, -d}, {0, 0}}, {{-w, 0, d}, {0, 1}}, {{w, 0, d}, {1, 1}}, {{w, 0, -d}, {1, 0}}, {0, 1, 0});
    return *this;
}

MeshBuilder& MeshBuilder::quad(float width, float height) {
    const float w = width * 0.5f, h = height * 0.5f;
    // These corners wind towards +Z; the outward (0, 0, -1) makes addFace swap them.
    addQuadFace({{-w, -h, 0}, {0, 0}}, {{w, -h, 0}, {1, 0}}, {{w, h, 0}, {1, 1}}, {{-w, h, 0}, {0, 1}}, {0, 0, -1});
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->setGeometry(vertices_, submeshes_);
    return mesh;
}

}  // namespace engine
