/*
 * Evaluates easing curves as pure functions of elapsed time, start, change and duration.
 * Interpolate turns a pair of end points into start and change, then dispatches on the curve type.
 * Most formulas first scale time to 0..1, or to 0..2 for the two-sided InOut curves, and the OutIn
 * curves replay an Out and an In curve at double speed, each over half the change. Nothing is kept
 * between calls, so they may come in any order, but the duration must not be 0 because the
 * formulas divide by it.
 */
#include "core/qvlib/FloatTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QvLib {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using Ease = float (*)(float, float, float, float);

// The Out curve over the first half for half the change, then the In curve from the midpoint.
float outIn(Ease out, Ease in, float t, float b, float c, float d) {
    // Doubling t lets each half run through a full duration. With b = 0, c = 10, d = 2, time 0.5
    // becomes out(1, 0, 5, 2) and time 1.5 becomes in(1, 5, 5, 2).
    if (t < d / 2) return out(t * 2, b, c / 2, d);
    return in(t * 2 - d, b + c / 2, c / 2, d);
}

// Penner's elastic shape: amplitude below |change| becomes the change, with the quarter-period phase.
struct ElasticShape {
    // a scales the sine; s is a phase offset in the same time unit as the period, subtracted from
    // the time before the sine is taken.
    float a, s;
};
// Picks s so that a * sin(2 * pi * s / p) equals c, which makes the oscillation meet the resting
// value without a jump. For c = 4 and amplitude 8, asin(0.5) gives s = p / 12.
ElasticShape elasticShape(float c, float amplitude, float p) {
    // An amplitude smaller than the change would put c / amplitude outside -1..1, where asin has
    // no result. Using c itself, with its sign, needs a quarter period.
    if (amplitude == 0.0f || amplitude < std::fabs(c)) return {c, p / 4};
    return {amplitude, p / (2 * kPi) * std::asin(c / amplitude)};
}

}  // namespace

float FloatTween::Interpolate(FloatTweenType type, float from, float to, float time, float duration) {
    // Negative when easing downwards: from 10 to 4 gives c = -6, and the same formulas run the
    // other way.
    const float c = to - from;
    using T = FloatTweenType;
    switch (type) {
        // Four arguments select the Back and Elastic overloads that fill in the default overshoot,
        // amplitude and period.
        case T::BackIn: return _BackIn(time, from, c, duration);
        case T::BackOut: return _BackOut(time, from, c, duration);
        case T::BackInOut: return _BackInOut(time, from, c, duration);
        case T::BackOutIn: return _BackOutIn(time, from, c, duration);
        case T::BounceIn: return _BounceIn(time, from, c, duration);
        case T::BounceOut: return _BounceOut(time, from, c, duration);
        case T::BounceInOut: return _BounceInOut(time, from, c, duration);
        case T::BounceOutIn: return _BounceOutIn(time, from, c, duration);
        case T::CircularIn: return _CircularIn(time, from, c, duration);
        case T::CircularOut: return _CircularOut(time, from, c, duration);
        case T::CircularInOut: return _CircularInOut(time, from, c, duration);
        case T::CircularOutIn: return _CircularOutIn(time, from, c, duration);
        case T::CubicIn: return _CubicIn(time, from, c, duration);
        case T::CubicOut: return _CubicOut(time, from, c, duration);
        case T::CubicInOut: return _CubicInOut(time, from, c, duration);
        case T::CubicOutIn: return _CubicOutIn(time, from, c, duration);
        case T::ElasticIn: return _ElasticIn(time, from, c, duration);
        case T::ElasticOut: return _ElasticOut(time, from, c, duration);
        case T::ElasticInOut: return _ElasticInOut(time, from, c, duration);
        case T::ElasticOutIn: return _ElasticOutIn(time, from, c, duration);
        case T::ExponentialIn: return _ExponentialIn(time, from, c, duration);
        case T::ExponentialOut: return _ExponentialOut(time, from, c, duration);
        case T::ExponentialInOut: return _ExponentialInOut(time, from, c, duration);
        case T::ExponentialOutIn: return _ExponentialOutIn(time, from, c, duration);
        case T::QuadraticIn: return _QuadraticIn(time, from, c, duration);
        case T::QuadraticOut: return _QuadraticOut(time, from, c, duration);
        case T::QuadraticInOut: return _QuadraticInOut(time, from, c, duration);
        case T::QuadraticOutIn: return _QuadraticOutIn(time, from, c, duration);
        case T::QuarticIn: return _QuarticIn(time, from, c, duration);
        case T::QuarticOut: return _QuarticOut(time, from, c, duration);
        case T::QuarticInOut: return _QuarticInOut(time, from, c, duration);
        case T::QuarticOutIn: return _QuarticOutIn(time, from, c, duration);
        case T::QuinticIn: return _QuinticIn(time, from, c, duration);
        case T::QuinticOut: return _QuinticOut(time, from, c, duration);
        case T::QuinticInOut: return _QuinticInOut(time, from, c, duration);
        case T::QuinticOutIn: return _QuinticOutIn(time, from, c, duration);
        case T::SinusoidalIn: return _SinusoidalIn(time, from, c, duration);
        case T::SinusoidalOut: return _SinusoidalOut(time, from, c, duration);
        case T::SinusoidalInOut: return _SinusoidalInOut(time, from, c, duration);
        case T::SinusoidalOutIn: return _SinusoidalOutIn(time, from, c, duration);
        case T::Spring: return _Spring(time, from, c, duration);
        // Linear has no case of its own and arrives here together with values outside the enum.
        default: return _Linear(time, from, c, duration);
    }
}

float FloatTween::_Linear(float t, float b, float c, float d) { return c * t / d + b; }

// The bracket is negative until t reaches s / (s + 1), so the value first backs away from the
// target. With the default s it dips about 10% of the change behind the start, near t = 0.42.
float FloatTween::_BackIn(float t, float b, float c, float d, float s) {
    t /= d;
    return c * t * t * ((s + 1) * t - s) + b;
}
// BackIn mirrored: t runs from -1 to 0, and the value passes the end by about 10% near 0.58 of the
// duration before settling.
float FloatTween::_BackOut(float t, float b, float c, float d, float s) {
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
float FloatTween::_BackInOut(float t, float b, float c, float d, float s) {
    // Each half covers only c / 2, so the overshoot is enlarged to keep the dip near 10% of the
    // whole change for the default s.
    s *= 1.525f;
    // Time now runs 0..2. Below 1 is the In half; subtracting 2 maps the rest to -1..0 for the Out
    // half, and both give b + c / 2 at the join. The other InOut curves that divide by d / 2 split
    // the same way.
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
float FloatTween::_BackOutIn(float t, float b, float c, float d, float s) {
    // Written out rather than passed to outIn, whose function pointers take four floats and have
    // no room for s.
    if (t < d / 2) return _BackOut(t * 2, b, c / 2, d, s);
    return _BackIn(t * 2 - d, b + c / 2, c / 2, d, s);
}

float FloatTween::_BounceOut(float t, float b, float c, float d) {
    t /= d;
    if (t < 1 / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}
// BounceOut played backwards and subtracted from c. It is called with start 0 so that b is added
// only once.
float FloatTween::_BounceIn(float t, float b, float c, float d) { return c - _BounceOut(d - t, 0, c, d) + b; }
float FloatTween::_BounceInOut(float t, float b, float c, float d) {
    // The inner call uses start 0 because its result is halved; a start passed in there would be
    // halved too.
    if (t < d / 2) return _BounceIn(t * 2, 0, c, d) * 0.5f + b;
    return _BounceOut(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}
float FloatTween::_BounceOutIn(float t, float b, float c, float d) { return outIn(_BounceOut, _BounceIn, t, b, c, d); }

// Follows a quarter circle, defined only for t within -d..d, where 1 - t * t is not negative.
float FloatTween::_CircularIn(float t, float b, float c, float d) {
    t /= d;
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}
// The shifted t must stay within -1..1, so time may run from 0 to 2 * d.
float FloatTween::_CircularOut(float t, float b, float c, float d) {
    t = t / d - 1;
    return c * std::sqrt(1 - t * t) + b;
}
float FloatTween::_CircularInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
float FloatTween::_CircularOutIn(float t, float b, float c, float d) {
    return outIn(_CircularOut, _CircularIn, t, b, c, d);
}

float FloatTween::_CubicIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}
// t runs from -1 to 0, so its cube rises from -1 to 0 and the + 1 lifts that to 0..1.
float FloatTween::_CubicOut(float t, float b, float c, float d) {
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
// For b = 0, c = 10, d = 2, time 1.5 becomes -0.5 after the shift and gives 5 * (-0.125 + 2) =
// 9.375.
float FloatTween::_CubicInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}
float FloatTween::_CubicOutIn(float t, float b, float c, float d) { return outIn(_CubicOut, _CubicIn, t, b, c, d); }

float FloatTween::_ElasticIn(float t, float b, float c, float d, float amplitude, float p) {
    // Pins the exact start, where the formula could leave up to a / 1024. Leaving on c == 0 also
    // keeps elasticShape from dividing 0 by a zero amplitude.
    if (t == 0 || c == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    // A share of this call's duration: d = 2 gives a period of 0.6.
    if (p == 0) p = d * kElasticPeriod;
    const ElasticShape e = elasticShape(c, amplitude, p);
    t -= 1;
    // t is now -1..0, so the power of two grows from 1/1024 to 1. Multiplying t by d returns to
    // time units, in which s and p are measured.
    return -(e.a * std::pow(2.0f, 10 * t) * std::sin((t * d - e.s) * (2 * kPi) / p)) + b;
}
float FloatTween::_ElasticOut(float t, float b, float c, float d, float amplitude, float p) {
    if (t == 0 || c == 0) return b;
    t /= d;
    // Tested after the division; without it the decaying swing would leave a small remainder at
    // the end.
    if (t == 1) return b + c;
    if (p == 0) p = d * kElasticPeriod;
    const ElasticShape e = elasticShape(c, amplitude, p);
    return e.a * std::pow(2.0f, -10 * t) * std::sin((t * d - e.s) * (2 * kPi) / p) + c + b;
}
float FloatTween::_ElasticInOut(float t, float b, float c, float d, float amplitude, float p) {
    if (t == 0 || c == 0) return b;
    t /= d / 2;
    // The end is 2 here, as t counts half durations.
    if (t == 2) return b + c;
    if (p == 0) p = d * kElasticInOutPeriod;
    const ElasticShape e = elasticShape(c, amplitude, p);
    // Centres the time on 0: the swing grows up to the middle and decays after it, and both
    // branches meet at b + c / 2.
    t -= 1;
    if (t < 0) return -0.5f * (e.a * std::pow(2.0f, 10 * t) * std::sin((t * d - e.s) * (2 * kPi) / p)) + b;
    return e.a * std::pow(2.0f, -10 * t) * std::sin((t * d - e.s) * (2 * kPi) / p) * 0.5f + c + b;
}
float FloatTween::_ElasticOutIn(float t, float b, float c, float d, float amplitude, float p) {
    // The amplitude is compared with the halved change, and a period of 0 is resolved inside each
    // half from the full d.
    if (t < d / 2) return _ElasticOut(t * 2, b, c / 2, d, amplitude, p);
    return _ElasticIn(t * 2 - d, b + c / 2, c / 2, d, amplitude, p);
}

// Starts at b + c / 1024 rather than b, since the power never reaches 0; at t = d it gives b + c.
float FloatTween::_ExponentialIn(float t, float b, float c, float d) {
    return c * std::pow(2.0f, 10 * (t / d - 1)) + b;
}
// Starts exactly at b but is still c / 1024 short of the end at t = d.
float FloatTween::_ExponentialOut(float t, float b, float c, float d) {
    return c * (-std::pow(2.0f, -10 * t / d) + 1) + b;
}
float FloatTween::_ExponentialInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1)) + b;
    t -= 1;
    return c / 2 * (-std::pow(2.0f, -10 * t) + 2) + b;
}
float FloatTween::_ExponentialOutIn(float t, float b, float c, float d) {
    return outIn(_ExponentialOut, _ExponentialIn, t, b, c, d);
}

float FloatTween::_QuadraticIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}
float FloatTween::_QuadraticOut(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2) + b;
}
float FloatTween::_QuadraticInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    // Shifts by 1, not 2 as the cubic does, because t * (t - 2) already holds the rest: it goes
    // from 0 to -1 over the second half.
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}
float FloatTween::_QuadraticOutIn(float t, float b, float c, float d) {
    return outIn(_QuadraticOut, _QuadraticIn, t, b, c, d);
}

float FloatTween::_QuarticIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}
// An even power stays positive for t in -1..0, so the sign is flipped here, unlike in the cubic
// and quintic forms.
float FloatTween::_QuarticOut(float t, float b, float c, float d) {
    t = t / d - 1;
    return -c * (t * t * t * t - 1) + b;
}
float FloatTween::_QuarticInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}
float FloatTween::_QuarticOutIn(float t, float b, float c, float d) {
    return outIn(_QuarticOut, _QuarticIn, t, b, c, d);
}

float FloatTween::_QuinticIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
float FloatTween::_QuinticOut(float t, float b, float c, float d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
float FloatTween::_QuinticInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}
float FloatTween::_QuinticOutIn(float t, float b, float c, float d) {
    return outIn(_QuinticOut, _QuinticIn, t, b, c, d);
}

float FloatTween::_SinusoidalIn(float t, float b, float c, float d) {
    return -c * std::cos(t / d * (kPi / 2)) + c + b;
}
// A quarter sine wave; past d it turns back towards the start instead of going on.
float FloatTween::_SinusoidalOut(float t, float b, float c, float d) { return c * std::sin(t / d * (kPi / 2)) + b; }
float FloatTween::_SinusoidalInOut(float t, float b, float c, float d) {
    return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}
float FloatTween::_SinusoidalOutIn(float t, float b, float c, float d) {
    return outIn(_SinusoidalOut, _SinusoidalIn, t, b, c, d);
}

// Starts at b and ends at b + c, since the sine is 0 at p = 0 and q is 0 at p = 1. In between it
// overshoots: b = 0, c = 10, d = 1 gives about 10.5 at time 0.5.
float FloatTween::_Spring(float t, float b, float c, float d) {
    // The clamp also keeps q from going negative, which pow with the exponent 2.2 cannot take.
    const float p = std::clamp(t / d, 0.0f, 1.0f);
    const float q = 1 - p;
    return b + c * (1 + 1.2f * q) * (p + std::pow(q, 2.2f) * std::sin(kPi * p * (0.2f + 2.5f * p * p * p)));
}

// Swings with a period of 0.3 under an envelope falling from 1 to 1/1024; at value 0.075 it
// reaches about 0.59 of the amplitude.
float FloatTween::_Punch(float amplitude, float value) {
    // Exact zeros at both ends; at 1 the formula alone would leave a small remainder.
    if (value == 0 || value == 1) return 0;
    return std::pow(2.0f, -10 * value) * amplitude * std::sin(2 * kPi * value / 0.3f);
}

}  // namespace QvLib
