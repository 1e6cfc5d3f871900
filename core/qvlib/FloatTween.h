// Closed-form easing equations (Penner's), for code that eases a number by formula rather than along a
// designer's curve asset. Each takes (time, start, delta, duration) with delta = end - start; time is not
// clamped, so Back and Elastic overshoot and every curve extrapolates past its ends.
#pragma once

namespace QvLib {

// Names the curve for Interpolate. In applies the curve's shape at the start, Out at the end,
// InOut at both ends and OutIn around the middle. The numbers follow the order of the list, four
// per family, so CubicIn is 13; inserting or moving a name renumbers those after it.
enum class FloatTweenType {
    Linear = 0,
    BackIn, BackOut, BackInOut, BackOutIn,
    BounceIn, BounceOut, BounceInOut, BounceOutIn,
    CircularIn, CircularOut, CircularInOut, CircularOutIn,
    CubicIn, CubicOut, CubicInOut, CubicOutIn,
    ElasticIn, ElasticOut, ElasticInOut, ElasticOutIn,
    ExponentialIn, ExponentialOut, ExponentialInOut, ExponentialOutIn,
    QuadraticIn, QuadraticOut, QuadraticInOut, QuadraticOutIn,
    QuarticIn, QuarticOut, QuarticInOut, QuarticOutIn,
    QuinticIn, QuinticOut, QuinticInOut, QuinticOutIn,
    SinusoidalIn, SinusoidalOut, SinusoidalInOut, SinusoidalOutIn,
    // The number that follows SinusoidalOutIn anyway, written out.
    Spring = 41,
};

// Stateless: each curve can be called directly with a delta, or through Interpolate with two end
// points.
class FloatTween {
  public:
    // Makes the Back curves pass their range by about a tenth of the change.
    static constexpr float kBackOvershoot = 1.70158f;
    // Elastic defaults: an amplitude of 0 means the change itself; the period is a share of the duration.
    static constexpr float kElasticPeriod = 0.3f;
    // The in-out curve measures its phase in doubled time, so this period spans 0.225 of the real
    // duration.
    static constexpr float kElasticInOutPeriod = 0.45f;

    // The eased value between from and to; an unknown type eases linearly.
    static float Interpolate(FloatTweenType type, float from, float to, float time, float duration);

    // Constant speed, also before 0 and after d.
    static float _Linear(float t, float b, float c, float d);

    // These forms give Back the same four parameters as the other curves, which lets Interpolate
    // call them all alike.
    static float _BackIn(float t, float b, float c, float d) { return _BackIn(t, b, c, d, kBackOvershoot); }
    static float _BackOut(float t, float b, float c, float d) { return _BackOut(t, b, c, d, kBackOvershoot); }
    static float _BackInOut(float t, float b, float c, float d) { return _BackInOut(t, b, c, d, kBackOvershoot); }
    static float _BackOutIn(float t, float b, float c, float d) { return _BackOutIn(t, b, c, d, kBackOvershoot); }
    // An overshoot of 0 turns the Back curves into the matching cubic ones; larger values swing
    // further past the ends.
    static float _BackIn(float t, float b, float c, float d, float overshootAmt);
    static float _BackOut(float t, float b, float c, float d, float overshootAmt);
    static float _BackInOut(float t, float b, float c, float d, float overshootAmt);
    static float _BackOutIn(float t, float b, float c, float d, float overshootAmt);

    // Within 0..d the bounces stay between start and end; they never pass the target.
    static float _BounceIn(float t, float b, float c, float d);
    static float _BounceOut(float t, float b, float c, float d);
    static float _BounceInOut(float t, float b, float c, float d);
    static float _BounceOutIn(float t, float b, float c, float d);

    // Built on square roots, so unlike the polynomial curves these have a result only near the
    // 0..d range: In needs t within -d..d, Out within 0..2d.
    static float _CircularIn(float t, float b, float c, float d);
    static float _CircularOut(float t, float b, float c, float d);
    static float _CircularInOut(float t, float b, float c, float d);
    static float _CircularOutIn(float t, float b, float c, float d);

    // The cubic, quadratic, quartic and quintic curves differ only in their power. At half the
    // duration the In forms have covered 1/8, 1/4, 1/16 and 1/32 of the change, so a higher power
    // starts slower and finishes more sharply.
    static float _CubicIn(float t, float b, float c, float d);
    static float _CubicOut(float t, float b, float c, float d);
    static float _CubicInOut(float t, float b, float c, float d);
    static float _CubicOutIn(float t, float b, float c, float d);

    // The two zeros are markers that the longer overloads replace with their defaults, not a flat
    // curve.
    static float _ElasticIn(float t, float b, float c, float d) { return _ElasticIn(t, b, c, d, 0.0f, 0.0f); }
    static float _ElasticOut(float t, float b, float c, float d) { return _ElasticOut(t, b, c, d, 0.0f, 0.0f); }
    static float _ElasticInOut(float t, float b, float c, float d) { return _ElasticInOut(t, b, c, d, 0.0f, 0.0f); }
    static float _ElasticOutIn(float t, float b, float c, float d) { return _ElasticOutIn(t, b, c, d, 0.0f, 0.0f); }
    // amplitude 0: the change itself; period 0: the default share of the duration.
    static float _ElasticIn(float t, float b, float c, float d, float amplitude, float period);
    // period is in the same unit as t and d, not a share of them. An amplitude below the size of
    // the change is raised to the change.
    static float _ElasticOut(float t, float b, float c, float d, float amplitude, float period);
    static float _ElasticInOut(float t, float b, float c, float d, float amplitude, float period);
    // Each half eases half the change, so an amplitude takes effect from |c| / 2 upwards.
    static float _ElasticOutIn(float t, float b, float c, float d, float amplitude, float period);

    // These do not land exactly on both ends: In starts and Out finishes c / 1024 away, InOut is c
    // / 2048 away at each end. Set the final value directly where it must be exact.
    static float _ExponentialIn(float t, float b, float c, float d);
    static float _ExponentialOut(float t, float b, float c, float d);
    static float _ExponentialInOut(float t, float b, float c, float d);
    static float _ExponentialOutIn(float t, float b, float c, float d);

    // Polynomial, so time outside 0..d gives finite values that leave the range quickly.
    static float _QuadraticIn(float t, float b, float c, float d);
    static float _QuadraticOut(float t, float b, float c, float d);
    static float _QuadraticInOut(float t, float b, float c, float d);
    static float _QuadraticOutIn(float t, float b, float c, float d);

    static float _QuarticIn(float t, float b, float c, float d);
    static float _QuarticOut(float t, float b, float c, float d);
    static float _QuarticInOut(float t, float b, float c, float d);
    static float _QuarticOutIn(float t, float b, float c, float d);

    static float _QuinticIn(float t, float b, float c, float d);
    static float _QuinticOut(float t, float b, float c, float d);
    static float _QuinticInOut(float t, float b, float c, float d);
    static float _QuinticOutIn(float t, float b, float c, float d);

    // Parts of a sine wave: outside 0..d they swing back instead of growing without limit.
    static float _SinusoidalIn(float t, float b, float c, float d);
    static float _SinusoidalOut(float t, float b, float c, float d);
    static float _SinusoidalInOut(float t, float b, float c, float d);
    static float _SinusoidalOutIn(float t, float b, float c, float d);

    // Unlike the other curves it clamps time to 0..d, so it holds the end value once the duration
    // is over.
    static float _Spring(float t, float b, float c, float d);
    // A decaying shake around 0 over value 0..1.
    static float _Punch(float amplitude, float value);
};

}  // namespace QvLib
