/*
 * Keeps a chain of cubic Bezier curves in one list of control points, where every third point is a
 * junction shared by two curves and the others are handles. Reading finds the curve for t,
 * evaluates it in local space and converts the result to world space. Editing raises revision_,
 * moves a junction's handles along with it and lets EnforceMode restore the tie between them. With
 * fewer than four points the getters fall back to the object's position or to zero.
 */
#include "traffic/crossroad/BezierSpline.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "traffic/crossroad/Bezier.h"

using engine::Vec3;
namespace m = engine::math;

BezierSpline::BezierSpline() { Reset(); }

BezierSpline::BezierSpline(std::vector<Vec3> points, std::vector<BezierControlPointMode> modes, bool loop)
    : points_(std::move(points)), modes_(std::move(modes)), loop_(loop), adjusted_(points_.size(), false) {
    // There is one more junction than curves: seven points make two curves and three junctions.
    // Missing modes are filled with Free so that every junction has one.
    const size_t junctions = static_cast<size_t>(std::max(CurveCount(), 0)) + 1;
    if (modes_.size() < junctions) modes_.resize(junctions, BezierControlPointMode::Free);
}

void BezierSpline::onCreated() {
    pointDictionary_.reserve(INITIAL_POINT_CAPACITY);
    CalculateTimeMultipliers();
}

bool BezierSpline::usable() const {
    if (points_.size() >= 4) return true;
    // The getters may ask many times, so the flag limits the error to one message per spline.
    if (!reportedTooFewPoints_) {
        reportedTooFewPoints_ = true;
        engine::Log::error("[BezierSpline] \"" + object().name() + "\" has " + std::to_string(points_.size()) +
                           " control points; a spline needs at least 4. Its points read as the object's position.");
    }
    return false;
}

// Rounds up to whole hundredths, so 0.501 and 0.509 share key 51, and the first t asked for in
// that step decides the point GetPoint(t) returns for both.
int BezierSpline::CacheKey(float t) { return m::ceilToInt(100.0f * t); }

Vec3 BezierSpline::EvaluateLocalDerivative(const std::vector<Vec3>& points, float t) {
    // Needs at least four points, as nothing here checks the indices; callers ask usable() first.
    const CurveAt at = Locate(static_cast<int>(points.size()), t);
    const size_t i = static_cast<size_t>(at.first);
    return Bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], at.local);
}

Vec3 BezierSpline::GetPoint(float t) const {
    const int key = CacheKey(t);
    if (auto it = pointDictionary_.find(key); it != pointDictionary_.end()) return it->second;
    const Vec3 p = usable() ? ConvertPointToWorldSpace(EvaluateLocal(points_, t)) : transform().position();
    pointDictionary_.emplace(key, p);
    return p;
}

Vec3 BezierSpline::GetPoint(float t, int& index) const {
    index = 0;
    if (!usable()) return transform().position();
    return ConvertPointToWorldSpace(EvaluateLocal(points_, t, &index));
}

Vec3 BezierSpline::TooFewPoints() const {
    // Called only for its error message.
    usable();
    return Vec3(0.0f);
}

Vec3 BezierSpline::GetVelocity(float t) const {
    if (!usable()) return Vec3(0.0f);
    // The derivative goes through the conversion meant for points, so the object's position is
    // subtracted to take the translation out again.
    return ConvertPointToWorldSpace(EvaluateLocalDerivative(points_, t)) - transform().position();
}

Vec3 BezierSpline::GetDirection(float t) const { return m::normalized(GetVelocity(t)); }

int BezierSpline::GetPointIndex(float t) const {
    if (!usable()) return 0;
    return Locate(ControlPointCount(), t).first;
}

float BezierSpline::GetNextPoint(int index, Vec3& point, Vec3& direction) const {
    const int n = ControlPointCount();
    if (n < 2) {
        point = direction = Vec3(0.0f);
        usable();
        return 0.0f;
    }
    // Indices past the end wrap round: with seven points, 8 gives point 1 and t = 1/6. The point
    // is returned as stored, in local space, while the direction comes from the world-space
    // velocity.
    const int i = ((index % n) + n) % n;
    const float t = static_cast<float>(index % n) / static_cast<float>(n - 1);
    point = points_[static_cast<size_t>(i)];
    direction = GetDirection(t);
    return t;
}

float BezierSpline::GetPointTimeMultiplier(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= pointTimeMultipliers_.size()) return 0.0f;
    return pointTimeMultipliers_[static_cast<size_t>(index)];
}

void BezierSpline::CalculateTimeMultipliers() {
    const int n = ControlPointCount();
    pointTimeMultipliers_.assign(points_.size(), 0.0f);
    if (!usable()) return;
    // Lengths are summed over a sampled straight line; the sampling factor is common to every
    // term and cancels. The last term runs from the last point back to point 2 on purpose: it is
    // part of the total the driver's look-ahead was tuned against.
    std::vector<float> lengths;
    float total = 0.0f;
    for (int i = 0; i < n; i += 3) {
        const Vec3 a = points_[static_cast<size_t>(i)];
        const Vec3 b = points_[static_cast<size_t>((i + 3) % n)];
        float length = 0.0f;
        Vec3 prev = a;
        for (int s = 1; s <= 20; ++s) {
            const Vec3 p = m::lerp(a, b, static_cast<float>(s) * 0.05f);
            length += glm::length(p - prev);
            prev = p;
        }
        lengths.push_back(length);
        total += length;
    }
    if (total <= 0.0f) return;
    // Only junction entries are filled, the rest stay 0. With seven points and lengths 10, 20, 10
    // the share is 3/7 and the multipliers are about 1.71, 0.86 and 1.71: the longer the stretch,
    // the smaller its multiplier.
    const float share = 3.0f / static_cast<float>(n);
    for (size_t k = 0; k < lengths.size(); ++k) pointTimeMultipliers_[3 * k] = share / (lengths[k] / total);
}

// ---- editing ----

void BezierSpline::SetControlPoint(int index, const Vec3& point) {
    ++revision_;
    const int n = ControlPointCount();
    if (index < 0 || index >= n) return;
    auto at = [this](int i) -> Vec3& { return points_[static_cast<size_t>(i)]; };
    if (index % 3 == 0) {
        // Read before the point is overwritten below. Both handles move by the same delta, which
        // keeps the curve's shape at the junction. In a loop the first and last points are one
        // place: with seven points, moving 0 also moves 1 and 5 and sets 6.
        const Vec3 delta = point - at(index);
        if (loop_) {
            if (index == 0) {
                at(1) += delta;
                at(n - 2) += delta;
                at(n - 1) = point;
            } else if (index == n - 1) {
                at(0) = point;
                at(1) += delta;
                at(index - 1) += delta;
            } else {
                at(index - 1) += delta;
                at(index + 1) += delta;
            }
        } else {
            if (index > 0) at(index - 1) += delta;
            if (index + 1 < n) at(index + 1) += delta;
        }
    }
    at(index) = point;
    EnforceMode(index);
}

BezierControlPointMode BezierSpline::GetControlPointMode(int index) const {
    // Groups a junction with its two handles: 2, 3 and 4 all give junction 1.
    const size_t j = static_cast<size_t>((index + 1) / 3);
    return j < modes_.size() ? modes_[j] : BezierControlPointMode::Free;
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
    ++revision_;
    const int j = (index + 1) / 3;
    if (j < 0 || static_cast<size_t>(j) >= modes_.size()) return;
    modes_[static_cast<size_t>(j)] = mode;
    if (loop_) {
        if (j == 0) modes_[static_cast<size_t>(LastJunction())] = mode;
        else if (j == LastJunction()) modes_[0] = mode;
    }
    EnforceMode(index);
}

void BezierSpline::EnforceMode(int index) {
    const int n = ControlPointCount();
    const int j = (index + 1) / 3;
    if (n < 4 || j < 0 || static_cast<size_t>(j) >= modes_.size()) return;
    const BezierControlPointMode mode = modes_[static_cast<size_t>(j)];
    if (mode == BezierControlPointMode::Free || (!loop_ && (j == 0 || j == LastJunction()))) return;
    const int middle = 3 * j;
    int fixed, enforced;
    // The handle on the edited side stays and the opposite one is moved. In a loop the neighbours
    // wrap past the doubled end point, to n - 2 or to 1.
    if (index <= middle) {
        fixed = middle - 1 < 0 ? n - 2 : middle - 1;
        enforced = middle + 1 >= n ? 1 : middle + 1;
    } else {
        fixed = middle + 1 >= n ? 1 : middle + 1;
        enforced = middle - 1 < 0 ? n - 2 : middle - 1;
    }
    const Vec3 mid = points_[static_cast<size_t>(middle)];
    // With the junction at (3,0,0), the fixed handle at (1,0,0) and the other 4 away, Aligned
    // keeps that length and gives (7,0,0), while Mirrored copies the fixed side's 2 and gives
    // (5,0,0).
    Vec3 tangent = mid - points_[static_cast<size_t>(fixed)];
    if (mode == BezierControlPointMode::Aligned)
        tangent = m::normalized(tangent) * m::distance(mid, points_[static_cast<size_t>(enforced)]);
    points_[static_cast<size_t>(enforced)] = mid + tangent;
}

void BezierSpline::SetPoints(std::vector<Vec3> points) {
    ++revision_;
    points_ = std::move(points);
    modes_.assign(points_.size(), BezierControlPointMode::Free);
    adjusted_.assign(points_.size(), false);
}

void BezierSpline::Loop(bool on) {
    ++revision_;
    loop_ = on;
    if (on && ControlPointCount() >= 4) {
        modes_[static_cast<size_t>(LastJunction())] = modes_[0];
        // Setting point 0 to itself moves nothing by delta, but it copies the point onto the last
        // one and enforces the mode; loop_ must already be set for that.
        SetControlPoint(0, points_[0]);
    }
}

void BezierSpline::AddCurve() {
    ++revision_;
    if (points_.empty()) return Reset();
    Vec3 p = points_.back();
    for (int k = 0; k < 3; ++k) {
        p.x += 1.0f;
        points_.push_back(p);
        adjusted_.push_back(false);
    }
    modes_.push_back(modes_.empty() ? BezierControlPointMode::Free : modes_.back());
    // The old end point is now an inner junction, so its mode starts to apply: growing from four
    // points to seven, this is index 3.
    EnforceMode(ControlPointCount() - 4);
    if (loop_) {
        points_.back() = points_[0];
        modes_[static_cast<size_t>(LastJunction())] = modes_[0];
        EnforceMode(0);
    }
}

void BezierSpline::Reset() {
    ++revision_;
    points_ = {Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(3, 0, 0), Vec3(4, 0, 0)};
    modes_ = {BezierControlPointMode::Free, BezierControlPointMode::Free};
    adjusted_.assign(4, false);
}

void BezierSpline::SetHasBeenAdjusted(int index, bool flag) {
    // Indices out of range are ignored; the editing methods keep adjusted_ as long as points_.
    if (index >= 0 && static_cast<size_t>(index) < adjusted_.size()) adjusted_[static_cast<size_t>(index)] = flag;
}

bool BezierSpline::IsPointAjusted(int index) const {
    return index >= 0 && static_cast<size_t>(index) < adjusted_.size() && adjusted_[static_cast<size_t>(index)];
}
