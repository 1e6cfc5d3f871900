// A lane's centre line: cubic Bezier curves joined end to end in the object's local space, with the
// hundredth-step world-point cache and the per-curve time multipliers the traffic driver reads.
#pragma once
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "traffic/crossroad/Bezier.h"
#include "traffic/crossroad/BezierControlPointMode.h"

class BezierSpline : public engine::Component {
public:
    static constexpr int INITIAL_POINT_CAPACITY = 100;

    // The four points of Reset().
    BezierSpline();
    // modes: one per junction; missing entries are Free.
    explicit BezierSpline(std::vector<engine::Vec3> points, std::vector<BezierControlPointMode> modes = {},
                          bool loop = false);

    // Makes the point cache and the time multipliers; control points count as fixed from here on.
    void onCreated() override;

    int ControlPointCount() const { return static_cast<int>(points_.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    const std::vector<engine::Vec3>& GetPoints() const { return points_; }

    // World point, cached under ceil(100 t) and never recomputed: edits and moves after the first
    // query in a hundredth are not seen there.
    engine::Vec3 GetPoint(float t) const;
    // The same point uncached, with the first point index of the curve holding t.
    engine::Vec3 GetPoint(float t, int& index) const;
    // Inline: the drivers walk and search their lanes with it many times a frame.
    engine::Vec3 GetLocalSpacePoint(float t) const {
        if (points_.size() < 4) return TooFewPoints();
        return EvaluateLocal(points_, t);
    }
    // The local derivative transformed as a point, minus the object's world position.
    engine::Vec3 GetVelocity(float t) const;
    // GetVelocity normalised; zero when its length is 1e-5 or less.
    engine::Vec3 GetDirection(float t) const;
    int GetPointIndex(float t) const;
    // Time of control point (index mod points); point is that control point in local space.
    float GetNextPoint(int index, engine::Vec3& point, engine::Vec3& direction) const;
    // 0 where no multiplier was set (only curve start indices carry one).
    float GetPointTimeMultiplier(int index) const;
    const std::vector<float>& PointTimeMultipliers() const { return pointTimeMultipliers_; }

    engine::Vec3 ConvertPointToLocalSpace(const engine::Vec3& world) const {
        return transform().toLocalPoint(world);
    }
    engine::Vec3 ConvertPointToWorldSpace(const engine::Vec3& local) const {
        return transform().toWorldPoint(local);
    }

    void CalculateTimeMultipliers();

    // Editing (tools only; the game never edits a spline).
    engine::Vec3 GetControlPoint(int index) const { return points_.at(static_cast<size_t>(index)); }
    void SetControlPoint(int index, const engine::Vec3& point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    // Fresh Free modes and cleared flags, one per point; multipliers and cache stay as they were.
    void SetPoints(std::vector<engine::Vec3> points);
    bool Loop() const { return loop_; }
    void Loop(bool on);
    void AddCurve();
    void Reset();
    void SetHasBeenAdjusted(int index, bool flag);
    bool IsPointAjusted(int index) const;
    // Bumped by every edit of the control points or modes, so what was derived from them can tell.
    uint32_t Revision() const { return revision_; }

    // Read-only view of the cache, keyed by ceil(100 t).
    const std::unordered_map<int, engine::Vec3>& PointDictionary() const { return pointDictionary_; }

    // Spline evaluation on bare control points; firstIndex receives the curve's first point index.
    static engine::Vec3 EvaluateLocal(const std::vector<engine::Vec3>& points, float t,
                                      int* firstIndex = nullptr) {
        const CurveAt at = Locate(static_cast<int>(points.size()), t);
        if (firstIndex) *firstIndex = at.first;
        const size_t i = static_cast<size_t>(at.first);
        return Bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], at.local);
    }
    static engine::Vec3 EvaluateLocalDerivative(const std::vector<engine::Vec3>& points, float t);
    static int CacheKey(float t);

private:
    struct CurveAt {
        int first;
        float local;
    };
    // The curve holding t and the time along it; needs at least 4 points.
    static CurveAt Locate(int pointCount, float t) {
        if (t >= 1.0f) return {pointCount - 4, 1.0f};
        const int curves = (pointCount - 1) / 3;
        const float u = engine::math::clamp01(t) * static_cast<float>(curves);
        // NaN or rounding must never pick a curve past the array.
        const int k = std::clamp(engine::math::floorToInt(u), 0, curves - 1);
        return {3 * k, u - static_cast<float>(k)};
    }
    // Logs once and gives the origin.
    engine::Vec3 TooFewPoints() const;
    bool usable() const;
    void EnforceMode(int index);
    int LastJunction() const { return CurveCount(); }

    std::vector<engine::Vec3> points_;
    std::vector<BezierControlPointMode> modes_;
    bool loop_ = false;
    std::vector<bool> adjusted_;
    std::vector<float> pointTimeMultipliers_;
    mutable std::unordered_map<int, engine::Vec3> pointDictionary_;
    mutable bool reportedTooFewPoints_ = false;
    uint32_t revision_ = 0;
};
