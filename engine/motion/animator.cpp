#include "engine/motion/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween_targets.h"

namespace engine {

const TypeInfo& Animator::reflect() {
  static const TypeInfo info = TypeBuilder<Animator>("Animator")
                                   .field("clips", &Animator::clips)
                                   .field("anyState", &Animator::anyState)
                                   .field("speed", &Animator::speed)
                                   .field("ignoreTimeScale", &Animator::ignoreTimeScale)
                                   .method("SetTrigger", &Animator::SetTrigger)
                                   .method("ResetTrigger", &Animator::ResetTrigger)
                                   .method("SetBoolTrue", &Animator::SetBoolTrue)
                                   .method("SetBoolFalse", &Animator::SetBoolFalse)
                                   .method("Play", &Animator::Play)
                                   .build();
  return info;
}

// A name that was never set counts as false, so a transition waiting for false can pass before
// anyone sets the bool.
bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

// The first clip of that name wins. Scene lists with repeated names are rejected in validation,
// but clips is also open to code.
int Animator::findClip(const std::string& name) const {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) return int(i);
  }
  return -1;
}

// The range check covers both the state before any clip was entered and a clips list that has
// become shorter. The pointer is good only while the list stays as it is.
const AnimatorClip* Animator::currentClip() const {
  return state_ >= 0 && state_ < int(clips.size()) ? &clips[size_t(state_)] : nullptr;
}

// Naming the clip that is already playing starts it again from 0, and an unknown name leaves the
// current clip running.
void Animator::Play(const std::string& clipName) {
  const int i = findClip(clipName);
  if (i < 0) {
    engine().log().error("Animator on " + gameObject().path() + " has no clip '" + clipName + "'");
    return;
  }
  enter(i);
}

// The pose at time 0 is applied at once, but the events at 0 are not raised here: fresh_ leaves
// them to the next advance(). The generation goes up even when the same clip is entered again,
// since that also makes an advance() in progress out of date.
void Animator::enter(int index) {
  state_ = index;
  time_ = 0;
  fresh_ = true;
  ++generation_;
  applyPose();
}

// Coming back from being disabled restarts at the first clip and drops waiting triggers, while the
// bools keep their values. Otherwise nothing is done here, and advance() enters the first clip
// when no state is set.
void Animator::onEnable() {
  if (!wasDisabled_) return;
  wasDisabled_ = false;
  triggers_.clear();
  if (!clips.empty()) enter(0);
}

void Animator::update() {
  const Time& t = engine().time();
  advance(ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
}

// Takes at most one transition per call and tells whether it did. The any-state list is tried
// before the current clip's own, and within a list the first match wins, so the order in the scene
// file is the priority.
bool Animator::tryTransitions(bool atEnd) {
  auto check = [&](const AnimatorTransition& tr, bool fromAny) {
    // A transition with no condition at all would pass on every call, so it is refused. The
    // conditions that are present must all hold together.
    if (tr.trigger.empty() && tr.boolName.empty() && !tr.atEnd) return false;
    if (!tr.trigger.empty() && triggers_.count(tr.trigger) == 0) return false;
    if (!tr.boolName.empty() && GetBool(tr.boolName) != tr.boolValue) return false;
    if (tr.atEnd && !atEnd) return false;
    const int to = findClip(tr.to);
    if (to < 0) {
      engine().log().error("Animator on " + gameObject().path() + ": no clip '" + tr.to + "' to go to");
      return false;
    }
    if (fromAny && to == state_ && tr.trigger.empty()) return false;  // a bool would restart it every frame
    // The trigger is used up only when its transition is really taken; one refused further up
    // leaves it set for another transition or a later frame.
    if (!tr.trigger.empty()) triggers_.erase(tr.trigger);
    enter(to);
    return true;
  };
  for (const auto& tr : anyState) {
    if (check(tr, true)) return true;
  }
  const AnimatorClip* c = currentClip();
  if (c == nullptr) return false;
  const auto transitions = c->transitions;  // entering a clip must not pull the list away
  for (const auto& tr : transitions) {
    if (check(tr, false)) return true;
  }
  return false;
}

// Raises the current clip's events in the window after from up to and including to; includeFrom
// adds from itself. An event at 0.5 thus fires in the step 0.4 to 0.5 and not again in 0.5 to 0.6.
// False means a handler switched the clip or stopped the animator, and the caller must drop its
// own step.
bool Animator::fireEvents(double from, double to, bool includeFrom) {
  const AnimatorClip* c = currentClip();
  if (c == nullptr || c->events.empty()) return true;
  // The due events are copied, so the loop does not walk the clip's own list while handlers run.
  // The stable sort below keeps events of equal time in their listed order.
  std::vector<AnimationEvent> due;
  for (const auto& e : c->events) {
    if ((e.time > from || (includeFrom && e.time >= from)) && e.time <= to) due.push_back(e);
  }
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  const uint64_t generation = generation_;
  for (const auto& e : due) {
    GameObject& o = gameObject();
    Behaviour* target = nullptr;
    // Only the first component with the method gets the event, in component order and whether
    // enabled or not. The animator is itself one of the candidates, so an event can name Play.
    for (const auto& comp : o.components()) {
      if (!comp->isDestroyed() && comp->typeInfo().findMethod(e.method) != nullptr) {
        target = comp.get();
        break;
      }
    }
    if (target == nullptr) {
      engine().log().error("Animation event '" + e.method + "' of clip '" + c->name + "' on " + o.path() +
                           ": no behaviour there has that method");
    } else {
      engine().callMethod(*target, e.method, e.arg);
    }
    // Checked after each event: once a handler has called Play() or disabled this animator, the
    // remaining events belong to a clip that no longer runs.
    if (generation != generation_ || !isActiveAndEnabled()) return false;
  }
  return true;
}

void Animator::advance(double dt) {
  // A step of 0 still goes on, so transitions and the events at time 0 of a new clip work while
  // time stands still.
  if (clips.empty() || dt < 0) return;
  if (state_ < 0 || state_ >= int(clips.size())) enter(0);
  // Transitions come before the time moves, so a trigger set since the last frame acts now and the
  // clip just entered already gets this frame's step.
  tryTransitions(false);
  // Read after the transition above, so that only a switch made by an event handler counts as a
  // change.
  const uint64_t generation = generation_;
  const AnimatorClip& c = clips[size_t(state_)];
  const double duration = c.duration;
  // A negative speed counts as 0: clips hold still but do not run backwards.
  const double step = dt * std::max(0.f, speed);
  const double prev = time_;
  double next = prev + step;
  bool atEnd = false;
  const bool fresh = std::exchange(fresh_, false);  // a clip just entered raises its events at 0 too
  if (!c.loop || duration <= 0) {
    // A clip without looping, or without length, stops at its end. With duration 1, a step of 0.2
    // from 0.9 is cut to 1 and raises the events after 0.9 up to 1. In later frames next equals
    // prev, so no event repeats, but reaches stays true and the end transitions are tried each
    // frame.
    const bool reaches = duration <= 0 || next >= duration;
    if (reaches) next = std::max(0.0, duration);
    if ((next > prev || fresh) && !fireEvents(prev, next, fresh)) return;
    atEnd = reaches;
  } else {
    double from = prev;
    bool includeFrom = fresh;
    int cycles = 0;
    // Each finished cycle raises its own events. With duration 1, a step of 2.3 from 0.9 gives
    // 3.2: first the events after 0.9 up to 1, then two full cycles from 0 to 1, and after the
    // loop those from 0 to 0.2. An event at 0 and one at the duration both fire when the clip
    // wraps.
    while (next >= duration && cycles < 1000) {
      if (!fireEvents(from, duration, includeFrom)) return;
      next -= duration;
      from = 0;
      includeFrom = true;  // the next cycle starts at 0
      atEnd = true;
      ++cycles;
    }
    // Past 1000 cycles in one step the rest are skipped without events, and only the position
    // within the cycle is kept. This bounds the work for a very short clip or a very long frame.
    if (next >= duration) next = std::fmod(next, duration);
    if (!fireEvents(from, next, includeFrom)) return;
  }
  if (generation != generation_) return;
  // The time is stored only after the events have run. The early returns above leave time_ alone,
  // since it may already belong to a clip that a handler entered.
  time_ = next;
  applyPose();
  // Tried after the pose, with the end condition now true. A looping clip gets here in each frame
  // that completes a cycle.
  if (atEnd) tryTransitions(true);
}

namespace {
Vec3 sampleKeys(const std::vector<AnimatorKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      return span <= 0 ? keys[i].value
                       : lerp(keys[i - 1].value, keys[i].value, (t - keys[i - 1].time) / span);
    }
  }
  return keys.back().value;
}
}  // namespace

void Animator::applyPose() {
  const AnimatorClip* c = currentClip();
  if (c == nullptr || !hasGameObject()) return;
  GameObject& o = gameObject();
  if (!c->sprites.empty()) {
    const size_t n = c->sprites.size();
    // The sprites share the duration equally: 4 sprites over 2 seconds at time 1.1 give 2.2, so
    // index 2. At exactly 2 the result would be 4, which the next line brings back to the last
    // sprite. A clip without length shows its last sprite.
    size_t i = c->duration > 0 ? size_t(std::floor(time_ / c->duration * double(n))) : n - 1;
    if (i >= n) i = n - 1;
    writeSprite(o, c->sprites[i]);
  }
  // A channel without keys is not written, so the object keeps the position or scale that the
  // previous clip or other code left there.
  if (!c->position.empty()) o.localPosition = sampleKeys(c->position, float(time_));
  if (!c->scale.empty()) o.localScale = sampleKeys(c->scale, float(time_));
}

// ---------------------------------------------------------------------------------------------
// Scene syntax.

namespace {

// Turns a misspelt key into an error instead of a setting that is silently ignored. The callers
// check first that j is an object.
std::optional<std::string> onlyKeys(const nlohmann::json& j, std::initializer_list<const char*> keys) {
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) return "unknown key \"" + key + "\"";
  }
  return std::nullopt;
}

// Covers what readKeys() takes for granted: an object per key, a numeric time and two or three
// numbers as the value. Key order is not checked, because readKeys() sorts.
std::optional<std::string> validateKeys(const nlohmann::json& j, const char* what) {
  if (!j.is_array()) return std::string(what) + ": expected a list of {\"time\", \"value\"}";
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& k = j[i];
    const std::string at = std::string(what) + " " + std::to_string(i) + ": ";
    if (!k.is_object()) return at + "expected {\"time\", \"value\"}";
    if (auto e = onlyKeys(k, {"time", "value"})) return at + *e;
    if (!k.contains("time") || !k["time"].is_number()) return at + "expected a number \"time\"";
    if (!k.contains("value")) return at + "expected a \"value\"";
    if (auto e = validateNumbers(k["value"], 2, 3, "expected [x, y] or [x, y, z]")) return at + *e;
  }
  return std::nullopt;
}

std::vector<AnimatorKey> readKeys(const nlohmann::json& j) {
  std::vector<AnimatorKey> out;
  for (const auto& k : j) {
    const auto& v = k["value"];
    out.push_back({k["time"].get<float>(),
                   {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.f}});
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  return out;
}

// Each type is tested before the value is read, since get() throws on a mismatch. A time beyond
// the clip's duration is accepted, but playback does not reach it and the event stays silent.
std::optional<std::string> validateEvent(const nlohmann::json& e) {
  if (!e.is_object()) return std::string("expected {\"time\", \"method\"}");
  if (auto err = onlyKeys(e, {"time", "method", "arg"})) return err;
  if (!e.contains("time") || !e["time"].is_number()) return std::string("expected a number \"time\"");
  if (e["time"].get<double>() < 0) return std::string("\"time\" must not be negative");
  if (!e.contains("method") || !e["method"].is_string() || e["method"].get<std::string>().empty()) {
    return std::string("expected a string \"method\"");
  }
  if (e.contains("arg") && !e["arg"].is_number() && !e["arg"].is_string()) {
    return std::string("\"arg\": expected an integer, a number or a string");
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FieldCodec<AnimatorTransition>::validate(const nlohmann::json& j,
                                                                    const FieldContext&) {
  if (!j.is_object()) return std::string("expected {\"to\", and \"trigger\", \"bool\" or \"atEnd\"}");
  if (auto e = onlyKeys(j, {"trigger", "bool", "value", "atEnd", "to"})) return e;
  if (!j.contains("to") || !j["to"].is_string()) return std::string("expected a string \"to\"");
  if (j.contains("trigger") && (!j["trigger"].is_string() || j["trigger"].get<std::string>().empty())) {
    return std::string("\"trigger\": expected a name");
  }
  if (j.contains("bool") && (!j["bool"].is_string() || j["bool"].get<std::string>().empty())) {
    return std::string("\"bool\": expected a name");
  }
  if (j.contains("value") && !j["value"].is_boolean())
    return std::string("\"value\": expected true or false");
  if (j.contains("value") && !j.contains("bool")) return std::string("\"value\" without \"bool\"");
  if (j.contains("atEnd") && !j["atEnd"].is_boolean())
    return std::string("\"atEnd\": expected true or false");
  const bool any =
      j.contains("trigger") || j.contains("bool") || (j.contains("atEnd") && j["atEnd"].get<bool>());
  if (!any) return std::string("a transition needs a \"trigger\", a \"bool\" or \"atEnd\": true");
  return std::nullopt;
}

void FieldCodec<AnimatorTransition>::apply(AnimatorTransition& v, const nlohmann::json& j, FieldContext&) {
  // Starts from the defaults, so keys absent from the JSON do not keep values of an earlier apply.
  v = {};
  v.to = j["to"].get<std::string>();
  if (j.contains("trigger")) v.trigger = j["trigger"].get<std::string>();
  if (j.contains("bool")) v.boolName = j["bool"].get<std::string>();
  if (j.contains("value")) v.boolValue = j["value"].get<bool>();
  if (j.contains("atEnd")) v.atEnd = j["atEnd"].get<bool>();
}

// A transition on trigger hit to clip Hurt reads "trigger hit -> Hurt"; several conditions stand
// side by side before the arrow.
std::string FieldCodec<AnimatorTransition>::toText(const AnimatorTransition& v) {
  std::string out;
  if (!v.trigger.empty()) out += "trigger " + v.trigger + " ";
  if (!v.boolName.empty()) out += "bool " + v.boolName + (v.boolValue ? "=true " : "=false ");
  if (v.atEnd) out += "atEnd ";
  return out + "-> " + v.to;
}

std::optional<std::string> FieldCodec<AnimatorClip>::validate(const nlohmann::json& j,
                                                              const FieldContext& ctx) {
  if (!j.is_object()) return std::string("expected a clip {\"name\", \"duration\", ...}");
  if (auto e = onlyKeys(
          j, {"name", "duration", "loop", "sprites", "position", "scale", "events", "transitions"})) {
    return e;
  }
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
    return std::string("expected a string \"name\"");
  }
  const std::string at = "clip \"" + j["name"].get<std::string>() + "\": ";
  if (j.contains("duration") && (!j["duration"].is_number() || j["duration"].get<double>() < 0)) {
    return at + "\"duration\": expected a number of seconds, not negative";
  }
  if (j.contains("loop") && !j["loop"].is_boolean()) return at + "\"loop\": expected true or false";
  if (j.contains("sprites")) {
    if (auto e = FieldCodec<std::vector<SpriteName>>::validate(j["sprites"], ctx))
      return at + "\"sprites\": " + *e;
  }
  for (const char* k : {"position", "scale"}) {
    if (j.contains(k)) {
      if (auto e = validateKeys(j[k], k)) return at + *e;
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) return at + "\"events\": expected a list";
    for (size_t i = 0; i < j["events"].size(); ++i) {
      if (auto e = validateEvent(j["events"][i])) return at + "event " + std::to_string(i) + ": " + *e;
    }
  }
  if (j.contains("transitions")) {
    if (auto e = FieldCodec<std::vector<AnimatorTransition>>::validate(j["transitions"], ctx)) {
      return at + "\"transitions\": " + *e;
    }
  }
  return std::nullopt;
}

void FieldCodec<AnimatorClip>::apply(AnimatorClip& v, const nlohmann::json& j, FieldContext& ctx) {
  v = {};
  v.name = j["name"].get<std::string>();
  if (j.contains("duration")) v.duration = j["duration"].get<float>();
  if (j.contains("loop")) v.loop = j["loop"].get<bool>();
  if (j.contains("sprites")) FieldCodec<std::vector<SpriteName>>::apply(v.sprites, j["sprites"], ctx);
  if (j.contains("position")) v.position = readKeys(j["position"]);
  if (j.contains("scale")) v.scale = readKeys(j["scale"]);
  if (j.contains("events")) {
    for (const auto& e : j["events"]) {
      AnimationEvent ev;
      ev.time = e["time"].get<float>();
      ev.method = e["method"].get<std::string>();
      if (e.contains("arg")) {
        const auto& a = e["arg"];
        if (a.is_number_integer()) {
          ev.arg.kind = ArgKind::Int;
          ev.arg.intValue = a.get<int>();
          ev.arg.floatValue = a.get<float>();
        } else if (a.is_number()) {
          ev.arg.kind = ArgKind::Float;
          ev.arg.floatValue = a.get<float>();
        } else {
          ev.arg.kind = ArgKind::Text;
          ev.arg.text = a.get<std::string>();
        }
      }
      v.events.push_back(std::move(ev));
    }
  }
  if (j.contains("transitions"))
    FieldCodec<std::vector<AnimatorTransition>>::apply(v.transitions, j["transitions"], ctx);
}

std::string FieldCodec<AnimatorClip>::toText(const AnimatorClip& v) {
  return v.name + "(" + formatFloat(v.duration) + (v.loop ? "s loop, " : "s, ") +
         std::to_string(v.events.size()) + " events, " + std::to_string(v.transitions.size()) +
         " transitions)";
}

std::optional<std::string> FieldCodec<std::vector<AnimatorClip>>::validate(const nlohmann::json& j,
                                                                           const FieldContext& ctx) {
  if (!j.is_array()) return std::string("expected a list of clips");
  std::set<std::string> names;
  for (size_t i = 0; i < j.size(); ++i) {
    if (auto e = FieldCodec<AnimatorClip>::validate(j[i], ctx))
      return "item " + std::to_string(i) + ": " + *e;
    const auto name = j[i]["name"].get<std::string>();
    if (!names.insert(name).second)
      return "item " + std::to_string(i) + ": a second clip named \"" + name + "\"";
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].contains("transitions")) continue;
    for (const auto& t : j[i]["transitions"]) {
      const auto to = t["to"].get<std::string>();
      if (names.count(to) == 0) {
        return "clip \"" + j[i]["name"].get<std::string>() + "\": transition to unknown clip \"" + to + "\"";
      }
    }
  }
  return std::nullopt;
}

void FieldCodec<std::vector<AnimatorClip>>::apply(std::vector<AnimatorClip>& v, const nlohmann::json& j,
                                                  FieldContext& ctx) {
  // The whole list is replaced, so clips from before do not survive a shorter or empty one.
  v.assign(j.size(), AnimatorClip{});
  for (size_t i = 0; i < j.size(); ++i) FieldCodec<AnimatorClip>::apply(v[i], j[i], ctx);
}

std::string FieldCodec<std::vector<AnimatorClip>>::toText(const std::vector<AnimatorClip>& v) {
  std::string out = "[";
  for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + FieldCodec<AnimatorClip>::toText(v[i]);
  return out + "]";
}

}  // namespace engine
