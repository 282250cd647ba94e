#pragma once
// Builds a behaviour class's reflection table (see reflection.h).
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/event_list.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace engine {

// True when T takes the step from Behaviour unchanged: &T::step then names Behaviour's member.
// A declaration anywhere between Behaviour and T, or one that cannot be named from here
// (private, overloaded), counts as an override: walking a behaviour needlessly is only slower.
template <class T>
constexpr bool inheritsUpdate = requires {
  requires std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
};
template <class T>
constexpr bool inheritsFixedUpdate = requires {
  requires std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>;
};
template <class T>
constexpr bool inheritsLateUpdate = requires {
  requires std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>;
};

// A set bit marks a step that T does not simply inherit. A class that overrides only update()
// yields 0 | kUpdateStep | 0, and one that overrides nothing yields 0.
template <class T>
constexpr unsigned char declaredSteps() {
  return (inheritsFixedUpdate<T> ? 0 : kFixedUpdateStep) | (inheritsUpdate<T> ? 0 : kUpdateStep) |
         (inheritsLateUpdate<T> ? 0 : kLateUpdateStep);
}

// A step of T called by its qualified name, so with no look-up of the class table: right only for
// objects of exactly class T. A step T cannot name from here is called through the table.
template <class T>
TypeInfo::StepCall fixedUpdateCall() {
  if constexpr (requires(T & t) { t.T::fixedUpdate(); })
    return [](Behaviour& b) { static_cast<T&>(b).T::fixedUpdate(); };
  return [](Behaviour& b) { b.fixedUpdate(); };
}
template <class T>
TypeInfo::StepCall updateCall() {
  if constexpr (requires(T & t) { t.T::update(); })
    return [](Behaviour& b) { static_cast<T&>(b).T::update(); };
  return [](Behaviour& b) { b.update(); };
}
template <class T>
TypeInfo::StepCall lateUpdateCall() {
  if constexpr (requires(T & t) { t.T::lateUpdate(); })
    return [](Behaviour& b) { static_cast<T&>(b).T::lateUpdate(); };
  return [](Behaviour& b) { b.lateUpdate(); };
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(std::string name, const TypeInfo* base = &Behaviour::reflect()) {
    info_.name = std::move(name);
    info_.base = base;
    info_.cppType = &typeid(T);
    info_.steps = declaredSteps<T>();
    if constexpr (!std::is_abstract_v<T>) {
      if (info_.steps & kFixedUpdateStep) info_.fixedUpdateCall = fixedUpdateCall<T>();
      if (info_.steps & kUpdateStep) info_.updateCall = updateCall<T>();
      if (info_.steps & kLateUpdateStep) info_.lateUpdateCall = lateUpdateCall<T>();
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info_.create = [] { return std::static_pointer_cast<Behaviour>(std::make_shared<T>()); };
    }
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
      info_.clone = [](const Behaviour& b) {
        return std::static_pointer_cast<Behaviour>(std::make_shared<T>(static_cast<const T&>(b)));
      };
    }
  }

  template <class F, class Owner>
  TypeBuilder& field(std::string name, F Owner::*member) {
    using Codec = FieldCodec<F>;
    FieldInfo f;
    f.name = name;
    f.typeName = Codec::name;
    f.validate = [](const nlohmann::json& j, const FieldContext& ctx) { return Codec::validate(j, ctx); };
    f.apply = [member, typeName = info_.name, fieldName = name](Behaviour& b, const nlohmann::json& j,
                                                                FieldContext& ctx) {
      auto& self = static_cast<T&>(b);
      Codec::apply(self.*member, j, ctx);
      if constexpr (HasLabel<Codec>::value)
        Codec::label(self.*member, labelText(typeName), labelText(fieldName));
    };
    f.toText = [member](const Behaviour& b) { return Codec::toText(static_cast<const T&>(b).*member); };
    if constexpr (HasRemap<Codec>::value) {
      f.remap = [member](Behaviour& b, const RemapTable& t) { Codec::remap(static_cast<T&>(b).*member, t); };
    }
    if constexpr (HasLabel<Codec>::value) {
      f.label = [member, fieldName = name](Behaviour& b, const char* owner) {
        Codec::label(static_cast<T&>(b).*member, owner, labelText(fieldName));
      };
    }
    if constexpr (std::is_same_v<F, EventList>) {
      f.eventList = [member](const Behaviour& b) { return &(static_cast<const T&>(b).*member); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class Owner>
  TypeBuilder& method(std::string name, void (Owner::*fn)()) {
    return add(std::move(name), ArgKind::None,
               [fn](Behaviour& b, const CallArg&) { (static_cast<T&>(b).*fn)(); });
  }
  template <class Owner>
  TypeBuilder& method(std::string name, void (Owner::*fn)(int)) {
    return add(std::move(name), ArgKind::Int,
               [fn](Behaviour& b, const CallArg& a) { (static_cast<T&>(b).*fn)(a.intValue); });
  }
  template <class Owner>
  TypeBuilder& method(std::string name, void (Owner::*fn)(float)) {
    return add(std::move(name), ArgKind::Float,
               [fn](Behaviour& b, const CallArg& a) { (static_cast<T&>(b).*fn)(a.floatValue); });
  }
  template <class Owner>
  TypeBuilder& method(std::string name, void (Owner::*fn)(std::string)) {
    return add(std::move(name), ArgKind::Text,
               [fn](Behaviour& b, const CallArg& a) { (static_cast<T&>(b).*fn)(a.text); });
  }
  template <class Owner>
  TypeBuilder& method(std::string name, void (Owner::*fn)(const std::string&)) {
    return add(std::move(name), ArgKind::Text,
               [fn](Behaviour& b, const CallArg& a) { (static_cast<T&>(b).*fn)(a.text); });
  }
  template <class Owner>
  TypeBuilder& method(std::string name, void (Owner::*fn)(GameObject*)) {
    return add(std::move(name), ArgKind::Object,
               [fn](Behaviour& b, const CallArg& a) { (static_cast<T&>(b).*fn)(a.object); });
  }

  // Moves the table out, so this must be the last call on the builder.
  [[nodiscard]] TypeInfo build() { return std::move(info_); }

 private:
  TypeBuilder& add(std::string name, ArgKind kind, std::function<void(Behaviour&, const CallArg&)> call) {
    info_.methods.push_back({std::move(name), kind, std::move(call)});
    return *this;
  }
  // Labels live as long as the process (type tables are never freed).
  static const char* labelText(const std::string& s);
  TypeInfo info_;
};

const char* internLabel(const std::string& s);

template <class T>
const char* TypeBuilder<T>::labelText(const std::string& s) {
  return internLabel(s);
}

}  // namespace engine
