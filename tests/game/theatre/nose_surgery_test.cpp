// The nose operating screen on its real scene, played through the headless driver: every drag
// of the end-to-end script follows a shown hint; the second iodine bottle; the patient pictures
// by "SelectedPatient"; a step scheduled again while pending runs once; wrong tools only log.
#include "game/theatre/nose_surgery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/hint.h"
#include "game/foundation/stored_keys.h"
#include "game/game_app.h"
#include "game/object_lookup.h"

namespace {

constexpr const char* kScreen = "Canvas/NoseSurgery";
constexpr const char* kScript = "nose_first_tools.play";

std::string readScript(const std::string& name) {
  std::ifstream in(std::string(POCKET_TESTS_DIR) + "/e2e/" + name);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Theatre {
  game::GameApp app;
  sim::Driver driver;
  explicit Theatre(int selectedPatient = 0) : app(options()), driver(app, {}) {
    if (selectedPatient != 0) app.settings().setInt(game::keys::SelectedPatient, selectedPatient);
    booted = app.boot();
    driver.frame();
  }
  static game::GameOptions options() {
    game::GameOptions o;
    o.settings = std::make_unique<engine::MemorySettingsBackend>();
    o.logToStderr = false;
    o.firstScene = "GamePlayNose";
    return o;
  }
  engine::Engine& e() { return app.engine(); }
  engine::GameObject& at(const std::string& path) {
    engine::GameObject* o = e().findByPath(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Plays the lines of the end-to-end script up to (not including) the first line that starts with
  // `stop`; empty: all of it.
  bool playScriptUntil(const std::string& stop, std::string& failure) {
    const sim::Script script = sim::parseScript(readScript(kScript));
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
    return stop.empty();
  }
  bool play(const std::string& text) {
    const sim::Script script = sim::parseScript(text);
    return script.error.empty() && driver.run(script);
  }
  bool booted = false;
};

// The shown hint for a drag, or what was shown instead.
std::string hintFor(engine::Engine& e, engine::GameObject& subject, engine::GameObject& target) {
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

TEST(NoseSurgery, EveryDragOfTheOperationFollowsAShownHint) {
  Theatre t;
  ASSERT_TRUE(t.booted);
  const sim::Script script = sim::parseScript(readScript(kScript));
  ASSERT_TRUE(script.error.empty()) << script.error;
  int checked = 0;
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
  EXPECT_EQ(checked, 1 + 5 * 6 + 7 + 3 + 1) << "the mask, thirty strokes, five tools, the second clipper, three zoom tools, the needle";
}

TEST(NoseSurgery, TheSecondIodineBottlePoursItsOwnSpillAndGoesBack) {
  Theatre t;
  ASSERT_TRUE(t.booted);
  std::string failure;
  ASSERT_TRUE(t.playScriptUntil("drag Canvas/NoseSurgery/Tray/Slot1/3_Iodine", failure)) << failure;
  // Unlocked: the tool-lock display would do this.
  engine::GameObject& second = t.at("Canvas/NoseSurgery/Tray/Slot2/3_Iodine");
  second.getComponent<engine::Collider2D>()->setEnabled(true);
  t.at("Canvas/NoseSurgery/Tray/Slot2/3_Iodine/Lock").setActive(false);
  ASSERT_TRUE(
      t.play("drag Canvas/NoseSurgery/Tray/Slot2/3_Iodine to Canvas/NoseSurgery/noseHit\n"
             "expect log \"noseHit collide with 3_Iodine\"\n"
             "until log \"yes\" within 1\n"
             "expect log \"2\"\n"
             "expect field Canvas/NoseSurgery/Tray/Slot2/3_Iodine Image sprite iodine_bottle_gold_tilted\n"
             "wait 0.5\n"))
      << t.driver.failure();
  auto* screen = t.at(kScreen).getComponent<game::NoseSurgery>();
  EXPECT_EQ(screen->checkIindex, 2);
  EXPECT_GT(t.at("Canvas/NoseSurgery/Tray/Slot2/3_Iodine/Spill").localScale.x, 0.2f);
  ASSERT_TRUE(t.play("wait 4\n")) << t.driver.failure();
  EXPECT_EQ(second.getComponent<engine::Image>()->sprite.value, "iodine_bottle_gold");
  EXPECT_NEAR(second.localPosition.x, 0, 1);
  EXPECT_NEAR(second.localPosition.y, 0, 1);
  EXPECT_NEAR(t.at("Canvas/NoseSurgery/Tray/Slot2/3_Iodine/Spill").localScale.x, 0, 0.01);
  // The first bottle was never touched.
  engine::GameObject& first = t.at("Canvas/NoseSurgery/Tray/Slot1/3_Iodine");
  EXPECT_EQ(first.getComponent<engine::Image>()->sprite.value, "iodine_bottle");
  EXPECT_EQ(t.at("Canvas/NoseSurgery/Tray/Slot1/3_Iodine/Spill").localScale.x, 0);
  EXPECT_FALSE(t.e().log().contains("IodineBackToState"));  // no error naming the first bottle's steps
  ASSERT_TRUE(t.play("until shown Canvas/NoseSurgery/Tray/Slot1/4_Scissor within 3\n")) << t.driver.failure();
}

TEST(NoseSurgery, ThePatientPicturesFollowSelectedPatient) {
  struct Case {
    int selected;
    const char* face;
    const char* portrait;
    const char* age;
  };
  // The scene names patient 1's pictures only; the others keep the scene's (empty) settings.
  const Case cases[] = {{0, "nose_face_1", "patient_head_1", "27"},
                        {1, "nose_face_1", "patient_head_1", "23"},
                        {3, "", "", "32"},
                        {5, "nose_face_1", "patient_head_1", "27"}};
  for (const Case& c : cases) {
    Theatre t(c.selected);
    ASSERT_TRUE(t.booted);
    EXPECT_EQ(t.at("Canvas/NoseSurgery/Patient").getComponent<engine::Image>()->sprite.value, c.face)
        << c.selected;
    EXPECT_EQ(t.at("Canvas/Card/Portrait").getComponent<engine::Image>()->sprite.value, c.portrait)
        << c.selected;
    EXPECT_EQ(t.at("Canvas/Card/Age").getComponent<engine::Text>()->text, c.age) << c.selected;
  }
}

TEST(NoseSurgery, AStepScheduledAgainWhileItIsPendingRunsOnce) {
  Theatre t;
  ASSERT_TRUE(t.booted);
  auto* screen = t.at(kScreen).getComponent<game::NoseSurgery>();
  screen->invoke("EyeyBlinkOut", 0.2);
  screen->EyeyBlinkOut();  // runs now and drops the pending call
  EXPECT_FALSE(screen->isInvoking("EyeyBlinkOut"));
  EXPECT_TRUE(screen->isInvoking("EyeBlinkIn"));
  // The marker's return scheduled twice: the tray leaves once and the iodine comes once.
  screen->invoke("TrayReverse", 0.1);
  screen->invoke("TrayReverse", 0.3);
  ASSERT_TRUE(t.play("wait 0.5\n")) << t.driver.failure();
  EXPECT_TRUE(screen->isInvoking("GetIodineReady"));
  screen->GetIodineReady();
  EXPECT_FALSE(screen->isInvoking("GetIodineReady"));
}

TEST(NoseSurgery, ToolsOnTheWrongTargetOnlyLog) {
  Theatre t;
  ASSERT_TRUE(t.booted);
  // The cut-removal scissor is no tool of the patient's target: logged, still in the hand.
  t.at("Canvas/NoseSurgery/Cleaning").setActive(true);
  ASSERT_TRUE(
      t.play("drag Canvas/NoseSurgery/Cleaning/4_ScissorForRemovingCuts to Canvas/NoseSurgery/noseHit hold\n"
             "expect log \"noseHit collide with 4_ScissorForRemovingCuts\"\n"
             "expect field Canvas/NoseSurgery/Cleaning/4_ScissorForRemovingCuts UIDragObject enabled true\n"
             "expect field Canvas/NoseSurgery/Cleaning/4_ScissorForRemovingCuts BoxCollider2D enabled true\n"
             "expect shown Canvas/NoseSurgery/pointedHand\n"
             "release\n"
             "wait 2\n"))
      << t.driver.failure();
  engine::GameObject& scissors = t.at("Canvas/NoseSurgery/Cleaning/4_ScissorForRemovingCuts");
  EXPECT_NEAR(scissors.localPosition.x, 240, 2) << "sprung back to its place";
  EXPECT_NEAR(scissors.localPosition.y, -250, 2);
  EXPECT_EQ(game::Game_Manager::Instance->countcuts, 0);
}

}  // namespace
