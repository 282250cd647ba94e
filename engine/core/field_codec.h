#pragma once
// How a field type reads from a scene file, prints for checks, and follows copies.
// Add a specialization of FieldCodec<T> next to a type to make it scene-settable.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"

namespace engine {

// Left undefined so that using a type without a codec fails to compile. The second parameter is
// the slot through which the enum codec applies enable_if.
template <class T, class = void>
struct FieldCodec;

std::string formatFloat(double v);
// "none", or the path of an object (or of a component's object).
std::string describeObject(const Object* object);

template <class C, class = void>
struct HasRemap : std::false_type {};
// Picked when &C::remap is well formed. Keep remap a single non-template function: the address of
// an overloaded one is ambiguous here, and the trait would silently be false.
template <class C>
struct HasRemap<C, std::void_t<decltype(&C::remap)>> : std::true_type {};
template <class C, class = void>
struct HasLabel : std::false_type {};
template <class C>
struct HasLabel<C, std::void_t<decltype(&C::label)>> : std::true_type {};

template <>
struct FieldCodec<bool> {
  static constexpr const char* name = "bool";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext&) {
    if (j.is_boolean()) return std::nullopt;
    return "expected true or false";
  }
  static void apply(bool& v, const nlohmann::json& j, FieldContext&) { v = j.get<bool>(); }
  static std::string toText(const bool& v) { return v ? "true" : "false"; }
};

template <>
struct FieldCodec<int> {
  static constexpr const char* name = "int";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext&) {
    if (j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX)
      return std::nullopt;
    return "expected a 32-bit integer";
  }
  static void apply(int& v, const nlohmann::json& j, FieldContext&) { v = j.get<int>(); }
  static std::string toText(const int& v) { return std::to_string(v); }
};

template <>
struct FieldCodec<float> {
  static constexpr const char* name = "float";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext&) {
    // Integers count as numbers, so 2 is accepted and loads as 2.0.
    if (j.is_number()) return std::nullopt;
    return "expected a number";
  }
  static void apply(float& v, const nlohmann::json& j, FieldContext&) { v = j.get<float>(); }
  static std::string toText(const float& v) { return formatFloat(v); }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* name = "text";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext&) {
    if (j.is_string()) return std::nullopt;
    return "expected a string";
  }
  static void apply(std::string& v, const nlohmann::json& j, FieldContext&) { v = j.get<std::string>(); }
  static std::string toText(const std::string& v) { return v; }
};

std::optional<std::string> validateNumbers(const nlohmann::json& j, size_t minCount, size_t maxCount,
                                           const char* what);

template <>
struct FieldCodec<Vec2> {
  static constexpr const char* name = "vec2";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext&) {
    return validateNumbers(j, 2, 2, "expected [x, y]");
  }
  static void apply(Vec2& v, const nlohmann::json& j, FieldContext&) {
    v = {j[0].get<float>(), j[1].get<float>()};
  }
  static std::string toText(const Vec2& v) { return formatFloat(v.x) + "," + formatFloat(v.y); }
};

template <>
struct FieldCodec<Vec3> {
  static constexpr const char* name = "vec3";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext&) {
    return validateNumbers(j, 2, 3, "expected [x, y] or [x, y, z]");
  }
  static void apply(Vec3& v, const nlohmann::json& j, FieldContext&) {
    // [3, 4] becomes (3, 4, 0): a missing z is set to zero and doesn't keep the field's earlier
    // value.
    v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.f};
  }
  static std::string toText(const Vec3& v) {
    return formatFloat(v.x) + "," + formatFloat(v.y) + "," + formatFloat(v.z);
  }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static constexpr const char* name = "colour";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext&);
  static void apply(Color& v, const nlohmann::json& j, FieldContext&);
  static std::string toText(const Color& v);
};

// Enumerations are written as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  // Selected for any enum through the second template parameter; a full specialization written for
  // one enum takes precedence.
  static constexpr const char* name = "enum";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext&) {
    if (j.is_number_integer()) return std::nullopt;
    return "expected an integer enumeration value";
  }
  static void apply(E& v, const nlohmann::json& j, FieldContext&) { v = static_cast<E>(j.get<int>()); }
  static std::string toText(const E& v) { return std::to_string(static_cast<int>(v)); }
};

std::optional<std::string> validateObjectPath(const nlohmann::json& j, const FieldContext& ctx,
                                              const std::string& componentType);
std::shared_ptr<Object> resolveReference(FieldContext& ctx, const std::string& path,
                                         const std::string& componentType);

// The reflected type name of a behaviour type; empty for plain objects.
template <class T>
std::string componentTypeName() {
  // Tests at compile time whether T::reflect() can be called. The branch not taken is discarded,
  // so types without it still compile.
  if constexpr (requires { T::reflect(); }) {
    return T::reflect().name;
  } else {
    return {};
  }
}

// References: a path from the scene root, or null. A reference to a component names the
// object; the component is the first of that type on it.
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* name = "reference";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext& ctx) {
    return validateObjectPath(j, ctx, componentTypeName<T>());
  }
  static void apply(Ref<T>& v, const nlohmann::json& j, FieldContext& ctx) {
    // Null clears the reference and has to be handled first, since get<std::string> throws on a
    // JSON null.
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    // The cast yields null if the resolved object isn't a T, which leaves the reference empty.
    v = std::dynamic_pointer_cast<T>(resolveReference(ctx, j.get<std::string>(), componentTypeName<T>()));
  }
  static std::string toText(const Ref<T>& v) { return describeObject(v.get()); }
  static void remap(Ref<T>& v, const RemapTable& table) {
    if (auto* p = v.get()) {
      auto it = table.find(static_cast<const Object*>(p));
      // The table is searched by the address of the Object base. A miss means the referenced
      // object wasn't copied along, so the reference keeps pointing at it.
      if (it != table.end()) v = std::dynamic_pointer_cast<T>(it->second);
    }
  }
  static void label(Ref<T>& v, const char* owner, const char* field) { v.setLabel(owner, field); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* name = "list";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext& ctx) {
    if (!j.is_array()) return std::string("expected a list");
    for (size_t i = 0; i < j.size(); ++i) {
      // Nested lists chain the prefixes: a string at the start of the third row in a list of float
      // lists gives "item 2: item 0: expected a number".
      if (auto err = FieldCodec<T>::validate(j[i], ctx)) return "item " + std::to_string(i) + ": " + *err;
    }
    return std::nullopt;
  }
  static void apply(std::vector<T>& v, const nlohmann::json& j, FieldContext& ctx) {
    // Starts each element from a fresh T, so nothing carries over from the old contents, even when
    // the new list is shorter.
    v.assign(j.size(), T{});
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::apply(v[i], j[i], ctx);
  }
  static std::string toText(const std::vector<T>& v) {
    std::string out = "[";
    // The comma goes before each item but the first: 1 and 2 print as [1,2], an empty list as [].
    for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + FieldCodec<T>::toText(v[i]);
    return out + "]";
  }
  static void remap(std::vector<T>& v, const RemapTable& table) {
    // Element codecs such as float have no remap, and calling it on them wouldn't compile; for
    // those the function does nothing.
    if constexpr (HasRemap<FieldCodec<T>>::value) {
      for (auto& e : v) FieldCodec<T>::remap(e, table);
    }
  }
  static void label(std::vector<T>& v, const char* owner, const char* field) {
    // The elements share one owner and field, so a label doesn't tell their index.
    if constexpr (HasLabel<FieldCodec<T>>::value) {
      for (auto& e : v) FieldCodec<T>::label(e, owner, field);
    }
  }
};

}  // namespace engine
