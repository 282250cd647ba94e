#include "engine/motion/tween_curves.h"

#include <algorithm>
#include <array>

namespace engine {

// Keys must be in ascending time order, since the first key at or after t ends the segment. With
// keys (0, 0), (0.5, 1) and (1, 0), t = 0.75 lies halfway along the last segment and gives 0.5.
// Two keys at one time make a jump: the earlier value holds at that time, the later one just after
// it.
float evaluateCustomCurve(const std::vector<CurveKey>& keys, float t) {
  if (keys.empty()) return t;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const CurveKey& a = keys[i - 1];
    const CurveKey& b = keys[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      return span <= 0 ? b.value : lerp(a.value, b.value, (t - a.time) / span);
    }
  }
  return keys.back().value;
}

namespace {

// Returns nullopt for an accepted value, otherwise a message that lists the names.
template <size_t N>
std::optional<std::string> validateNamed(const nlohmann::json& j, const std::array<const char*, N>& names) {
  if (j.is_number_integer()) {
    const auto v = j.get<int64_t>();
    if (v >= 0 && v < int64_t(N)) return std::nullopt;
  }
  if (j.is_string()) {
    for (const char* n : names) {
      if (j.get<std::string>() == n) return std::nullopt;
    }
  }
  std::string out = "expected one of";
  for (size_t i = 0; i < N; ++i) out += std::string(i ? ", \"" : " \"") + names[i] + "\"";
  return out;
}

template <size_t N>
int applyNamed(const nlohmann::json& j, const std::array<const char*, N>& names) {
  if (j.is_number_integer()) return j.get<int>();
  for (size_t i = 0; i < N; ++i) {
    if (j.get<std::string>() == names[i]) return int(i);
  }
  return 0;
}

// Positions must match the enum values, because apply casts an index to the enum and toText
// indexes with the enum.
constexpr std::array<const char*, 5> kCurveNames{"Linear", "EaseIn", "EaseOut", "EaseInOut", "Custom"};
constexpr std::array<const char*, 3> kStyleNames{"Once", "Loop", "PingPong"};

}  // namespace

std::optional<std::string> FieldCodec<TweenCurve>::validate(const nlohmann::json& j, const FieldContext&) {
  return validateNamed(j, kCurveNames);
}
void FieldCodec<TweenCurve>::apply(TweenCurve& v, const nlohmann::json& j, FieldContext&) {
  v = static_cast<TweenCurve>(applyNamed(j, kCurveNames));
}
std::string FieldCodec<TweenCurve>::toText(const TweenCurve& v) {
  return kCurveNames[size_t(v)];
}

std::optional<std::string> FieldCodec<TweenStyle>::validate(const nlohmann::json& j, const FieldContext&) {
  return validateNamed(j, kStyleNames);
}
void FieldCodec<TweenStyle>::apply(TweenStyle& v, const nlohmann::json& j, FieldContext&) {
  v = static_cast<TweenStyle>(applyNamed(j, kStyleNames));
}
std::string FieldCodec<TweenStyle>::toText(const TweenStyle& v) {
  return kStyleNames[size_t(v)];
}

}  // namespace engine
