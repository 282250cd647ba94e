// The shipped ward scene: every hint is complete, and while the form is open a hint always says
// what to tap (the field's marker; after a pause, the guide hand on the very key to press).
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/draw/font.h"
#include "game/foundation/hint.h"
#include "game/game_app.h"
#include "game/ward/fee_submission.h"

namespace {

struct WardScene {
  game::GameApp app{options()};
  static game::GameOptions options() {
    game::GameOptions o;
    o.settings = std::make_unique<engine::MemorySettingsBackend>();
    o.logToStderr = false;
    o.firstScene = "GamePlayReceptionAndEmergency";
    return o;
  }
  void seconds(double s) {
    for (int i = 0; i < int(s * 60 + 0.5); ++i) app.step({}, 1.0 / 60);
  }
  [[nodiscard]] std::vector<std::string> shownHintSubjects() {
    std::vector<std::string> out;
    for (auto* h : game::Hint::actionable(app.engine()))
      out.push_back(h->subject.get() ? h->subject->name : "none");
    return out;
  }
};

TEST(WardScene, EveryHintNamesWhatItPointsAt) {
  WardScene w;
  ASSERT_TRUE(w.app.boot());
  const auto hints = w.app.engine().findObjectsOfType<game::Hint>(true);
  // The lower bound keeps an empty result from passing, since the loop below would then check
  // nothing.
  EXPECT_GE(hints.size(), 10u);
  for (auto* h : hints) EXPECT_EQ(h->problem(), "") << h->gameObject().path();
}

// The waits add up: the splash still covers the form at 1 s, the marker is alone at 3.6 s, and the
// hand has joined it at 5.7 s. Finishing the name starts the hand's wait over for the age field.
TEST(WardScene, WhileTypingAHintAlwaysShowsAndTheHandFindsTheNextKey) {
  WardScene w;
  ASSERT_TRUE(w.app.boot());
  using Subjects = std::vector<std::string>;
  w.seconds(1);
  EXPECT_EQ(w.shownHintSubjects(), Subjects{}) << "the splash covers the form: nothing to do yet";
  w.seconds(2.6);  // the splash has gone
  EXPECT_EQ(w.shownHintSubjects(), Subjects{"Alphabets"}) << "the name field's marker";
  w.seconds(2.1);
  EXPECT_EQ(w.shownHintSubjects(), (Subjects{"Alphabets", "S"}))
      << "the guide hand joins on the first letter";
  auto& desk = *game::FeeSubmission::_instance;
  for (const char* k : {"S", "A", "M"}) desk.InputFromKeyBoard(desk.Alphabets->find(k));
  w.seconds(0.1);
  EXPECT_EQ(w.shownHintSubjects(), Subjects{"Numbers"}) << "the age field's marker; the hand waits again";
  w.seconds(2.1);
  EXPECT_EQ(w.shownHintSubjects(), (Subjects{"Numbers", "3"}));
  // A panel over the keys: only its own control is to be tapped.
  w.app.engine().findByPath("Canvas/reception/NoRewardPanel")->setActive(true);
  w.seconds(0.1);
  EXPECT_EQ(w.shownHintSubjects(), Subjects{"Ok"});
}

}  // namespace

#include "engine/draw/raster.h"
#include "engine/draw/ui_text.h"
#include "game/foundation/stored_keys.h"

namespace {

TEST(WardScene, EveryTextFitsItsBoxForEachPatient) {
  for (int patient = 0; patient < 4; ++patient) {
    WardScene w;
    ASSERT_TRUE(w.app.boot());
    w.app.engine().settings().setInt(game::keys::CharacterIndex, patient);
    w.app.engine().loadScene("GamePlayReceptionAndEmergency");
    w.seconds(0.1);
    auto& desk = *game::FeeSubmission::_instance;
    desk.Name->text = desk.NameC;  // the form as it ends up
    desk.Age->text = desk.AgeC;
    desk.DocName->text = desk.DoctorNameC;
    for (auto* t : w.app.engine().findObjectsOfType<engine::Text>(true)) {
      const std::string where = t->gameObject().path() + " \"" + t->text + "\"";
      const engine::TextLayout layout =
          engine::layoutText(w.app.engine().font(), t->text, float(t->fontSize), t->wrap ? t->size.x : 0.0f);
      EXPECT_LE(layout.width, t->size.x) << where;
      EXPECT_LE(layout.height, t->size.y) << where;
    }
  }
}

}  // namespace

#include "engine/input/ui_button.h"

namespace {

// A player who only follows the hints: waits for one that names a control and presses it.
TEST(WardScene, FollowingTheHintsAloneFinishesTheReception) {
  for (int patient = 0; patient < 4; ++patient) {
    WardScene w;
    ASSERT_TRUE(w.app.boot());
    auto& e = w.app.engine();
    e.settings().setInt(game::keys::CharacterIndex, patient);
    e.loadScene("GamePlayReceptionAndEmergency");
    w.seconds(0.1);
    int presses = 0;
    // The limit of 200 turns makes hints that lead nowhere end in a failed expectation instead of
    // an endless loop.
    for (int step = 0; step < 200 && !e.findByPath("Canvas/emergency")->activeInHierarchy(); ++step) {
      w.seconds(0.5);
      for (auto* h : game::Hint::actionable(e)) {
        // Hints whose subject has no Button, such as a marker for a group of keys, are passed
        // over. One press ends the turn, because the hints may have changed after it.
        if (auto* control = h->subject->getComponent<engine::Button>()) {
          control->press();
          ++presses;
          break;
        }
      }
      // With the fee desk out of view there is nothing to type, so time moves on in larger steps.
      if (e.findByPath("Canvas/reception/FeeDesk")->activeInHierarchy() == false) w.seconds(6);
    }
    EXPECT_TRUE(e.findByPath("Canvas/emergency")->activeInHierarchy()) << "patient " << patient;
    const auto& desk = *game::FeeSubmission::_instance;
    // One press for each character of the three fields: a wrong, repeated or extra key would raise
    // the count.
    EXPECT_EQ(size_t(presses), desk.NameC.size() + desk.AgeC.size() + desk.DoctorNameC.size()) << patient;
  }
}

}  // namespace
