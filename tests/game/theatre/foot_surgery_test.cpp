// The foot scene's own pieces where a script cannot reach them: every move of the operation
// follows a shown hint, the upgraded bone cutter's re-skin of the first clipper pair when the zoom
// opens, the plate's step scheduled twice running once, and unset references of the foot pieces
// as named errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/engine.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/hint.h"
#include "game/foundation/stored_keys.h"
#include "game/game_app.h"
#include "game/object_lookup.h"
#include "game/theatre/foot_handler.h"
#include "game/theatre/foot_surgery_zoom.h"
#include "game/theatre/nose_surgery.h"
#include "game/theatre/nose_surgery_zoom.h"
#include "game/treatments/upgraded_tools.h"
#include "tests/game/theatre/surgery_fixture.h"
#include "tests/support/recorder.h"

namespace {

constexpr const char* kScript = "foot_operation.play";

// Boots GamePlayFoot, handing SelectedPatient over only when it is not 0. Foot(0) therefore runs
// without the key being passed, which is a different case from a stored 0.
struct Foot : surgery_test::SurgeryScene {
  explicit Foot(int selectedPatient = 0)
      : SurgeryScene("GamePlayFoot",
                     selectedPatient != 0
                         ? surgery_test::StoredInts{{game::keys::SelectedPatient, selectedPatient}}
                         : surgery_test::StoredInts{}) {}
  // The path must name an existing object that carries an Image: neither lookup is checked before
  // it is dereferenced.
  std::string sprite(const char* path) {
    return e().findByPath(path)->getComponent<engine::Image>()->sprite.value;
  }
};

// Whether a shown hint asks for this move (a tap on one of a bar's buttons counts for the bar),
// or what is wrong.
std::string hintFor(engine::Engine& e, const std::string& action, engine::GameObject& subject,
                    engine::GameObject* target) {
  // Gathers the paths of the hints passed over, so that a mismatch reports what was on screen
  // instead of a bare failure.
  std::string shown;
  for (const game::Hint* h : game::Hint::showing(e)) {
    // A hint that reports a problem ends the search at once, even when another shown hint would
    // have matched the move.
    if (!h->problem().empty()) return h->gameObject().path() + ": " + h->problem();
    shown += " " + h->gameObject().path();
    engine::GameObject* asked = h->subject.get();
    // A hint for a button bar points at one button, while the script may tap a neighbour. With a
    // hint on one child of BandageBar, a tap on another child passes, because both share a parent
    // whose name contains "Bar". Drags get no such allowance and must match the subject exactly.
    const bool sameBar = action == "tap" && asked != nullptr && asked->parent() == subject.parent() &&
                         asked->parent()->name.find("Bar") != std::string::npos;
    // The target is compared too. Taps pass a null target, so a drag hint on the same object never
    // covers a tap.
    if (h->action != action || (asked != &subject && !sameBar) || h->target.get() != target) continue;
    // Reachability is tested after the match, so an unreachable hint counts against the move it
    // asks for and not against unrelated moves.
    if (!h->reachable()) return h->gameObject().path() + ": a finger cannot reach its subject";
    return "";
  }
  return "no shown hint for this move; shown:" + shown;
}

TEST(FootSurgery, EveryMoveOfTheOperationFollowsAShownHint) {
  Foot f;
  ASSERT_TRUE(f.booted);
  const sim::Script script = surgery_test::loadScript(kScript);
  ASSERT_TRUE(script.error.empty()) << script.error;
  int drags = 0;
  std::vector<std::string> unhinted;
  for (const auto& line : script.lines) {
    const auto& w = line.words;
    std::string error;
    if (w[0] == "drag" && w.size() >= 4 && w[2] == "to") {
      engine::GameObject* subject = game::findObject(f.e(), w[1], error);
      engine::GameObject* target = game::findObject(f.e(), w[3], error);
      ASSERT_NE(subject, nullptr) << line.text << ": " << error;
      ASSERT_NE(target, nullptr) << line.text << ": " << error;
      EXPECT_EQ(hintFor(f.e(), "drag", *subject, target), "") << "line " << line.number << ": " << line.text;
      ++drags;
    } else if (w[0] == "tap") {
      engine::GameObject* subject = game::findObject(f.e(), w[1], error);
      ASSERT_NE(subject, nullptr) << line.text << ": " << error;
      if (!hintFor(f.e(), "tap", *subject, nullptr).empty()) unhinted.push_back(w[1]);
    }
    ASSERT_TRUE(f.driver.runLine(line)) << f.driver.failure();
  }
  EXPECT_EQ(drags, 1 + 5 * 6 + 7 + 3 + 1)
      << "the mask, thirty strokes, five tools, the second clipper, three zoom tools, the needle";
  // Only the tap after the bone is in place and the changes of mind have no hint of their own.
  EXPECT_EQ(unhinted,
            (std::vector<std::string>{"Canvas/NoseSurgeryZoom/Bone", "Canvas/NoseSurgery/BandageBar/5",
                                      "Canvas/NoseSurgery/SunnyPlasBar/4"}));
}

TEST(FootSurgery, ThePatientPicturesFollowSelectedPatient) {
  struct Case {
    int selected;
    const char* foot;
    const char* head;
    const char* blink;
    const char* age;
  };
  // Counted from 1: patient n-1's foot, head on the pillow, closed eyes and age; with no visit's
  // patient stored either, others keep Lucy's.
  const Case cases[] = {{0, "foot_leg_2", "patient_head_2", "foot_face_2_blink", "19"},
                        {1, "foot_leg_0", "patient_head_0", "foot_face_0_blink", "34"},
                        {2, "foot_leg_1", "patient_head_1", "foot_face_1_blink", "27"},
                        {3, "foot_leg_2", "patient_head_2", "foot_face_2_blink", "19"},
                        {4, "foot_leg_3", "patient_head_3", "foot_face_3_blink", "45"},
                        {5, "foot_leg_2", "patient_head_2", "foot_face_2_blink", "19"}};
  for (const Case& c : cases) {
    Foot f(c.selected);
    ASSERT_TRUE(f.booted);
    EXPECT_EQ(f.sprite("Canvas/NoseSurgery/Patient"), c.foot) << c.selected;
    EXPECT_EQ(f.sprite("Canvas/NoseSurgery/Face/Head"), c.head) << c.selected;
    EXPECT_EQ(f.sprite("Canvas/NoseSurgery/Face/Eyes"), c.blink) << c.selected;
    EXPECT_EQ(f.e().findByPath("Canvas/Card/Age")->getComponent<engine::Text>()->text, c.age) << c.selected;
  }
}

// Runs the same steps with the flag on and off. The upgraded sprites are set in both runs, so with
// flag 0 it is the flag, not a lack of sprites, that leaves tool_clipper in place.
TEST(FootSurgeryZoom, TheUpgradedBoneCutterReskinsTheFirstClipperPairWhenTheZoomOpens) {
  struct Case {
    int flag;
    const char* first;
  };
  for (const Case c : {Case{1, "tool_needle_gold"}, Case{0, "tool_clipper"}}) {
    Foot f;
    ASSERT_TRUE(f.booted);
    // The scene's holder of the upgraded sprites, with sprites of the test's own.
    game::UpgradedTools* tools = game::UpgradedTools::_instance.get();
    ASSERT_NE(tools, nullptr);
    // This sprite differs from both clipper sprites expected below, so finding it on the tray
    // proves that it came from these fields. Both fields get the same one, so the test does not
    // tell clipper1 from clipper2.
    tools->clipper1 = engine::SpriteName("tool_needle_gold");
    tools->clipper2 = engine::SpriteName("tool_needle_gold");
    // The flag is stored after the scene has booted, so the test passes only if it is read later
    // than that, on the way to the open zoom.
    f.e().settings().setInt(game::keys::BoneCutter, c.flag);
    ASSERT_TRUE(f.playUntil(kScript, "tap Canvas/NoseSurgeryZoom/Bone")) << f.driver.failure();
    ASSERT_TRUE(f.play("expect shown Canvas/NoseSurgeryZoom\n")) << f.driver.failure();
    EXPECT_EQ(f.sprite("Canvas/NoseSurgery/Tray/Slot1/7_ClipperOne"), c.first) << "flag " << c.flag;
    EXPECT_EQ(f.sprite("Canvas/NoseSurgery/Tray/Slot1/8_ClipperTwo"), c.first) << "flag " << c.flag;
    // The second pair shows its gold sprite under either flag; the re-skin must touch Slot1 and
    // leave Slot2 alone.
    EXPECT_EQ(f.sprite("Canvas/NoseSurgery/Tray/Slot2/7_ClipperOne"), "tool_clipper_gold");
  }
}

// Schedules the step at 0.2 s and 0.4 s and follows the clock: the first run at 0.2 s brings the
// glue gun at 2.2 s. A second run at 0.4 s would bring another at 2.4 s, which the last check
// would still find pending.
TEST(FootSurgeryZoom, ThePlateStepScheduledTwiceRunsOnce) {
  Foot f;
  ASSERT_TRUE(f.booted);
  ASSERT_TRUE(f.playUntil(kScript, "drag Canvas/NoseSurgeryZoom/Tray/3_BonePlatter")) << f.driver.failure();
  game::NoseSurgeryZoom& zoom = *game::NoseSurgeryZoom::_instance;
  zoom.invoke("BoneTweenEnd", 0.2);
  zoom.invoke("BoneTweenEnd", 0.4);
  ASSERT_TRUE(
      f.play("wait 0.3\n"
             "expect shown Canvas/NoseSurgeryZoom/BonePlate\n"
             "expect hidden Canvas/NoseSurgeryZoom/Tray/3_BonePlatter\n"))
      << f.driver.failure();
  // At 0.3 s the call set for 0.4 s would still be waiting, so this shows that the first run also
  // dropped the second one.
  EXPECT_FALSE(zoom.isInvoking("BoneTweenEnd"));
  // The glue gun is already scheduled by the one run that took place.
  EXPECT_TRUE(zoom.isInvoking("AppearGluGun"));
  // The one run's glue gun 2 s later, never a second one.
  ASSERT_TRUE(
      f.play("wait 1.8\n"
             "expect hidden Canvas/NoseSurgeryZoom/Tray/2_GluGun\n"
             "wait 0.2\n"
             "expect shown Canvas/NoseSurgeryZoom/Tray/2_GluGun\n"))
      << f.driver.failure();
  // The clock stands at 0.3 + 1.8 + 0.2 = 2.3 s, after the one glue gun and before the 2.4 s at
  // which a second would come.
  EXPECT_FALSE(zoom.isInvoking("AppearGluGun"));
}

constexpr double kFrame = 1.0 / 60;

// Builds the foot's pieces in code with none of their references set, then calls their methods by
// name. Each call must still be found and return true, while the log names the class, the field
// and the scene of what is missing.
TEST(FootScenePieces, UnsetReferencesAreNamedErrorsNotCrashes) {
  surgery_test::CodeSceneRig rig;
  engine::Engine& e = rig.e;
  testing_support::CodeScenes& scenes = rig.scenes;
  game::NoseSurgery* screen = nullptr;
  game::NoseSurgeryZoom* zoom = nullptr;
  engine::GameObject* button = nullptr;
  // The builder fills the pointers declared above through its reference captures. They stay null
  // until loadSceneNow runs it, so nothing may use them earlier.
  scenes.add(7, "GamePlayFoot", [&](engine::Engine& en) {
    en.createObject("GameManager")->addComponent<game::Game_Manager>();
    en.createObject("Handler")->addComponent<game::FootHandler>();
    screen = en.createObject("Screen")->addComponent<game::NoseSurgery>();
    zoom = en.createObject("Zoom")->addComponent<game::NoseSurgeryZoom>();
    // The button is named by a number, like the children of the real bars, for example
    // BandageBar/5.
    button = en.createObject("3");
  });
  ASSERT_TRUE(e.loadSceneNow("GamePlayFoot"));
  // A few frames let the start-up code of the new components run; the handler's error is expected
  // from that, not from a call made here.
  for (int i = 0; i < 3; ++i) e.step({}, kFrame);
  EXPECT_TRUE(e.log().contains("MissingReference: FootHandler.footSurgery (scene GamePlayFoot)"));
  // Carries the pressed button as an object argument, so that the select methods get past their
  // check for a button and reach the unset field.
  engine::CallArg pressed;
  pressed.kind = engine::ArgKind::Object;
  pressed.object = button;
  ASSERT_TRUE(e.callMethod(*screen, "SelectBandage", pressed));
  EXPECT_TRUE(e.log().contains("MissingReference: NoseSurgery.Bandages (scene GamePlayFoot)"));
  ASSERT_TRUE(e.callMethod(*screen, "SelectSunnyPlas", pressed));
  EXPECT_TRUE(e.log().contains("MissingReference: NoseSurgery.SunnyPlas (scene GamePlayFoot)"));
  ASSERT_TRUE(e.callMethod(*screen, "ShowBandageBar"));
  EXPECT_TRUE(e.log().contains("MissingReference: NoseSurgery.BandageBar (scene GamePlayFoot)"));
  // The same method without an argument has its own message, so a missing button is not confused
  // with the unset Bandages field.
  ASSERT_TRUE(e.callMethod(*screen, "SelectBandage"));
  EXPECT_TRUE(e.log().contains("NoseSurgery.SelectBandage: no button was passed"));
  // The zoom of a scene without the foot's plate holder.
  ASSERT_TRUE(e.callMethod(*zoom, "BoneTweenEnd"));
  EXPECT_TRUE(e.log().contains("MissingReference: footSurgeryZoom._instance (scene GamePlayFoot)"));
  // The holder with nothing set, and a zoom tray without the plate's tool.
  auto* holder = e.createObject("FootZoom")->addComponent<game::footSurgeryZoom>();
  for (int i = 0; i < 3; ++i) e.step({}, kFrame);
  // The holder reports its own unset tray without any call from the test, within the three frames
  // after it was added.
  EXPECT_TRUE(e.log().contains("MissingReference: footSurgeryZoom.tray (scene GamePlayFoot)"));
  auto* plate = e.createObject("Plate");
  auto* tray = e.createObject("Tray");
  // Setting the plate and an empty tray takes the next call past the earlier errors, to the lookup
  // of the tray's child, which is then the piece that is missing.
  holder->bonePlate = plate;
  zoom->tray = tray;
  ASSERT_TRUE(e.callMethod(*zoom, "BoneTweenEnd"));
  EXPECT_TRUE(e.log().contains("MissingReference: NoseSurgeryZoom.tray (child 2) (scene GamePlayFoot)"));
  // Nothing is expected after these frames; they have to run without a crash on the half-wired
  // scene.
  for (int i = 0; i < 5; ++i) e.step({}, kFrame);
}

}  // namespace
