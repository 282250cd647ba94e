#pragma once
// Each behaviour class lists the fields scenes may set and the methods that scenes,
// delayed calls and event lists may call by name, in one small table:
//
//   const TypeInfo& Door::reflect() {
//     static const TypeInfo info = TypeBuilder<Door>("Door")
//         .field("speed", &Door::speed).method("Open", &Door::Open).build();
//     return info;
//   }
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Behaviour;
class Object;
class EventList;
class GameObject;
class Engine;

// What a method's one argument may be.
enum class ArgKind { None, Int, Float, Text, Object };

struct CallArg {
  ArgKind kind = ArgKind::None;
  int intValue = 0;
  float floatValue = 0;
  std::string text;
  GameObject* object = nullptr;
  [[nodiscard]] std::string describe() const;
};

// Services a scene loader gives field codecs: resolving object paths and checking names.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // At apply time: the object at a path (relative to the scene root), or null.
  virtual std::shared_ptr<GameObject> resolveObject(const std::string& path) = 0;
  // At validation time (nothing exists yet).
  [[nodiscard]] virtual bool objectExists(const std::string& path) const = 0;
  [[nodiscard]] virtual bool spriteExists(const std::string& name) const = 0;
  [[nodiscard]] virtual bool clipExists(const std::string& name) const = 0;
  [[nodiscard]] virtual const class TypeRegistry& registry() const = 0;
  // Components' types on the object at path (validation); empty when unknown.
  [[nodiscard]] virtual std::vector<std::string> componentTypesAt(const std::string& path) const = 0;
};

// Maps objects of a copied subtree to their copies.
using RemapTable = std::map<const Object*, std::shared_ptr<Object>>;

struct FieldInfo {
  std::string name;
  std::string typeName;
  // Checks a JSON value; returns "expected ..." on a mismatch.
  std::function<std::optional<std::string>(const nlohmann::json&, const FieldContext&)> validate;
  std::function<void(Behaviour&, const nlohmann::json&, FieldContext&)> apply;
  std::function<std::string(const Behaviour&)> toText;
  std::function<void(Behaviour&, const RemapTable&)> remap;     // may be empty
  std::function<void(Behaviour&, const char*)> label;           // may be empty
  std::function<const EventList*(const Behaviour&)> eventList;  // set for event-list fields
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Behaviour&, const CallArg&)> call;
};

// The every-frame steps a behaviour class overrides; the engine walks a behaviour only for those.
enum StepMask : unsigned char {
  kFixedUpdateStep = 1,
  kUpdateStep = 2,
  kLateUpdateStep = 4,
  kAllSteps = kFixedUpdateStep | kUpdateStep | kLateUpdateStep,
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  // The class the table was built for and the steps it overrides. The mask is trusted only for
  // objects of exactly that class; any other object (a subclass reusing this table) gets every step.
  const std::type_info* cppType = nullptr;
  unsigned char steps = kAllSteps;
  // Each step called straight, without looking up the class table (for objects of exactly that
  // class, like the mask); null for a step the class does not override.
  using StepCall = void (*)(Behaviour&);
  StepCall fixedUpdateCall = nullptr;
  StepCall updateCall = nullptr;
  StepCall lateUpdateCall = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::function<std::shared_ptr<Behaviour>()> create;                 // empty: not creatable
  std::function<std::shared_ptr<Behaviour>(const Behaviour&)> clone;  // copy constructor

  [[nodiscard]] const FieldInfo* findField(const std::string& field) const;
  [[nodiscard]] const MethodInfo* findMethod(const std::string& method) const;
  [[nodiscard]] bool isA(const std::string& typeName) const;
  // Fields of this type and its bases, base first.
  void forEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

class TypeRegistry {
 public:
  void add(const TypeInfo& info) { types_[info.name] = &info; }
  [[nodiscard]] const TypeInfo* find(const std::string& name) const;
  [[nodiscard]] std::vector<std::string> names() const;

 private:
  std::map<std::string, const TypeInfo*> types_;
};

}  // namespace engine
