// The player bot on the head operation: it finishes it from the shown hints alone, and each
// fault a player would meet (a hand that points elsewhere, a stage without a hint, a move that
// does nothing) stops it with a message that names the scene and what was shown.
#include "apps/common/player_bot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/motion/tween.h"
#include "game/foundation/hint.h"
#include "game/game_app.h"

namespace {

game::GameOptions headScene() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = "GamePlayHead";
  return o;
}

struct HeadOperation {
  game::GameApp app{headScene()};
  common::PlayerBot bot{common::BotSettings{}};

  explicit HeadOperation(const std::function<void(engine::Engine&)>& spoil = {}) {
    if (std::getenv("BOT_TRACE"))
      bot.setTrace([](const std::string& s) { std::fprintf(stderr, "%s\n", s.c_str()); });
    EXPECT_TRUE(app.boot());
    app.step({}, 1.0 / 60);
    if (spoil) spoil(app.engine());
  }
  // Plays until the bot fails or the operation is over; false when it failed.
  bool play(double seconds = 240) {
    engine::Engine& e = app.engine();
    for (int f = 0; f < int(seconds * 60) && !e.log().contains("SURGERY COMPLETE"); ++f) {
      const engine::FrameInput in = bot.nextFrame(app, 1.0 / 60);
      if (bot.failed()) return false;
      app.step(in, 1.0 / 60);
    }
    return e.log().contains("SURGERY COMPLETE");
  }
};

TEST(PlayerBot, FinishesTheHeadOperationFromItsHintsAlone) {
  HeadOperation head;
  EXPECT_TRUE(head.play()) << head.bot.failure();
  EXPECT_GE(head.bot.movesMade(), 7) << "a drag for each of the seven tools";
  EXPECT_GE(head.bot.picturesChecked(), 1);
}

struct Fault {
  const char* what;
  std::function<void(engine::Engine&)> spoil;
  const char* message;  // in the failure
};

TEST(PlayerBot, EachFaultAPlayerWouldMeetStopsItWithWhatWasShown) {
  const Fault faults[] = {
      {"the scissor's hand sent across the tray",
       [](engine::Engine& e) {
         engine::GameObject* hand = e.findByPath("Canvas/HairTransplant/hairPointer/Scissor");
         ASSERT_NE(hand, nullptr);
         auto* tween = hand->getComponent<engine::TweenPosition>();
         ASSERT_NE(tween, nullptr);
         tween->from = tween->to =
             hand->localPosition = {250, -515, 0};  // the tray's far end from the scissor
       },
       "the picture of the hint Canvas/HairTransplant/hairPointer/Scissor does not end on its subject"},
      {"the guide hands switched off",
       [](engine::Engine& e) {
         for (auto* h : e.findObjectsOfType<game::Hint>(true)) h->setEnabled(false);
       },
       "nothing actionable was shown for 10 s of game time"},
      {"the scalp that takes no tool",
       [](engine::Engine& e) {
         engine::GameObject* scalp = e.findByPath("Canvas/HairTransplant/headHit");
         ASSERT_NE(scalp, nullptr);
         engine::Behaviour* takes = scalp->getComponentByType("HairTransplantHit");
         ASSERT_NE(takes, nullptr);
         takes->setEnabled(false);
       },
       "did not move the game on after 4 tries"},
  };
  for (const Fault& f : faults) {
    HeadOperation head(f.spoil);
    EXPECT_FALSE(head.play()) << f.what;
    const std::string& failure = head.bot.failure();
    EXPECT_NE(failure.find(f.message), std::string::npos) << f.what << ":\n" << failure;
    EXPECT_NE(failure.find("scene GamePlayHead"), std::string::npos) << f.what;
    EXPECT_NE(failure.find("last move:"), std::string::npos) << f.what;
  }
}

}  // namespace
