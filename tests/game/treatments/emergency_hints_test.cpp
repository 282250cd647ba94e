// Every move of the emergency scripts follows the screen: before each tap, drag or hold of the
// first aid, the oxygen mask and the X-ray, a shown hint names that move (its subject, and its
// target when the move goes to an object) and a finger can reach its subject; every shown hint is
// complete and points at shown objects, and every shown guide hand's fingertip is on what that move
// uses (the tool, or where it goes). Played on each patient, whose wounds lie where they were hurt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/draw/ui_image.h"
#include "game/foundation/hint.h"
#include "game/foundation/tool_controller.h"
#include "game/game_app.h"
#include "game/object_lookup.h"

namespace {

sim::Script loadScript(const std::string& name) {
  return sim::loadScript(std::string(POCKET_TESTS_DIR "/e2e/") + name);
}

game::GameOptions options() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  return o;
}

// The shown hint for this move, or an explanation of what was shown instead.
// briefRest: the line holds the finger only a few frames before lifting (a drag that rests on
// its target, not a hold).
std::string checkMove(engine::Engine& e, const sim::ScriptLine& line, bool briefRest) {
  const auto& w = line.words;
  std::string error;
  engine::GameObject* subject = game::findObject(e, w[1], error);
  if (subject == nullptr) return error;
  engine::GameObject* target = nullptr;
  if (w[0] == "drag" && w[2] == "to") {
    target = game::findObject(e, w[3], error);
    if (target == nullptr) return error;
  }
  const bool hold = w.size() == 5 && w[4] == "hold" && !briefRest;
  std::string shown;
  for (const game::Hint* h : game::Hint::showing(e)) {
    if (!h->problem().empty()) return h->gameObject().path() + ": " + h->problem();
    if (!h->subject->activeInHierarchy()) return h->gameObject().path() + ": its subject is hidden";
    if (auto* t = h->target.get(); t != nullptr && !t->activeInHierarchy()) {
      // A thorn already picked still has its guide hand until the tray; the tray hint leads.
      if (t->tag != "Thron") return h->gameObject().path() + ": its target is hidden";
      continue;
    }
    shown += " " + h->gameObject().path();
    if (h->subject.get() != subject) continue;
    if (!h->reachable()) return h->gameObject().path() + ": a finger cannot reach its subject";
    if (w[0] == "tap" && h->action == "tap") return "";
    if (w[0] != "drag") continue;
    if (hold != (h->action == "hold")) continue;
    if (target == nullptr || h->target.get() == target) return "";
  }
  return "no shown hint for this move; shown:" + shown;
}

// A box in world units.
struct Box {
  float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
  void add(engine::Vec2 p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  [[nodiscard]] bool holds(engine::Vec2 p, float margin) const {
    return p.x >= left - margin && p.x <= right + margin && p.y >= bottom - margin && p.y <= top + margin;
  }
};

// What the player sees of an object, moved by `shift`: its image's box, or (the mouth) its collider's.
std::optional<Box> seen(const engine::GameObject& o, engine::Vec2 shift = {}) {
  Box b;
  if (const auto* img = o.getComponent<engine::Image>()) {
    const engine::Vec2 h{img->size.x / 2, img->size.y / 2};
    for (const engine::Vec2 c : {engine::Vec2{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}) {
      const engine::Vec2 p = o.transformPoint(c);
      b.add({p.x + shift.x, p.y + shift.y});
    }
    return b;
  }
  if (const auto* box = o.getComponent<engine::Collider2D>()) {
    for (const engine::Vec2 c : box->worldCorners()) b.add({c.x + shift.x, c.y + shift.y});
    return b;
  }
  return std::nullopt;
}

// A tool springing back after a stroke is aimed at where it comes to rest.
engine::Vec2 toRest(const engine::GameObject& o) {
  const auto* spring = o.getComponent<game::ToolController>();
  if (spring == nullptr || o.parent() == nullptr) return {};
  const engine::Vec2 rest = o.parent()->transformPoint(spring->startPos.xy()), now = o.position().xy();
  return {rest.x - now.x, rest.y - now.y};
}

// The guide hand's fingertip: near the top of its picture, a little left of its middle.
engine::Vec2 fingertip(const engine::GameObject& hand, const engine::Image& img) {
  return hand.transformPoint({img.size.x * -0.085f, img.size.y * 0.49f});
}

// Every guide hand shown in the emergency points at this move's tool or where the tool goes: the
// move's subject, its target, or the target of the hand's own hint for that subject.
std::string checkHands(engine::Engine& e, const sim::ScriptLine& line) {
  const auto& w = line.words;
  std::string error;
  const engine::GameObject* subject = game::findObject(e, w[1], error);
  const engine::GameObject* target =
      w[0] == "drag" && w[2] == "to" ? game::findObject(e, w[3], error) : nullptr;
  const engine::GameObject* stage = game::findObject(e, "Canvas/emergency", error);
  if (subject == nullptr || stage == nullptr) return error;
  for (const auto* img : stage->getComponentsInChildren<engine::Image>()) {
    if (!img->isActiveAndEnabled() || !(img->sprite == "guide_hand")) continue;
    const engine::GameObject& hand = img->gameObject();
    std::vector<const engine::GameObject*> aims{subject, target};
    if (const auto* h = hand.getComponent<game::Hint>()) {
      if (!h->reachable()) continue;  // under a panel's veil, with what it names
      if (h->subject.get() == subject) aims.push_back(h->target.get());
    }
    const engine::Vec2 tip = fingertip(hand, *img);
    bool on = false;
    for (const auto* aim : aims) {
      if (aim == nullptr) continue;
      for (const engine::Vec2 shift : {engine::Vec2{}, toRest(*aim)}) {
        if (auto box = seen(*aim, shift); box && box->holds(tip, 12)) on = true;
      }
    }
    if (!on) {
      char at[48];
      std::snprintf(at, sizeof at, "(%.0f, %.0f)", tip.x, tip.y);
      return hand.path() + " points at " + at + ", not at " + subject->path() +
             (target != nullptr ? " or " + target->path() : std::string());
    }
  }
  return "";
}

void followTheScreen(const std::string& file) {
  game::GameApp app{options()};
  ASSERT_TRUE(app.boot());
  sim::Driver driver{app, {}};
  const sim::Script script = loadScript(file);
  ASSERT_TRUE(script.error.empty()) << script.error;
  bool inEmergency = false;
  int checked = 0;
  for (size_t i = 0; i < script.lines.size(); ++i) {
    const auto& line = script.lines[i];
    const auto& w = line.words;
    if (w[0] == "ads" && app.ads() == nullptr) continue;  // no ad settings in this run: no SDK
    inEmergency = inEmergency || (w.size() > 1 && w[1].rfind("Canvas/emergency/", 0) == 0);
    const bool optional = w.size() > 1 && w[1].find("BoosterButton") != std::string::npos;
    if (inEmergency && !optional && (w[0] == "tap" || w[0] == "drag")) {
      const auto* next = i + 1 < script.lines.size() ? &script.lines[i + 1].words : nullptr;
      const bool briefRest =
          next != nullptr && next->size() == 2 && (*next)[0] == "frames" && std::stoi((*next)[1]) <= 5;
      const std::string problem = checkMove(app.engine(), line, briefRest);
      EXPECT_EQ(problem, "") << file << " " << line.place() << ": " << line.text;
      EXPECT_EQ(checkHands(app.engine(), line), "") << file << " " << line.place() << ": " << line.text;
      ++checked;
    }
    ASSERT_TRUE(driver.runLine(line)) << file << ": " << driver.failure();
  }
  EXPECT_GT(checked, 40) << "the moves of the emergency were checked";
}

TEST(EmergencyHints, EveryMoveOfAMalePatientIsShownFirst) {
  followTheScreen("emergency_head.play");
}

TEST(EmergencyHints, EveryMoveOfAFemalePatientIsShownFirst) {
  followTheScreen("emergency_foot.play");
}

// Patients 1 and 3 share their spots with 0 and 2, in their own places.
TEST(EmergencyHints, EveryMoveOfTheOtherTwoPatientsIsShownFirst) {
  followTheScreen("emergency_nose.play");
  followTheScreen("emergency_hand.play");
}

}  // namespace
