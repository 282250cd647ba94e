#pragma once
// Easing curves and play styles shared by tweens and animator keyframes.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace engine {

enum class TweenCurve { Linear, EaseIn, EaseOut, EaseInOut, Custom };
enum class TweenStyle { Once, Loop, PingPong };

// One point of a custom curve: at time t (0..1) the curve reads value.
struct CurveKey {
  float time = 0;
  float value = 0;
  friend bool operator==(CurveKey a, CurveKey b) = default;
};

// Custom curves interpolate their keys linearly (sorted by time; outside the keys the end
// values hold); an empty custom curve is linear.
[[nodiscard]] float evaluateCustomCurve(const std::vector<CurveKey>& keys, float t);

// Maps t in 0..1 through the curve.
[[nodiscard]] inline float evaluateCurve(TweenCurve curve, const std::vector<CurveKey>& keys, float t) {
  t = clamp01(t);
  switch (curve) {
    case TweenCurve::Linear:
      return t;
    case TweenCurve::EaseIn:
      return t * t;
    case TweenCurve::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case TweenCurve::EaseInOut:
      return t * t * (3 - 2 * t);
    case TweenCurve::Custom:
      break;
  }
  return evaluateCustomCurve(keys, t);
}

// Scene syntax: "Linear", "EaseIn", "EaseOut", "EaseInOut", "Custom", or the integer value.
template <>
struct FieldCodec<TweenCurve> {
  static constexpr const char* name = "tween curve";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext&);
  static void apply(TweenCurve& v, const nlohmann::json& j, FieldContext&);
  static std::string toText(const TweenCurve& v);
};

// Scene syntax: "Once", "Loop", "PingPong", or the integer value.
template <>
struct FieldCodec<TweenStyle> {
  static constexpr const char* name = "tween style";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext&);
  static void apply(TweenStyle& v, const nlohmann::json& j, FieldContext&);
  static std::string toText(const TweenStyle& v);
};

// Scene syntax: [t, value].
template <>
struct FieldCodec<CurveKey> {
  static constexpr const char* name = "curve key";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext&) {
    return validateNumbers(j, 2, 2, "expected [time, value]");
  }
  static void apply(CurveKey& v, const nlohmann::json& j, FieldContext&) {
    v = {j[0].get<float>(), j[1].get<float>()};
  }
  static std::string toText(const CurveKey& v) { return formatFloat(v.time) + ":" + formatFloat(v.value); }
};

}  // namespace engine
