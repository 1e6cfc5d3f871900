// One lane of a road: follows its centre-line spline for the traffic driver (closest point, point
// ahead) and can extrude the spline into a lane surface, trim and flow directions.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FreshOnCopy.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/crossroad/LaneMesh.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class BezierSpline;

class TrackLINE : public engine::Component {
public:
    static constexpr int TRACK_INTERVALS = 20;
    static constexpr float TRIM_HEIGHT = 0.25f;
    static constexpr float TRIM_WIDTH = 0.75f;
    static constexpr float SMDIST = 20.0f;
    static constexpr float kNoPreviousTime = -1.0f;

    enum class GroundType { None = 0, Track = 1, Ground = 2 };

    struct Plane {
        engine::Vec3 normal{0.0f, 1.0f, 0.0f};
        float distance = 0.0f;
    };

    // A control point with its position bent by the vertical planes.
    class AdjustedControlPoint {
    public:
        explicit AdjustedControlPoint(const engine::Vec3& position) : pointPos(position), adjustedPos(position) {}
        // delta + pointPos taken to world space by parent, adjusted, returned in parent space.
        engine::Vec3 GetAdjustedPos(const engine::Transform& parent, const engine::Vec3& delta);
        // 1 when the adjusted normal is up, else 0.
        int IsAdjusted() const;
        engine::Vec3 GetAdjustedNormal() const { return adjustedNormal; }

        engine::Vec3 pointPos;
        engine::Vec3 adjustedPos;
        engine::Vec3 adjustedNormal{0.0f, 1.0f, 0.0f};
    };

    engine::Handle<BezierSpline> bezierSpline;
    // Centre line to each edge of the generated lane mesh.
    float TrackWidth = 4.0f;
    // Names the renderer and physics resolve.
    std::string TrackMat, TrimMat, TrackPhysMat;

    std::vector<engine::Vec3> _originalPoints;
    std::vector<engine::Handle<engine::SceneObject>> groundShadows;

    // Makes the "Trim" child.
    void onCreated() override;

    // time wrapped by a floating remainder of 1; the point comes from the spline's cache.
    void GetPointOnSpline(float time, engine::Vec3& point, engine::Vec3& direction) const;
    // Coarse, fine and finest passes in the spline's local space; returns the spline time. With
    // from, the time found last for the same mover, the coarse pass looks around it first and falls
    // back to the whole spline; the result is the whole search's.
    float GetClosestEfficientPointOnSpline3(const engine::Vec3& worldPosition, engine::Vec3& point,
                                            engine::Vec3& direction, float from = kNoPreviousTime) const;
    // Coarse and fine passes, or the coarse pass alone.
    float Zrv_GetClosestEfficientPointOnSpline(const engine::Vec3& worldPosition, bool roughEstimate,
                                               engine::Vec3& point, engine::Vec3& direction,
                                               float from = kNoPreviousTime) const;
    // The lane point `distance` further along than spline time t, measured along the lane itself in
    // 0.004 steps of time, and its direction; past the lane's end it runs on straight. Returns its
    // spline time.
    float PointAlongLane(float t, float distance, engine::Vec3& point, engine::Vec3& direction) const;

    // Brute-force searches over cached world points; direction unnormalised here, normalised in "2".
    float GetClosestPointOnSpline(const engine::Vec3& worldPosition, engine::Vec3& point,
                                  engine::Vec3& direction) const;
    float GetClosestPointOnSpline2(const engine::Vec3& worldPosition, engine::Vec3& point,
                                   engine::Vec3& direction) const;
    float GetClosestUnitPointOnSpline(const engine::Vec3& worldPosition) const;
    float GetClosestUnitPointOnSpline2(const engine::Vec3& worldPosition) const;
    // An index at or past the curve count restarts at 0.
    engine::Vec3 GetWaypoint(int& index) const;

    void _GenerateTrackMesh();
    void GenerateTrackColliders();
    const std::vector<engine::Vec3>& flowIndex() const { return _flowIndex; }
    int flowCount() const { return _flowCount; }

    // What the lane's mesh filter, trim filter and mesh collider would hold; empty until generated.
    std::shared_ptr<const LaneMesh> trackMesh() const { return _trackMesh; }
    std::shared_ptr<const LaneMesh> trimMesh() const { return _trimMesh; }
    std::shared_ptr<const LaneMesh> colliderMesh() const { return _colliderMesh; }
    bool renderersEnabled() const { return _renderersEnabled; }
    engine::SceneObject* trimObject() const { return _trim.get(); }

    void SetVehicleStarts() {}
    void _GetVehicleStartingTriangles() {}
    static void AddVertialPlane(const Plane&) {}
    static void ResetVerticalPlanes();
    static engine::Vec3 AdjustPosForVerticals(const engine::Vec3& worldPos, engine::Vec3& normal);

private:
    float closestEfficient(const engine::Vec3& worldPosition, int passes, engine::Vec3& point,
                           engine::Vec3& direction, float from) const;
    float closestBrute(const engine::Vec3& worldPosition, bool refine) const;

    // What the searches found before, for the spline as it stands: the searches only ever try the
    // same few hundred times (the coarse grid and the first fine pass around each coarse sample), and
    // a car's closest time is one of a few thousand, so the points are kept instead of evaluated
    // again; every answer is the one the evaluation gives. A copy starts empty.
    struct Memo {
        struct AtTime {
            engine::Vec3 point{0.0f}, direction{0.0f};
            bool closest = false;
            bool ahead = false;
            float aheadDistance = 0.0f;
            engine::Vec3 aheadPoint{0.0f}, aheadDirection{0.0f};
            float aheadTime = 0.0f;
        };
        // Local-space samples, valid for this spline and revision.
        int32_t spline = 0;
        uint32_t revision = 0;
        bool built = false;
        std::vector<engine::Vec3> coarse;
        std::vector<engine::Vec3> fine;
        std::vector<float> fineTimes;
        // World-space answers by the bits of their time, valid for this pose too.
        uint64_t pose = 0;
        std::unordered_map<uint32_t, AtTime> atTime;
    };
    const Memo& samples(const BezierSpline& spline) const;
    // The entry for t, or nullptr once the memo is full.
    Memo::AtTime* worldEntry(const BezierSpline& spline, float t) const;
    mutable engine::FreshOnCopy<Memo> _memo;

    engine::Handle<engine::SceneObject> _trim;
    std::shared_ptr<const LaneMesh> _trackMesh, _trimMesh, _colliderMesh;
    bool _renderersEnabled = true;
    int _flowCount = 0;
    std::vector<engine::Vec3> _flowIndex;
};
