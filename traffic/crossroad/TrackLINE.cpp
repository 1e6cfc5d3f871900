/*
 * Finds where a world position lies on a lane's spline, walks ahead from a given time, and holds
 * the meshes built from that spline. The efficient searches compare in the spline's local space,
 * narrowing from a coarse grid to finer steps, and convert only the winner to world space. Their
 * samples and answers share one memo per lane, which is rebuilt when the spline or its revision
 * changes. The brute-force searches bypass it and compare in world space. Without a spline, the
 * searches return 0 and leave their output arguments untouched.
 */
#include "traffic/crossroad/TrackLINE.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
    // The identity pose keeps the trim in the lane's own space, which is where its mesh vertices
    // are generated.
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
constexpr int kFineSamples = 10;
// Ten samples from these starts cover best - 0.05 to best + 0.04 in the first pass, and best -
// 0.005 to best + 0.004 in the second.
constexpr float kFineBacks[2] = {0.05f, 0.005f};
constexpr float kFineSteps[2] = {0.01f, 0.001f};
// Answers a lane keeps; past it they are worked out each time.
constexpr size_t kMemoCap = 4096;

float coarseTime(int i) { return static_cast<float>(i) * kCoarseStep; }

// The time of fine sample j of a pass that starts just before best; it wraps by 1, so near the
// start of an open spline it also tries times just below 1.
float fineTime(float best, int pass, int j) {
    // For best 0.02 in pass 0 the start of -0.03 becomes 0.97, and later samples pass 1 and carry
    // on from about 0.
    float start = best - kFineBacks[pass];
    if (start < 0.0f) start += 1.0f;
    return m::remainder(start + static_cast<float>(j) * kFineSteps[pass], 1.0f);
}

// The exact bits serve as the memo key, so only a bitwise equal time finds an entry; memcpy reads
// them without breaking the aliasing rules.
uint32_t bitsOf(float t) {
    uint32_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    return bits;
}

}  // namespace

// Local samples don't depend on where the lane stands, so moving it keeps them. Another spline or
// revision replaces the whole memo, world answers included. The fine samples lie in rows of ten,
// one row per coarse sample, and closestEfficient relies on that layout.
const TrackLINE::Memo& TrackLINE::samples(const BezierSpline& spline) const {
    Memo& memo = *_memo;
    if (memo.built && memo.spline == spline.id() && memo.revision == spline.Revision()) return memo;
    memo = Memo();
    memo.spline = spline.id();
    memo.revision = spline.Revision();
    memo.built = true;
    memo.coarse.reserve(kCoarseSamples);
    memo.fine.reserve(kCoarseSamples * kFineSamples);
    memo.fineTimes.reserve(kCoarseSamples * kFineSamples);
    for (int i = 0; i < kCoarseSamples; ++i) {
        memo.coarse.push_back(spline.GetLocalSpacePoint(coarseTime(i)));
        for (int j = 0; j < kFineSamples; ++j) {
            const float t = fineTime(coarseTime(i), 0, j);
            memo.fineTimes.push_back(t);
            memo.fine.push_back(spline.GetLocalSpacePoint(t));
        }
    }
    return memo;
}

// samples() runs first so that answers from an edited spline are gone before the lookup. A new
// entry has closest and ahead both false; the caller fills its half and sets the flag. The pointer
// survives later insertions, but not a clear.
TrackLINE::Memo::AtTime* TrackLINE::worldEntry(const BezierSpline& spline, float t) const {
    samples(spline);
    Memo& memo = *_memo;
    const uint64_t pose = spline.transform().poseVersion();
    if (memo.pose != pose) {
        memo.atTime.clear();
        memo.pose = pose;
    }
    const uint32_t key = bitsOf(t);
    if (auto it = memo.atTime.find(key); it != memo.atTime.end()) return &it->second;
    if (memo.atTime.size() >= kMemoCap) return nullptr;
    return &memo.atTime[key];
}

// passes is 1 for the coarse grid, 2 to add the fine pass and 3 for the finest; the two-entry step
// tables allow no more.
float TrackLINE::closestEfficient(const Vec3& worldPosition, int passes, Vec3& point, Vec3& direction,
                                  float from) const {
    const BezierSpline* spline = bezierSpline.get();
    if (!spline) return 0.0f;
    const Memo& memo = samples(*spline);
    const Vec3 local = spline->ConvertPointToLocalSpace(worldPosition);
    float best = 0.0f;
    float bestSqr = std::numeric_limits<float>::infinity();
    auto take = [&](const Vec3& p, float t) {
        const float d = sqrDistance(p, local);
        if (d < bestSqr) {
            bestSqr = d;
            best = t;
        }
    };
    auto coarse = [&](int i) { take(memo.coarse[static_cast<size_t>(i)], coarseTime(i)); };
    // A car moves a small part of its lane per frame, so the coarse pass first looks only around
    // where it was. A best sample on the window's edge may have a better one beyond: then the
    // whole lane is searched, as it is without a previous time. A loop has no ends to stop at.
    bool found = false;
    if (from >= 0.0f && from <= 1.0f && !spline->Loop()) {
        // A from of 0.5 gives index 25 and a window of 22 to 28; 1.0 rounds to 50, is clamped to
        // 49 and gives 46 to 49.
        const int at = std::clamp(static_cast<int>(std::lround(from / kCoarseStep)), 0, kCoarseSamples - 1);
        const int lo = std::max(0, at - kLocalReach);
        const int hi = std::min(kCoarseSamples - 1, at + kLocalReach);
        for (int i = lo; i <= hi; ++i) coarse(i);
        const int bestIndex = static_cast<int>(std::lround(best / kCoarseStep));
        // In a window of 22 to 28, a best at 22 or 28 forces the full search, while one at 0 or 49
        // is accepted because no sample lies beyond it.
        found = !(bestIndex == lo && lo > 0) && !(bestIndex == hi && hi < kCoarseSamples - 1);
        if (!found) {
            // Starting afresh lets ties go to the earliest time, as they do in a search without
            // from.
            best = 0.0f;
            bestSqr = std::numeric_limits<float>::infinity();
        }
    }
    if (!found)
        for (int i = 0; i < kCoarseSamples; ++i) coarse(i);
    // Finer passes start just before the best; those only win when strictly closer. The first one
    // starts from a coarse sample, so its points are in the memo.
    if (passes > 1) {
        // best is still a coarse time here, so rounding recovers its index: 0.5 gives 25 and a row
        // starting at 250. This must be worked out before the loop moves best.
        const size_t row = static_cast<size_t>(std::lround(best / kCoarseStep)) * kFineSamples;
        for (size_t j = 0; j < kFineSamples; ++j) take(memo.fine[row + j], memo.fineTimes[row + j]);
    }
    for (int pass = 1; pass + 1 < passes; ++pass) {
        // Fixed for the whole pass, because take can change best while samples are still being
        // laid out from it.
        const float start = best;
        for (int j = 0; j < kFineSamples; ++j) {
            const float t = fineTime(start, pass, j);
            take(spline->GetLocalSpacePoint(t), t);
        }
    }
    Memo::AtTime* known = worldEntry(*spline, best);
    if (known && known->closest) {
        point = known->point;
        direction = known->direction;
        return best;
    }
    point = spline->ConvertPointToWorldSpace(spline->GetLocalSpacePoint(best));
    direction = m::normalized(spline->GetVelocity(best));
    if (known) {
        known->point = point;
        known->direction = direction;
        known->closest = true;
    }
    return best;
}

// Walks the lane in straight chords, taking each one's length off the distance until a chord
// covers what is left. With chords of 0.4 and a distance of 1.0, two chords leave 0.2 and the
// point lies halfway along the third. The returned time and direction belong to that chord's far
// end. Without a spline, t comes back and the outputs are untouched.
float TrackLINE::PointAlongLane(float t, float distance, Vec3& point, Vec3& direction) const {
    const BezierSpline* spline = bezierSpline.get();
    if (!spline) return t;
    Memo::AtTime* known = worldEntry(*spline, t);
    // One distance is kept per time; asking with another recomputes the answer and overwrites it.
    if (known && known->ahead && bitsOf(known->aheadDistance) == bitsOf(distance)) {
        point = known->aheadPoint;
        direction = known->aheadDirection;
        return known->aheadTime;
    }
    constexpr float kStep = 0.004f;
    Vec3 from = spline->ConvertPointToWorldSpace(spline->GetLocalSpacePoint(t));
    float left = distance;
    float result = 1.0f;
    bool reached = false;
    while (t < 1.0f) {
        const float next = std::min(1.0f, t + kStep);
        const Vec3 to = spline->ConvertPointToWorldSpace(spline->GetLocalSpacePoint(next));
        const float step = m::distance(from, to);
        if (step >= left) {
            // The check avoids 0 / 0 when no distance is left and the chord has no length.
            point = m::lerp(from, to, step > 0.0f ? left / step : 0.0f);
            direction = m::normalized(spline->GetVelocity(next));
            result = next;
            reached = true;
            break;
        }
        left -= step;
        from = to;
        t = next;
    }
    // The lane ran out: left is what remains past its end and is laid off along the final
    // direction, while result keeps its initial 1.
    if (!reached) {
        direction = m::normalized(spline->GetVelocity(1.0f));
        point = from + direction * left;
    }
    if (known) {
        known->ahead = true;
        known->aheadDistance = distance;
        known->aheadPoint = point;
        known->aheadDirection = direction;
        known->aheadTime = result;
    }
    return result;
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
    // The reset reaches the caller through the reference. With three curves, index 1 is time 1/3
    // and index 3 becomes 0, the lane's start.
    if (index >= spline->CurveCount() || index < 0) index = 0;
    return spline->GetPoint(static_cast<float>(index) / static_cast<float>(spline->CurveCount()));
}

void TrackLINE::_GenerateTrackMesh() {
    const BezierSpline* spline = bezierSpline.get();
    if (!spline) return;
    LaneMeshGenerator::Result r =
        LaneMeshGenerator::Generate(spline->GetPoints(), spline->Loop(), spline->transform().localToWorld(),
                                    transform().worldToLocal(), TrackWidth);
    // Counted before r.track is moved into the shared mesh, which leaves its triangle list empty.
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

// adjustedPos is left in world space, while the returned position is in parent's space.
Vec3 TrackLINE::AdjustedControlPoint::GetAdjustedPos(const engine::Transform& parent, const Vec3& delta) {
    adjustedPos = AdjustPosForVerticals(parent.toWorldPoint(delta + pointPos), adjustedNormal);
    return parent.toLocalPoint(adjustedPos);
}

int TrackLINE::AdjustedControlPoint::IsAdjusted() const {
    const Vec3 d = adjustedNormal - Vec3(0.0f, 1.0f, 0.0f);
    return glm::dot(d, d) < 1e-10f ? 1 : 0;
}
