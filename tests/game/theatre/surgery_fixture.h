#pragma once
// The operating scenes as the player meets them: the real scene file booted from its name, real
// input through the headless driver, the end-to-end scripts played up to a chosen line; and a
// code-built scene on a bare engine for the pieces whose references a scene leaves unset.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/systems.h"
#include "game/foundation/foundation_statics.h"
#include "game/foundation/hint.h"
#include "game/game_app.h"
#include "game/object_lookup.h"
#include "game/register_types.h"
#include "tests/support/recorder.h"

namespace surgery_test {

// A script of tests/e2e by file name, its calls followed.
inline sim::Script loadScript(const std::string& name) {
  return sim::loadScript(std::string(POCKET_TESTS_DIR "/e2e/") + name);
}

// Stored settings written before the boot (keys the scene reads when it starts).
using StoredInts = std::map<std::string, int32_t>;

struct SurgeryScene {
  game::GameApp app;
  sim::Driver driver;
  bool booted = false;

  explicit SurgeryScene(const std::string& scene, const StoredInts& stored = {})
      : app(options(scene)), driver(app, {}) {
    for (const auto& [key, value] : stored) app.settings().setInt(key, value);
    booted = app.boot();
    driver.frame();
  }
  static game::GameOptions options(const std::string& scene) {
    game::GameOptions o;
    o.settings = std::make_unique<engine::MemorySettingsBackend>();
    o.logToStderr = false;
    o.firstScene = scene;
    return o;
  }
  engine::Engine& e() { return app.engine(); }
  engine::GameObject& at(const std::string& path) {
    engine::GameObject* o = e().findByPath(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool play(const std::string& text) {
    const sim::Script script = sim::parseScript(text);
    return script.error.empty() && driver.run(script);
  }
  // Plays the lines of the script `file` up to (not including) the first line that starts with
  // `stop`; empty: all of it. False when the script does not parse, a line fails (the driver's
  // failure) or no line starts with `stop`; the reason goes to `failure` when given.
  bool playUntil(const std::string& file, const std::string& stop, std::string* failure = nullptr) {
    std::string reason;
    const bool done = playLines(file, stop, reason);
    if (failure != nullptr) *failure = reason;
    return done;
  }

 private:
  bool playLines(const std::string& file, const std::string& stop, std::string& failure) {
    const sim::Script script = loadScript(file);
    if (!script.error.empty()) {
      failure = script.error;
      return false;
    }
    for (const auto& line : script.lines) {
      if (!stop.empty() && line.text.rfind(stop, 0) == 0) return true;
      if (!driver.runLine(line)) {
        failure = driver.failure();
        return false;
      }
    }
    if (stop.empty()) return true;
    failure = "the script has no line starting with " + stop;
    return false;
  }
};

// The shown hint for a drag, or what was shown instead.
inline std::string hintFor(engine::Engine& e, engine::GameObject& subject, engine::GameObject& target) {
  std::string shown;
  for (const game::Hint* h : game::Hint::showing(e)) {
    if (!h->problem().empty()) return h->gameObject().path() + ": " + h->problem();
    shown += " " + h->gameObject().path();
    if (h->subject.get() != &subject || h->target.get() != &target) continue;
    if (!h->reachable()) return h->gameObject().path() + ": a finger cannot reach its subject";
    return "";
  }
  return "no shown hint for this move; shown:" + shown;
}

// Plays the whole script `file`, checking before every drag that a shown hint asks for it;
// `checked` counts the drags. Use under ASSERT_NO_FATAL_FAILURE.
inline void followEveryDrag(SurgeryScene& t, const std::string& file, int& checked) {
  const sim::Script script = loadScript(file);
  ASSERT_TRUE(script.error.empty()) << script.error;
  for (const auto& line : script.lines) {
    const auto& w = line.words;
    if (w[0] == "drag" && w.size() >= 4 && w[2] == "to") {
      std::string error;
      engine::GameObject* subject = game::findObject(t.e(), w[1], error);
      engine::GameObject* target = game::findObject(t.e(), w[3], error);
      ASSERT_NE(subject, nullptr) << line.text << ": " << error;
      ASSERT_NE(target, nullptr) << line.text << ": " << error;
      EXPECT_EQ(hintFor(t.e(), *subject, *target), "") << "line " << line.number << ": " << line.text;
      ++checked;
    }
    ASSERT_TRUE(t.driver.runLine(line)) << t.driver.failure();
  }
}

// A bare engine with every game type registered and scenes built in code: the process-wide
// objects reset before, and again when it goes.
struct CodeSceneRig {
  struct FreshStatics {
    FreshStatics() { game::resetFoundationStatics(); }
  };
  FreshStatics fresh;
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  std::unique_ptr<engine::MotionSystems> systems;

  CodeSceneRig() {
    e.log().setEcho(false);
    game::registerAllTypes(e.registry());
    systems = engine::installMotionSystems(e);
  }
  ~CodeSceneRig() { e.resetProcessStatics(); }
  CodeSceneRig(const CodeSceneRig&) = delete;
  CodeSceneRig& operator=(const CodeSceneRig&) = delete;
};

}  // namespace surgery_test
