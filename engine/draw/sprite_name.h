#pragma once
// A sprite named in the sprite catalogue. Scene files write it as a string ("" for none);
// loading checks that the catalogue has the name.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/field_codec.h"

namespace engine {

struct SpriteName {
  std::string value;

  SpriteName() = default;
  SpriteName(std::string name) : value(std::move(name)) {}              // NOLINT: implicit, like a string
  SpriteName(const char* name) : value(name != nullptr ? name : "") {}  // NOLINT

  [[nodiscard]] bool empty() const { return value.empty(); }
  [[nodiscard]] const std::string& str() const { return value; }
  operator const std::string&() const { return value; }  // NOLINT

  friend bool operator==(const SpriteName& a, const SpriteName& b) = default;
  friend bool operator==(const SpriteName& a, const std::string& b) { return a.value == b; }
  friend bool operator==(const SpriteName& a, const char* b) { return b != nullptr && a.value == b; }
};

template <>
struct FieldCodec<SpriteName> {
  static constexpr const char* name = "sprite";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext& ctx) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) return std::string("expected a sprite name");
    const auto s = j.get<std::string>();
    if (!s.empty() && !ctx.spriteExists(s)) return "unknown sprite \"" + s + "\"";
    return std::nullopt;
  }
  static void apply(SpriteName& v, const nlohmann::json& j, FieldContext&) {
    v.value = j.is_string() ? j.get<std::string>() : std::string();
  }
  static std::string toText(const SpriteName& v) { return v.value; }
};

}  // namespace engine
