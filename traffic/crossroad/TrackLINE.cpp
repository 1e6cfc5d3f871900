#include "traffic/crossroad/TrackLINE.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"
#include "traffic/crossroad/BezierSpline.h"
#include "traffic/crossroad/LaneMeshGenerator.h"

using engine::Vec3;
namespace m = engine::math;

namespace {

// Nothing ever creates it: AddVertialPlane does nothing.
std::unique_ptr<std::vector<TrackLINE::Plane>>& verticalPlanes() {
    static std::unique_ptr<std::vector<TrackLINE::Plane>> planes;
    return planes;
}

float sqrDistance(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void TrackLINE::onCreated() {
    engine::SceneObject& trim = engine::Scene::create("Trim", &object());
    trim.transform().setLocalPose(Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    _trim = trim;
}

void TrackLINE::GetPointOnSpline(float time, Vec3& point, Vec3& direction) const {
    const BezierSpline* spline = bezierSpline.get();
    if (!spline) return;
    time = m::remainder(time, 1.0f);
    point = spline->GetPoint(time);
    direction = spline->GetDirection(time);
}

namespace {

constexpr int kCoarseSamples = 50;
constexpr float kCoarseStep = 1.0f / kCoarseSamples;
// Coarse samples each side of the previous time that the local search tries.
constexpr int kLocalReach = 3;

}  // namespace

float TrackLINE::closestEfficient(const Vec3& worldPosition, int passes, Vec3& point, Vec3& direction,
                                  float from) const {
    const BezierSpline* spline = bezierSpline.get();
    if (!spline) return 0.0f;
    const Vec3 local = spline->ConvertPointToLocalSpace(worldPosition);
    float best = 0.0f;
    float bestSqr = std::numeric_limits<float>::infinity();
    auto sample = [&](float t) {
        const float d = sqrDistance(spline->GetLocalSpacePoint(t), local);
        if (d < bestSqr) {
            bestSqr = d;
            best = t;
        }
    };
    auto coarse = [&](int i) { sample(static_cast<float>(i) * kCoarseStep); };
    // A car moves a small part of its lane per frame, so the coarse pass first looks only around
    // where it was. A best sample on the window's edge may have a better one beyond: then the
    // whole lane is searched, as it is without a previous time. A loop has no ends to stop at.
    bool found = false;
    if (from >= 0.0f && from <= 1.0f && !spline->Loop()) {
        const int at = std::clamp(static_cast<int>(std::lround(from / kCoarseStep)), 0, kCoarseSamples - 1);
        const int lo = std::max(0, at - kLocalReach);
        const int hi = std::min(kCoarseSamples - 1, at + kLocalReach);
        for (int i = lo; i <= hi; ++i) coarse(i);
        const int bestIndex = static_cast<int>(std::lround(best / kCoarseStep));
        found = !(bestIndex == lo && lo > 0) && !(bestIndex == hi && hi < kCoarseSamples - 1);
        if (!found) {
            best = 0.0f;
            bestSqr = std::numeric_limits<float>::infinity();
        }
    }
    if (!found)
        for (int i = 0; i < kCoarseSamples; ++i) coarse(i);
    // Finer passes start just before the best and wrap by 1, so near the start of an open spline
    // they also try times just below 1; those only win when strictly closer.
    const float backs[2] = {0.05f, 0.005f};
    const float steps[2] = {0.01f, 0.001f};
    for (int pass = 0; pass + 1 < passes; ++pass) {
        float start = best - backs[pass];
        if (start < 0.0f) start += 1.0f;
        for (int j = 0; j < 10; ++j) sample(m::remainder(start + static_cast<float>(j) * steps[pass], 1.0f));
    }
    point = spline->ConvertPointToWorldSpace(spline->GetLocalSpacePoint(best));
    direction = m::normalized(spline->GetVelocity(best));
    return best;
}

float TrackLINE::GetClosestEfficientPointOnSpline3(const Vec3& worldPosition, Vec3& point, Vec3& direction,
                                                   float from) const {
    return closestEfficient(worldPosition, 3, point, direction, from);
}

float TrackLINE::Zrv_GetClosestEfficientPointOnSpline(const Vec3& worldPosition, bool roughEstimate, Vec3& point,
                                                      Vec3& direction, float from) const {
    return closestEfficient(worldPosition, roughEstimate ? 1 : 2, point, direction, from);
}

float TrackLINE::closestBrute(const Vec3& worldPosition, bool refine) const {
    const BezierSpline* spline = bezierSpline.get();
    if (!spline) return 0.0f;
    float best = 0.0f;
    float bestSqr = std::numeric_limits<float>::infinity();
    auto sample = [&](float t) {
        const float d = sqrDistance(spline->GetPoint(t), worldPosition);
        if (d < bestSqr) {
            bestSqr = d;
            best = t;
        }
    };
    for (int i = 0; i < 100; ++i) sample(static_cast<float>(i) / 100.0f);
    if (refine) {
        const float start = best - 0.01f;
        for (int j = 0; j < 100; ++j) sample(m::remainder(start + static_cast<float>(j) * 0.0002f, 1.0f));
    }
    return best;
}

float TrackLINE::GetClosestPointOnSpline(const Vec3& worldPosition, Vec3& point, Vec3& direction) const {
    const float t = closestBrute(worldPosition, false);
    if (const BezierSpline* spline = bezierSpline.get()) {
        point = spline->GetPoint(t);
        direction = spline->GetVelocity(t);
    }
    return t;
}

float TrackLINE::GetClosestPointOnSpline2(const Vec3& worldPosition, Vec3& point, Vec3& direction) const {
    const float t = closestBrute(worldPosition, true);
    if (const BezierSpline* spline = bezierSpline.get()) {
        point = spline->GetPoint(t);
        direction = m::normalized(spline->GetVelocity(t));
    }
    return t;
}

float TrackLINE::GetClosestUnitPointOnSpline(const Vec3& worldPosition) const {
    return closestBrute(worldPosition, false);
}

float TrackLINE::GetClosestUnitPointOnSpline2(const Vec3& worldPosition) const {
    return closestBrute(worldPosition, true);
}

Vec3 TrackLINE::GetWaypoint(int& index) const {
    const BezierSpline* spline = bezierSpline.get();
    if (!spline || spline->CurveCount() < 1) return Vec3(0.0f);
    if (index >= spline->CurveCount() || index < 0) index = 0;
    return spline->GetPoint(static_cast<float>(index) / static_cast<float>(spline->CurveCount()));
}

void TrackLINE::_GenerateTrackMesh() {
    const BezierSpline* spline = bezierSpline.get();
    if (!spline) return;
    LaneMeshGenerator::Result r =
        LaneMeshGenerator::Generate(spline->GetPoints(), spline->Loop(), spline->transform().localToWorld(),
                                    transform().worldToLocal(), TrackWidth);
    _flowCount = r.track.triangleCount();
    _flowIndex = std::move(r.flow);
    _trackMesh = std::make_shared<const LaneMesh>(std::move(r.track));
    _trimMesh = std::make_shared<const LaneMesh>(std::move(r.trim));
    _colliderMesh = _trackMesh;
    _renderersEnabled = false;
}

void TrackLINE::GenerateTrackColliders() { _colliderMesh = _trackMesh; }

void TrackLINE::ResetVerticalPlanes() {
    if (auto& planes = verticalPlanes()) planes->clear();
}

Vec3 TrackLINE::AdjustPosForVerticals(const Vec3& worldPos, Vec3& normal) {
    // With no planes there is nothing to bend towards.
    normal = Vec3(0.0f, 1.0f, 0.0f);
    return worldPos;
}

Vec3 TrackLINE::AdjustedControlPoint::GetAdjustedPos(const engine::Transform& parent, const Vec3& delta) {
    adjustedPos = AdjustPosForVerticals(parent.toWorldPoint(delta + pointPos), adjustedNormal);
    return parent.toLocalPoint(adjustedPos);
}

int TrackLINE::AdjustedControlPoint::IsAdjusted() const {
    const Vec3 d = adjustedNormal - Vec3(0.0f, 1.0f, 0.0f);
    return glm::dot(d, d) < 1e-10f ? 1 : 0;
}
