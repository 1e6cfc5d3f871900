// A ribbon left behind by a moving object (skid marks): points are dropped as the object moves while
// emitting, each lives `time` scaled seconds, and width and colour run from start (new) to end (old).
#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Component.h"

namespace engine {

// Flat along the object's up at each point (marks on the ground), or turned towards the camera.
enum class TrailFacing { Up, Camera };

class Trail : public Component {
public:
    struct Settings {
        float time = 5.0f;
        float startWidth = 0.25f;
        float endWidth = 0.25f;
        Color startColor{0.08f, 0.08f, 0.08f, 0.7f};
        Color endColor{0.08f, 0.08f, 0.08f, 0.0f};
        float minVertexDistance = 0.1f;
        TrailFacing facing = TrailFacing::Up;
    };
    struct Point {
        Vec3 position{0.0f};
        Vec3 up{0.0f, 1.0f, 0.0f};
        double born = 0.0;
        bool breakBefore = false;
    };

    Trail() = default;
    Trail(const Trail&) = default;
    ~Trail() override;

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    bool emitting() const { return emitting_; }
    // Turning emission back on starts a new ribbon; the old one is not joined to it.
    void setEmitting(bool on);
    // Drops every point at once.
    void clear();
    const std::vector<Point>& points() const { return points_; }

    // Renderer side: the ribbon's triangles, appended; returns how many vertices were added.
    size_t appendGeometry(std::vector<Mesh::Vertex>& out, const Vec3& cameraForward) const;

    void onEnabled() override;
    void onDisabled() override;
    void onLateFrame() override;

private:
    friend class Renderer;
    void expire(double now);

    Settings settings_;
    std::vector<Point> points_;
    bool emitting_ = true;
    bool breakNext_ = true;
    RenderSlot slot_;
};

}  // namespace engine
