// A player who follows only the shown hints finishes the emergency for each patient: after the
// reception (typed by keys), the bot does what the first actionable hint says, through the real
// input path (taps, drags, holds), until the patient's surgery scene is asked for.
#include <gtest/gtest.h>

#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "game/foundation/hint.h"
#include "game/foundation/stored_keys.h"
#include "game/game_app.h"

namespace {

struct Patient {
  const char* name;
  const char* age;
  const char* doctor;
  const char* surgery;
};
constexpr Patient kPatients[4] = {{"SAM", "34", "WEST", "GamePlayHead"},
                                  {"OMAR", "27", "KHAN", "GamePlayNose"},
                                  {"LUCY", "19", "GRAY", "GamePlayFoot"},
                                  {"MAYA", "45", "NOLAN", "GamePlayHand"}};

game::GameOptions options() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = "GamePlayReceptionAndEmergency";
  return o;
}

struct Bot {
  game::GameApp app{options()};
  sim::Driver driver{app, {}};

  bool play(const std::string& text) {
    const bool ok = driver.run(sim::parseScript(text));
    EXPECT_TRUE(ok) << driver.failure();
    return ok;
  }
  void reception(const Patient& p, int index) {
    std::string s = "frames 1\nuntil hidden Canvas/reception/Splash" + std::to_string(index) + " within 4\n";
    for (const char* c = p.name; *c; ++c)
      s += std::string("tap Canvas/reception/FeeDesk/Keys/Alphabets/") + *c + "\n";
    s += "until shown Canvas/reception/FeeDesk/Keys/Numbers within 1\n";
    for (const char* c = p.age; *c; ++c)
      s += std::string("tap Canvas/reception/FeeDesk/Keys/Numbers/") + *c + "\n";
    s += "until shown Canvas/reception/FeeDesk/Keys/Alphabets within 1\n";
    for (const char* c = p.doctor; *c; ++c)
      s += std::string("tap Canvas/reception/FeeDesk/Keys/Alphabets/") + *c + "\n";
    s += "until shown Canvas/emergency within 8\nframes 1\n";
    play(s);
  }
  // The move of the first actionable hint whose target (if any) is shown; empty when none.
  std::string nextMove() {
    for (const game::Hint* h : game::Hint::actionable(app.engine())) {
      if (h->gameObject().path().find("Canvas/emergency/") != 0) continue;
      const std::string subject = h->subject->path();
      if (h->action == "tap") return "tap " + subject + "\nwait 0.3\n";
      if (h->target.isNone() || !h->target->activeInHierarchy()) continue;
      const std::string target = h->target->path();
      // The finger rests on the target a few frames before it lifts, as a hand does.
      if (h->action == "drag")
        return "drag " + subject + " to " + target + " hold\nframes 3\nrelease\nwait 0.3\n";
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%.2f", double(h->seconds) + 0.2);
      return "drag " + subject + " to " + target + " hold\nwait " + seconds + "\nrelease\nwait 0.3\n";
    }
    return "";
  }
};

TEST(EmergencyBot, FollowingOnlyTheHintsFinishesTheEmergencyForEachPatient) {
  for (int index = 0; index < 4; ++index) {
    const Patient& p = kPatients[index];
    Bot bot;
    bot.app.settings().setInt(game::keys::CharacterIndex, index);
    ASSERT_TRUE(bot.app.boot());
    bot.reception(p, index);
    engine::Engine& e = bot.app.engine();
    // The surgery scene is asked for and loads.
    const std::string loaded = std::string("Scene loaded: ") + p.surgery;
    auto requested = [&] { return e.log().contains(loaded); };
    int moves = 0;
    for (int step = 0; step < 600 && !requested(); ++step) {
      const std::string move = bot.nextMove();
      if (move.empty()) {
        bot.play("wait 0.5\n");  // the oxygen, the X-ray's noise, the pop-up: nothing to do
        continue;
      }
      ++moves;
      if (!bot.play(move)) break;
    }
    EXPECT_TRUE(requested()) << "patient " << index << " after " << moves << " moves";
    EXPECT_TRUE(e.log().contains("EMERGENCY COMPLETE")) << index;
    EXPECT_GE(moves, 6 + 5 * 2 + 4 * 20 + 4 + 3 + 2 + 2 + 2) << "every target was worked, patient " << index;
  }
}

}  // namespace
