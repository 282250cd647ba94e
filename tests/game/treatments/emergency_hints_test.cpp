// Every move of the emergency scripts follows the screen: before each tap, drag or hold of the
// first aid, the oxygen mask and the X-ray, a shown hint names that move (its subject, and its
// target when the move goes to an object) and a finger can reach its subject; every shown hint is
// complete and points at shown objects. Played on the male and on the female lists.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "game/foundation/hint.h"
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

}  // namespace
