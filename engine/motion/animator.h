#pragma once
// A small state machine of clips with named bools and triggers.
//
// Each clip has a name, a duration, loop, optional sprite frames (spread evenly over the
// duration, shown on the object's image or sprite renderer), optional position and scale
// keyframes (local, linear between keys), animation events and transitions. The first clip is
// where the animator starts, and where it starts again each time it is re-enabled or its object
// shown again (triggers are cleared then; bools are kept).
//
// An animation event calls a method by name, at its time in the clip, on the first behaviour of
// the animator's object that has it (through the reflection table; an error is logged when none
// has it). Transitions are checked in list order, the animator's anyState transitions first;
// each names its conditions (all must hold) and the clip to go to:
//   {"trigger": "press", "to": "Pressed"}       a trigger that is set (the transition uses it up)
//   {"bool": "Close", "value": true, "to": "X"}  a bool with that value ("value" defaults to true)
//   {"atEnd": true, "to": "Idle"}                the clip has played to its end (a loop: a cycle)
// Scene syntax of a clip (unknown keys are errors):
//   {"name": "Idle", "duration": 1, "loop": true, "sprites": ["a", "b"],
//    "position": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [0, 40]}], "scale": [...],
//    "events": [{"time": 0.5, "method": "patientLeg"}, {"time": 1, "method": "Step", "arg": 2}],
//    "transitions": [{"trigger": "press", "to": "Pressed"}]}
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_codec.h"
#include "engine/draw/sprite_name.h"

namespace engine {

struct AnimatorKey {
  float time = 0;
  Vec3 value;
};

struct AnimationEvent {
  float time = 0;
  std::string method;
  CallArg arg;  // None, Int, Float or Text
};

struct AnimatorTransition {
  std::string trigger;   // empty: no trigger condition
  std::string boolName;  // empty: no bool condition
  bool boolValue = true;
  bool atEnd = false;
  std::string to;
};

struct AnimatorClip {
  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<SpriteName> sprites;
  std::vector<AnimatorKey> position;
  std::vector<AnimatorKey> scale;
  std::vector<AnimationEvent> events;
  std::vector<AnimatorTransition> transitions;
};

class Animator : public Behaviour {
 public:
  std::vector<AnimatorClip> clips;
  std::vector<AnimatorTransition> anyState;
  float speed = 1;
  bool ignoreTimeScale = false;

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  [[nodiscard]] bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  [[nodiscard]] bool isTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
  // Jumps to the named clip at its start (an error is logged when there is none).
  void Play(const std::string& clipName);

  // Scene-callable forms of SetBool.
  void SetBoolTrue(const std::string& name) { SetBool(name, true); }
  void SetBoolFalse(const std::string& name) { SetBool(name, false); }

  [[nodiscard]] const AnimatorClip* currentClip() const;
  [[nodiscard]] double clipTime() const { return time_; }
  // Advances by dt seconds (what the update step does with the frame's time).
  void advance(double dt);

  void onEnable() override;
  void onDisable() override { wasDisabled_ = true; }
  void update() override;

 private:
  [[nodiscard]] int findClip(const std::string& name) const;
  void enter(int index);
  bool tryTransitions(bool atEnd);
  // Raises the events in (from, to], or [from, to] with includeFrom; false when the animator stopped.
  bool fireEvents(double from, double to, bool includeFrom);
  void applyPose();

  std::map<std::string, bool> bools_;
  std::set<std::string> triggers_;
  int state_ = 0;
  double time_ = 0;
  uint64_t generation_ = 0;  // counts clip entries, so an event that changes the clip stops the rest
  bool wasDisabled_ = false;
  bool fresh_ = true;  // no time has passed in the current clip yet
};

template <>
struct FieldCodec<AnimatorTransition> {
  static constexpr const char* name = "animator transition";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext& ctx);
  static void apply(AnimatorTransition& v, const nlohmann::json& j, FieldContext& ctx);
  static std::string toText(const AnimatorTransition& v);
};

template <>
struct FieldCodec<AnimatorClip> {
  static constexpr const char* name = "animator clip";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext& ctx);
  static void apply(AnimatorClip& v, const nlohmann::json& j, FieldContext& ctx);
  static std::string toText(const AnimatorClip& v);
};

// A clip list also checks that names are unique and that transitions lead to listed clips.
template <>
struct FieldCodec<std::vector<AnimatorClip>> {
  static constexpr const char* name = "animator clips";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext& ctx);
  static void apply(std::vector<AnimatorClip>& v, const nlohmann::json& j, FieldContext& ctx);
  static std::string toText(const std::vector<AnimatorClip>& v);
};

}  // namespace engine
