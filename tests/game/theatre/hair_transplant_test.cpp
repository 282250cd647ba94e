// The hair transplant on the real head scene, by drags through the headless driver: the step
// timings, the second variants by the stored tool flags, tools on wrong targets, the graft stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/hint.h"
#include "game/foundation/stored_keys.h"
#include "tests/game/theatre/head_scene.h"

namespace {

using head_test::expectSeconds;
using head_test::HeadScene;
using head_test::kScreen;
using head_test::kTray;

const std::string kHead = kScreen + "/headHit";
const std::string kSkin = kScreen + "/skin";
const std::string kMarker = kTray + "/Marker/1_Marker";
// Both variants of a tool have the same object name and differ in the holder above it. A log line
// such as "skin collide with 2_Trimmer" therefore cannot tell which of the two made the contact.
const std::string kTrimmer = kTray + "/Trimmer/2_Trimmer", kTrimmer2 = kTray + "/Trimmer2/2_Trimmer";
const std::string kIodine = kTray + "/Iodine/3_Iodine", kIodine2 = kTray + "/Iodine2/3_Iodine";
const std::string kScissor = kTray + "/Scissor/4_Scissor", kScissor2 = kTray + "/Scissor2/4_Scissor";
// The number in a tool's name is not its place in the operation: 3_Cutter comes after 4_Scissor
// and shares its number with 3_Iodine.
const std::string kCutter = kTray + "/Cutter/3_Cutter", kCutter2 = kTray + "/Cutter2/3_Cutter";
const std::string kPlate = kTray + "/Plate/5_Plate";
const std::string kNeedle = kTray + "/Needle/6_needle", kNeedle2 = kTray + "/Needle2/6_needle";
const std::string kStain = kScreen + "/IodineStain";

// Both fields are full scene paths, ready to be put into a drag command.
struct Step {
  std::string tool, target;
};
// The operation's tools in order, first variants.
const std::vector<Step> kFirstVariants{{kMarker, kHead},  {kTrimmer, kSkin}, {kIodine, kSkin},
                                       {kScissor, kSkin}, {kCutter, kSkin},  {kPlate, kSkin},
                                       {kNeedle, kSkin}};

// Plays the first n tools of steps: waits for each on the tray and drags it to its target.
void playThrough(HeadScene& h, const std::vector<Step>& steps, size_t n) {
  // The count n must not exceed the size of steps. The function returns after the last drag, not
  // after that tool's work is done, so callers can time the work themselves; for earlier tools the
  // wait is made by the next trayWith.
  for (size_t i = 0; i < n; ++i) {
    h.trayWith(steps[i].tool);
    h.run("drag " + steps[i].tool + " to " + steps[i].target);
  }
}

// An enabled collider is how these tests tell that a tool can be picked up. The path must name an
// object that has one.
bool colliderOn(HeadScene& h, const std::string& path) {
  return h.obj(path).getComponent<engine::Collider2D>()->enabled();
}

TEST(HairTransplant, TheMarkerLineIsCompleteAfter2_4sAndTheTrimmersCome4_5sLater) {
  HeadScene h;
  EXPECT_EQ(h.app.settings().getInt(game::keys::currentLevel), 4);
  // The hand waits while the tray slides in with the marker (0.6 s).
  EXPECT_FALSE(h.shown(kScreen + "/hairPointer"));
  expectSeconds(h.until([&] { return h.shown(kScreen + "/hairPointer/Marker"); }, 2), 0.6);
  EXPECT_FALSE(h.shown(kScreen + "/hairPointer/Trimmer"));
  playThrough(h, kFirstVariants, 1);
  EXPECT_FALSE(h.shown(kScreen + "/hairPointer"));
  EXPECT_FALSE(colliderOn(h, kMarker));
  h.whenStops(h.position(kMarker, 0), 2);  // MarkerAnimaionPlay starts the line
  expectSeconds(h.until([&] { return h.image(kScreen + "/MarkerLine").fillAmount() >= 1; }, 5), 2.4);
  expectSeconds(h.until([&] { return h.shown(kTrimmer); }, 6), 4.5);
  EXPECT_FALSE(h.shown(kMarker));
  EXPECT_FALSE(h.shown(kScreen + "/MarkerLine"));
  EXPECT_EQ(h.image(kScreen + "/Character").sprite.str(), "head_patient_side");
  EXPECT_TRUE(h.shown(kTrimmer2));
  EXPECT_TRUE(h.shown(kSkin));
  EXPECT_TRUE(h.shown(kScreen + "/HairPortion"));
  // Its hand once the tray is in.
  EXPECT_FALSE(h.shown(kScreen + "/hairPointer"));
  expectSeconds(h.until([&] { return h.shown(kScreen + "/hairPointer/Trimmer"); }, 2), 0.6);
  EXPECT_FALSE(h.shown(kScreen + "/hairPointer/Marker"));
}

TEST(HairTransplant, ALockedVariantCannotBeTakenAndAToolOnAWrongTargetOnlyLogs) {
  HeadScene h;
  playThrough(h, kFirstVariants, 1);
  h.trayWith(kTrimmer);
  EXPECT_TRUE(h.shown(kTrimmer2 + "/Lock"));
  EXPECT_FALSE(colliderOn(h, kTrimmer2));
  const engine::Vec3 home2 = h.obj(kTrimmer2).localPosition;
  h.run("drag " + kTrimmer2 + " to " + kSkin + "\nwait 1");
  EXPECT_FALSE(h.e().log().contains("skin collide with 2_Trimmer"));
  EXPECT_EQ(h.obj(kTrimmer2).localPosition.y, home2.y) << "a locked trimmer stays on the tray";
  // The head does not know a trimmer: only the contact line; the trimmer springs back.
  const engine::Vec3 home = h.obj(kTrimmer).localPosition;
  h.run("drag " + kTrimmer + " by 0 520");
  EXPECT_TRUE(h.e().log().contains("headHit collide with 2_Trimmer"));
  EXPECT_EQ(h.e().log().count("am hit ..."), 1) << "only the marker's";
  h.run("wait 3");
  EXPECT_TRUE(colliderOn(h, kTrimmer));
  EXPECT_NEAR(h.obj(kTrimmer).localPosition.y, home.y, 1);
  EXPECT_TRUE(h.shown(kScreen + "/hairPointer/Trimmer"));
  EXPECT_FALSE(h.image(kScreen + "/HairPortion").isFading()) << "no shaving yet";
}

TEST(HairTransplant, TheSecondTrimmerShedsItsOwnHairFor4_5s) {
  HeadScene h({{game::keys::Trimmer, 1}});
  playThrough(h, kFirstVariants, 1);
  h.trayWith(kTrimmer2);
  EXPECT_FALSE(h.shown(kTrimmer2 + "/Lock"));
  EXPECT_TRUE(colliderOn(h, kTrimmer2));
  const engine::Vec3 home = h.obj(kTrimmer).localPosition;
  h.run("drag " + kTrimmer2 + " to " + kSkin);
  // The clock for the 4.5 s starts when the hair appears, so the wait for that comes first. A wait
  // that runs out gives a negative number, which the assertion turns into a failure.
  ASSERT_GE(h.until([&] { return h.shown(kTrimmer2 + "/HairParticles2"); }, 2), 0);
  // The index records which variant was used: 2 stands for the second.
  EXPECT_EQ(h.screen().checkTrimmerindex, 2);
  bool firstShed = false;
  expectSeconds(h.until(
                    [&] {
                      // Looks at the first trimmer's hair on every check, not just at the end, so
                      // even a short showing during the 4.5 s is remembered.
                      firstShed = firstShed || h.shown(kTrimmer + "/HairParticles");
                      return !h.shown(kTrimmer2 + "/HairParticles2");
                    },
                    6),
                4.5);
  EXPECT_FALSE(firstShed);
  EXPECT_EQ(h.obj(kTrimmer).localPosition.x, home.x) << "the first trimmer stays on the tray";
  // The hair has faded out although the first trimmer was never used: both variants shave the same
  // HairPortion.
  EXPECT_NEAR(h.image(kScreen + "/HairPortion").fadeAlpha(), 0, 1e-3);
}

// The same image fades twice, in for the iodine and out for the scissor. Both times the test first
// waits for the fade to begin; a wait for its end alone would finish at once, before any fade had
// started.
TEST(HairTransplant, TheIodineStainFadesInOver4_1sAndTheScissorWipesItOffOver4_1s) {
  HeadScene h;
  EXPECT_NEAR(h.image(kStain).fadeAlpha(), 0, 1e-3);
  playThrough(h, kFirstVariants, 3);
  engine::Image& stain = h.image(kStain);
  ASSERT_GE(h.until([&] { return stain.isFading(); }, 6), 0);
  expectSeconds(h.until([&] { return !stain.isFading(); }, 6), 4.1);
  EXPECT_NEAR(stain.fadeAlpha(), 1, 1e-3);
  EXPECT_EQ(h.image(kIodine).sprite.str(), "head_iodine_pour");
  // The scissor's arrival on the tray is also the sign that the iodine has finished, so its
  // upright sprite can be checked from here on.
  h.trayWith(kScissor);
  EXPECT_EQ(h.image(kIodine).sprite.str(), "head_iodine") << "upright again on the tray";
  h.run("drag " + kScissor + " to " + kSkin);
  ASSERT_GE(h.until([&] { return stain.isFading(); }, 2), 0);
  expectSeconds(h.until([&] { return !stain.isFading(); }, 6), 4.1);
  EXPECT_NEAR(stain.fadeAlpha(), 0, 1e-3);
}

// Drives two timed stretches: from the end of the cutter's approach to the start of its return,
// and from the plate's return to the needle.
TEST(HairTransplant, TheCutterReturns5_1sAfterItsRoutineStartsAndTheNeedleComes1_5sAfterThePlate) {
  HeadScene h;
  playThrough(h, kFirstVariants, 5);
  h.whenStops(h.position(kCutter, 0), 2);  // OnCutterWorking starts the cut
  // Tween 0 brings the cutter to the skin and tween 2 takes it back. The start of tween 2 marks
  // the end of the cutting, so the 5.1 s leave out both trips.
  engine::TweenPosition& back = h.position(kCutter, 2);
  expectSeconds(h.until([&] { return back.isPlaying(); }, 7), 5.1);
  // The cut must be complete by the time the cutter leaves.
  EXPECT_GE(h.image(kScreen + "/Cut").fillAmount(), 1);
  h.trayWith(kPlate);
  EXPECT_FALSE(h.shown(kCutter));
  EXPECT_FALSE(h.shown(kNeedle)) << "the plate comes before the needle";
  h.run("drag " + kPlate + " to " + kSkin);
  EXPECT_TRUE(h.e().log().contains("skin collide with 5_Plate"));
  h.whenStops(h.position(kPlate, 1), 4);  // the plate is back: PlateReturnWithTray
  expectSeconds(h.until([&] { return h.shown(kNeedle); }, 3), 1.5);
  EXPECT_TRUE(h.shown(kNeedle2));
  EXPECT_FALSE(h.shown(kPlate));
}

// Stops the list after the iodine, so the scissor lies unused on the tray, then calls the method
// that sends it back. The needle must come next, with neither the cutter nor the plate shown on
// the way.
TEST(HairTransplant, TheShortPathFromTheScissorReachesTheNeedleIn1_5s) {
  HeadScene h;
  playThrough(h, kFirstVariants, 3);
  h.trayWith(kScissor);
  ASSERT_TRUE(h.e().callMethod(h.screen(), "TrayBackWithScissor"));
  expectSeconds(h.until([&] { return h.shown(kNeedle); }, 3), 1.5);
  EXPECT_FALSE(h.shown(kScissor));
  EXPECT_FALSE(h.shown(kCutter));
  EXPECT_FALSE(h.shown(kPlate));
}

TEST(HairTransplant, TheNeedlesReturnEndsTheOperationInTheMediaScene) {
  HeadScene h;
  playThrough(h, kFirstVariants, 7);
  h.whenStops(h.position(kNeedle, 0), 2);  // the stitches start
  EXPECT_GE(h.until([&] { return h.image(kScreen + "/Stitches").fillAmount() >= 1; }, 2), 0);
  // NeedleBackToTray, at the end of the needle's return; the scene it leaves goes with it, so the
  // wait reads the log, not the tween.
  EXPECT_GE(h.until([&] { return h.e().log().contains("SURGERY COMPLETE"); }, 3), 0);
  // The end is reported once; a second line would mean that the closing step ran twice.
  EXPECT_EQ(h.e().log().count("SURGERY COMPLETE"), 1);
  EXPECT_TRUE(h.e().log().contains("GamePlayMedia"));
  // The change of scene is in the log first and takes effect by the end of one more frame, so the
  // active scene is read after it.
  h.driver.frame();
  EXPECT_EQ(h.e().activeScene().name, "GamePlayMedia");
}

TEST(HairTransplant, EveryUpgradedVariantAllTheWayWhenItsFlagIsStored) {
  HeadScene h({{game::keys::Iodine, 1},
               {game::keys::Scissor, 1},
               {game::keys::Cutter, 1},
               {game::keys::Stich, 1},
               {game::keys::Trimmer, 1}});
  // Reads the lock's own active state, not whether it is shown: a lock on a tool that is not yet
  // on the tray is not visible in any case, so its visibility would prove nothing.
  for (const char* lock : {"/Iodine2/3_Iodine/Lock", "/Scissor2/4_Scissor/Lock", "/Cutter2/3_Cutter/Lock",
                           "/Needle2/6_needle/Lock", "/Trimmer2/2_Trimmer/Lock"}) {
    EXPECT_FALSE(h.obj(kTray + lock).activeSelf()) << lock;
  }
  const std::vector<Step> second{{kMarker, kHead},  {kTrimmer2, kSkin}, {kIodine2, kSkin}, {kScissor2, kSkin},
                                 {kCutter2, kSkin}, {kPlate, kSkin},    {kNeedle2, kSkin}};
  // Stops after the iodine because its pouring sprite lasts only while it works; at the end of the
  // operation it is upright again.
  playThrough(h, second, 3);
  ASSERT_GE(h.until([&] { return h.image(kIodine2).sprite.str() == "head_iodine_gold_pour"; }, 2), 0);
  EXPECT_EQ(h.image(kIodine).sprite.str(), "head_iodine");
  // Continues with the remaining four tools, from the scissor at position 3 to the needle.
  playThrough(h, {second.begin() + 3, second.end()}, 4);
  // The screen's last state before the media scene replaces it, read frame by frame.
  int trimmer = 0, iodine = 0, scissor = 0, cutter = 0, needle = 0;
  std::string iodineSprite;
  ASSERT_GE(h.until(
                [&] {
                  // The instance is empty once the media scene has replaced this one, so the
                  // values are copied while it exists and the last copies are checked after the
                  // wait.
                  if (game::HairTransplant* s = game::HairTransplant::_instance.get()) {
                    trimmer = s->checkTrimmerindex, iodine = s->checkIindex, scissor = s->checkScissorindex;
                    cutter = s->checkCutterindex, needle = s->checkNeedleindex;
                    iodineSprite = h.image(kIodine2).sprite.str();
                  }
                  return h.e().log().contains("SURGERY COMPLETE");
                },
                5),
            0);
  // Each index must be 2, which shows that the second variant was recorded for all five tools and
  // not just for the last one used.
  EXPECT_EQ(trimmer, 2);
  EXPECT_EQ(iodine, 2);
  EXPECT_EQ(scissor, 2);
  EXPECT_EQ(cutter, 2);
  EXPECT_EQ(needle, 2);
  EXPECT_EQ(iodineSprite, "head_iodine_gold");
  EXPECT_EQ(h.e().log().count("skin collide with 6_needle"), 1);
  h.driver.frame();
  EXPECT_EQ(h.e().activeScene().name, "GamePlayMedia");
}

// The seven tools of the operation do not include the drill or the hair machine, so the stage is
// entered by calling its first method. From there it runs by drags: the drill fills the holes, the
// hair machine fills the hair, and the report follows.
TEST(HairTransplant, TheGraftStageOnTheScreenDirectly) {
  HeadScene h;
  const std::string drill = kTray + "/DrillingMachine/7_Machine", hair = kTray + "/HairMachine/8_HairMachine";
  h.obj(kMarker).setActive(false);  // as at the end of the operation: no other tool on the tray
  ASSERT_TRUE(h.e().callMethod(h.screen(), "DrillMachineAppearOnTray"));
  EXPECT_EQ(h.image(kScreen + "/Character").sprite.str(), "patient_head_0");
  EXPECT_TRUE(h.shown(kScreen + "/hairPointer/Machine"));
  h.trayWith(drill);
  h.run("drag " + drill + " to " + kHead);
  EXPECT_TRUE(h.e().log().contains("headHit collide with 7_Machine"));
  // The hair machine is not expected before the holes are complete, so the fill is waited for
  // first, for at most 13 s.
  ASSERT_GE(h.until([&] { return h.image(kScreen + "/MachineHole").fillAmount() >= 1; }, 13), 0);
  h.trayWith(hair);
  EXPECT_FALSE(h.shown(drill));
  EXPECT_TRUE(h.shown(kScreen + "/hairPointer/HairMachine"));
  h.run("drag " + hair + " to " + kHead);
  ASSERT_GE(h.until([&] { return h.shown(kScreen + "/Report"); }, 16), 0);
  EXPECT_GE(h.image(kScreen + "/MachineHair").fillAmount(), 1);
  EXPECT_FALSE(h.shown("Canvas/BackButton"));
  h.run("tap " + kScreen + "/Report/Card/Next");
  // Next on the report stores the level flag. The following log line shows that it also looked for
  // a level selection screen, which this directly loaded scene does not have.
  EXPECT_EQ(h.app.settings().getInt(game::keys::levelFive), 1);
  EXPECT_TRUE(h.e().log().contains("no level selection screen on the stack"));
}

// A player who only follows the hints: waits for one and drags its tool onto its target.
TEST(HairTransplant, FollowingTheHintsAloneFinishesTheOperation) {
  HeadScene h;
  std::vector<std::string> dragged;
  // The bound of 400 rounds, each with a wait of 0.5 s, ends the test when a hint never comes
  // instead of letting it hang.
  for (int step = 0; step < 400 && !h.e().log().contains("SURGERY COMPLETE"); ++step) {
    h.run("wait 0.5");
    const auto hints = game::Hint::actionable(h.e());
    // While a tool works there may be no hint to act on; the round then just lets time pass.
    if (hints.empty()) continue;
    ASSERT_EQ(hints.size(), 1u) << "one hint at a time";
    game::Hint& hint = *hints.front();
    ASSERT_EQ(hint.action, "drag");
    // The path is noted before the drag, while the hint and its subject are certain to exist; the
    // last drag leads to a scene change.
    dragged.push_back(hint.subject->path());
    h.run("drag " + hint.subject->path() + " to " + hint.target->path());
  }
  EXPECT_TRUE(h.e().log().contains("SURGERY COMPLETE"));
  const std::vector<std::string> tools{kMarker, kTrimmer, kIodine, kScissor, kCutter, kPlate, kNeedle};
  // Comparing the whole list also catches a hint that stays up after its drag, since its tool
  // would then be dragged and listed twice.
  EXPECT_EQ(dragged, tools) << "each tool once, in order";
}

}  // namespace
