#include "engine/core/reflection.h"

#include <cstdio>
#include <set>

#include "engine/core/behaviour.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace engine {

std::string CallArg::describe() const {
  switch (kind) {
    case ArgKind::None:
      return "";
    case ArgKind::Int:
      return std::to_string(intValue);
    case ArgKind::Float:
      return formatFloat(floatValue);
    case ArgKind::Text:
      return text;
    case ArgKind::Object:
      return object ? object->path() : "none";
  }
  return "";
}

// Searches from this type towards its bases, so a field declared in a derived type hides one of
// the same name further up.
const FieldInfo* TypeInfo::findField(const std::string& field) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const auto& f : t->fields) {
      if (f.name == field) return &f;
    }
  }
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(const std::string& method) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const auto& m : t->methods) {
      if (m.name == method) return &m;
    }
  }
  return nullptr;
}

bool TypeInfo::isA(const std::string& typeName) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    if (t->name == typeName) return true;
  }
  return false;
}

// Recursing before the loop gives the base-first order. Unlike findField it hides nothing: a name
// declared in both base and derived type is visited twice.
void TypeInfo::forEachField(const std::function<void(const FieldInfo&)>& fn) const {
  if (base != nullptr) base->forEachField(fn);
  for (const auto& f : fields) fn(f);
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : types_) out.push_back(name);
  return out;
}

// The root of the chain: base stays null, which ends the lookups above, and create stays empty, so
// a plain Behaviour is not creatable by name.
const TypeInfo& Behaviour::reflect() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Behaviour";
    return t;
  }();
  return info;
}

const char* internLabel(const std::string& s) {
  static std::set<std::string> labels;  // type tables are process-wide and never freed
  // Set nodes do not move when others are inserted, so the returned pointer stays valid, and equal
  // strings share one pointer.
  return labels.insert(s).first->c_str();
}

std::string formatFloat(double v) {
  char buf[32];
  // Six significant digits hide float noise: 0.1f widened to double prints as 0.1.
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string describeObject(const Object* object) {
  if (object == nullptr) return "none";
  if (auto* o = dynamic_cast<const GameObject*>(object)) return o->path();
  if (auto* b = dynamic_cast<const Behaviour*>(object)) {
    return b->hasGameObject() ? b->gameObject().path() : b->typeInfo().name;
  }
  return "object";
}

// Returns the caller's message on a mismatch; an empty optional means the array fits.
std::optional<std::string> validateNumbers(const nlohmann::json& j, size_t minCount, size_t maxCount,
                                           const char* what) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return std::string(what);
  for (const auto& v : j) {
    if (!v.is_number()) return std::string(what);
  }
  return std::nullopt;
}

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool parseHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float parts[4] = {1, 1, 1, 1};
  // Each pass reads one pair of digits after the '#'. "#ff8000" runs three passes, giving 1,
  // 128/255 and 0, and alpha keeps its preset 1; nine characters add a fourth pass for alpha.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    parts[i] = float(hi * 16 + lo) / 255.f;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}
}  // namespace

std::optional<std::string> FieldCodec<Color>::validate(const nlohmann::json& j, const FieldContext&) {
  Color c;
  if (j.is_string() && parseHexColor(j.get<std::string>(), c)) return std::nullopt;
  // The message is empty because only its presence matters here: an optional holding "" still
  // counts as a failure.
  if (!validateNumbers(j, 3, 4, "")) return std::nullopt;
  return "expected [r, g, b], [r, g, b, a] or \"#rrggbb\"";
}

// Indexes the array without checking its size, so validate must have accepted j. A three-number
// array gets alpha 1.
void FieldCodec<Color>::apply(Color& v, const nlohmann::json& j, FieldContext&) {
  if (j.is_string()) {
    parseHexColor(j.get<std::string>(), v);
    return;
  }
  v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.f};
}

std::string FieldCodec<Color>::toText(const Color& v) {
  return formatFloat(v.r) + "," + formatFloat(v.g) + "," + formatFloat(v.b) + "," + formatFloat(v.a);
}

// Works from paths and type names alone, as there are no objects to inspect yet. An empty
// componentType asks for the object itself; otherwise a component of that type or one derived from
// it will do.
std::optional<std::string> validateObjectPath(const nlohmann::json& j, const FieldContext& ctx,
                                              const std::string& componentType) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_string()) return std::string("expected an object path or null");
  const auto path = j.get<std::string>();
  if (!ctx.objectExists(path)) return "no object at path \"" + path + "\"";
  if (componentType.empty()) return std::nullopt;
  for (const auto& t : ctx.componentTypesAt(path)) {
    const TypeInfo* info = ctx.registry().find(t);
    if (info != nullptr && info->isA(componentType)) return std::nullopt;
  }
  return "object \"" + path + "\" has no " + componentType;
}

// The apply-time counterpart of validateObjectPath: gives the object itself, or the first
// component in order that matches, or null when either is absent.
std::shared_ptr<Object> resolveReference(FieldContext& ctx, const std::string& path,
                                         const std::string& componentType) {
  auto object = ctx.resolveObject(path);
  if (!object) return nullptr;
  if (componentType.empty()) return object;
  for (const auto& c : object->components()) {
    if (c->typeInfo().isA(componentType)) return c;
  }
  return nullptr;
}

}  // namespace engine
