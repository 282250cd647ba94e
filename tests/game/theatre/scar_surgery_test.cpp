// The scar operation in its host scene, by drags through the headless driver: the set-up and the
// blink, the whole operation with each tool's effect, the stages whose targets the screen switches
// (either pimple first, each spot once, three machine passes), the laser's timing, the back key,
// and a player who follows only the shown hints.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "game/foundation/hint.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/theatre/quit_pop_up.h"
#include "tests/game/theatre/scar_scene.h"
#include "tests/game/theatre/surgery_fixture.h"

namespace scar_test {
bool ScarScene::trayMoving() {
  return engine::tweenAt<engine::TweenPosition>(obj(kTray), 0)->isPlaying();
}
}  // namespace scar_test

namespace {

using scar_test::kPimpleOne;
using scar_test::kPimpleTwo;
using scar_test::kScreen;
using scar_test::kTray;
using scar_test::ScarScene;

struct Move {
  std::string tool, target;
};
// The operation's drags in order.
const std::vector<Move> kOperation{{"Iodine", "pimpleOne"},
                                   {"Iodine", "pimpleTwo"},
                                   {"Scissor", "pimpleOne"},
                                   {"Scissor", "pimpleTwo"},
                                   {"Tube", "pimpleOne"},
                                   {"Tube", "pimpleTwo"},
                                   {"Plaster", "pimpleOne"},
                                   {"Plaster", "pimpleTwo"},
                                   {"Injection", "InjectionSpots/Spot1"},
                                   {"Injection", "InjectionSpots/Spot2"},
                                   {"Injection", "InjectionSpots/Spot3"},
                                   {"Laser", "ScarTarget"},
                                   {"Machine", "MachineSpots/Pass1"},
                                   {"Machine", "MachineSpots/Pass2"},
                                   {"Machine", "MachineSpots/Pass3"}};
constexpr size_t kFirstScissor = 2, kFirstTube = 4, kFirstPlaster = 6, kFirstInjection = 8, kLaser = 11,
                 kFirstMachine = 12;

// Waits for each of the first n moves' tool to be takeable, checks that a shown hint asks for
// the move, and drags.
void playThrough(ScarScene& s, size_t n, size_t from = 0) {
  for (size_t i = from; i < n; ++i) {
    const Move& m = kOperation[i];
    ASSERT_NO_FATAL_FAILURE(s.ready(m.tool));
    EXPECT_EQ(surgery_test::hintFor(s.e(), s.obj(kTray + "/" + m.tool), s.obj(kScreen + "/" + m.target)), "")
        << "move " << i << ": " << m.tool << " to " << m.target;
    s.drag(m.tool, m.target);
  }
}

bool boxesOn(ScarScene& s, const std::string& path) {
  return s.obj(path).getComponent<engine::Collider3D>()->enabled();
}

// Within a frame and a half of the expected time.
void expectSeconds(double measured, double expected, const std::string& what) {
  EXPECT_NEAR(measured, expected, 1.5 / 60) << what << ": expected " << expected << " s";
}

TEST(ScarSurgery, TheSetUpStoresTheLevelGuidesTheIodineToBothPimplesAndTheEyesBlink) {
  ScarScene s;
  EXPECT_EQ(s.app.settings().getInt(game::keys::currentLevel), 3);
  EXPECT_TRUE(s.manager().isBack);
  EXPECT_TRUE(s.shown(kTray + "/Iodine"));
  for (const char* hand : {"pointerHandOne", "pointerHnadTwo"}) {
    const std::string at = kScreen + "/Pointers/" + hand;
    EXPECT_TRUE(s.shown(at + "/Iodine")) << hand;
    for (const char* other : {"Scissor", "Tube", "Plaster"}) EXPECT_FALSE(s.shown(at + "/" + other)) << hand;
  }
  for (const char* hand : {"injectionPointerOne", "laserPointer", "machinePointerOne"})
    EXPECT_FALSE(s.shown(kScreen + "/Pointers/" + hand)) << hand;
  for (const char* faded : {"PimpleSpillOne", "PimpleSpillTwo", "TubeOne", "TubeTwo"})
    EXPECT_FLOAT_EQ(s.alpha(kScreen + "/" + faded), 0) << faded;
  // Open 1.5 s, closed 0.5 s.
  const std::string eyes = kScreen + "/EyeBlink";
  ASSERT_GE(s.until([&] { return s.shown(eyes); }, 2.5), 0);
  expectSeconds(s.until([&] { return !s.shown(eyes); }, 1), 0.5, "closed");
  expectSeconds(s.until([&] { return s.shown(eyes); }, 2), 1.5, "open");
}

TEST(ScarSurgery, TheWholeOperationShowsEachToolsEffectAndItsNextStoresTheFourthLevel) {
  ScarScene s;
  playThrough(s, 1);
  s.run("wait 0.5");
  EXPECT_TRUE(s.shown(kScreen + "/IodineSpillOne")) << "the drops fall on pimple one";
  EXPECT_FALSE(s.obj(kTray + "/Iodine").getComponent<engine::Collider2D>()->enabled()) << "out of the hand";
  EXPECT_FALSE(s.shown(kScreen + "/Pointers/pointerHnadTwo")) << "no hint while the bottle pours";
  playThrough(s, kFirstScissor, 1);
  ASSERT_NO_FATAL_FAILURE(s.ready("Scissor"));
  EXPECT_FALSE(s.shown(kTray + "/Iodine"));
  EXPECT_FLOAT_EQ(s.alpha(kScreen + "/PimpleSpillOne"), 1) << "both stained";
  EXPECT_FLOAT_EQ(s.alpha(kScreen + "/PimpleSpillTwo"), 1);
  playThrough(s, kFirstTube, kFirstScissor);
  ASSERT_NO_FATAL_FAILURE(s.ready("Tube"));
  EXPECT_FLOAT_EQ(s.alpha(kScreen + "/PimpleSpillOne"), 0) << "both stains scraped";
  EXPECT_FLOAT_EQ(s.alpha(kScreen + "/PimpleSpillTwo"), 0);
  playThrough(s, kFirstTube + 1, kFirstTube);
  s.run("wait 1");
  EXPECT_TRUE(s.shown(kTray + "/Tube/spill")) << "the cream comes out";
  playThrough(s, kFirstPlaster, kFirstTube + 1);
  ASSERT_NO_FATAL_FAILURE(s.ready("Plaster"));
  EXPECT_FLOAT_EQ(s.alpha(kScreen + "/TubeOne"), 0) << "the cream has soaked in";
  playThrough(s, kFirstInjection, kFirstPlaster);
  ASSERT_NO_FATAL_FAILURE(s.ready("Injection"));
  EXPECT_TRUE(s.shown(kScreen + "/PlasterOne"));
  EXPECT_TRUE(s.shown(kScreen + "/PlasterTwo"));
  playThrough(s, kLaser, kFirstInjection);
  ASSERT_NO_FATAL_FAILURE(s.ready("Laser"));
  for (int n = 1; n <= 3; ++n)
    EXPECT_TRUE(s.shown(kScreen + "/InjectionSpots/Spot" + std::to_string(n) + "/Mark")) << n;
  playThrough(s, kFirstMachine, kLaser);
  ASSERT_NO_FATAL_FAILURE(s.ready("Machine"));
  for (int i = 0; i < 7; ++i)
    EXPECT_NEAR(s.alpha(kScreen + "/Scar/Piece" + std::to_string(i)), 0.3f, 0.01f) << i;
  playThrough(s, kOperation.size(), kFirstMachine);
  ASSERT_GE(s.until([&] { return s.shown(kScreen + "/Report"); }, 8), 0);
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(s.alpha(kScreen + "/Scar/Piece" + std::to_string(i)), 0) << i;
  for (const char* gone : {"pimpleOne", "pimpleTwo", "PlasterOne", "PlasterTwo", "BackButton"})
    EXPECT_FALSE(s.shown(kScreen + "/" + gone)) << gone;
  EXPECT_EQ(s.app.settings().getInt(game::keys::levelFour), 0) << "stored only by next";
  const auto* next = s.obj(kScreen + "/Report/Card/Next").getComponent<game::Hint>();
  EXPECT_TRUE(next->isShowing() && next->reachable() && next->action == "tap")
      << "the report's next is the hint";
  s.run("tap " + kScreen + "/Report/Card/Next\nframes 1\nexpect key levelFour 1\nexpect shown " +
        scar_test::kMap + "\nexpect hidden " + kScreen);
  // The map read the key again: the fourth level's lock pulses, with its hint.
  s.run("expect field " + scar_test::kMap + "/Locks/LockFour TweenScale enabled true");
  EXPECT_TRUE(s.obj(scar_test::kMap + "/Locks/LockFour").getComponent<game::Hint>()->isShowing());
}

// The scissor and the tube: whichever pimple goes first, the other still reacts, and the stage ends.
TEST(ScarSurgery, EitherPimpleGoesFirstAndTheOtherStillReactsToTheScissorAndTheTube) {
  struct Case {
    size_t stage;  // first move of the stage in kOperation
    bool oneFirst;
    const char* next;   // the tool that follows
    double lastToNext;  // seconds from the last pimple's treatment to the next tool's arrival
  };
  // Scissor: 4.5 s, then 2.5 s when stain two was last, 1.5 s when stain one was last. Tube: 4.5,
  // 0.8, 1.2 and 1.5 s.
  for (const Case c : {Case{kFirstScissor, true, "Tube", 7.0}, Case{kFirstScissor, false, "Tube", 6.0},
                       Case{kFirstTube, true, "Plaster", 8.0}, Case{kFirstTube, false, "Plaster", 8.0}}) {
    SCOPED_TRACE(std::string(kOperation[c.stage].tool) +
                 (c.oneFirst ? ", pimple one first" : ", pimple two first"));
    ScarScene s;
    playThrough(s, c.stage);
    const std::string tool = kOperation[c.stage].tool;
    const std::string first = c.oneFirst ? "pimpleOne" : "pimpleTwo",
                      second = c.oneFirst ? "pimpleTwo" : "pimpleOne";
    game::ScarSurgery& screen = s.screen();
    const bool scissor = tool == "Scissor";
    auto treated = [&](bool one) {
      if (scissor) return one ? screen.isSpillOne : screen.isSpillTwo;
      return one ? screen.isTubeOne : screen.isTubeTwo;
    };
    ASSERT_NO_FATAL_FAILURE(s.ready(tool));
    s.drag(tool, first);
    ASSERT_GE(s.until([&] { return treated(c.oneFirst); }, 1), 0);
    EXPECT_FALSE(treated(!c.oneFirst));
    ASSERT_NO_FATAL_FAILURE(s.ready(tool));
    EXPECT_FALSE(boxesOn(s, kScreen + "/" + first)) << "the pimple just treated is done for this tool";
    EXPECT_TRUE(boxesOn(s, kScreen + "/" + second)) << "the other one is open";
    EXPECT_EQ(surgery_test::hintFor(s.e(), s.obj(kTray + "/" + tool), s.obj(kScreen + "/" + second)), "");
    s.drag(tool, second);
    ASSERT_GE(s.until([&] { return treated(!c.oneFirst); }, 1), 0) << "the second pimple reacts";
    expectSeconds(s.until([&] { return s.shown(kTray + "/" + c.next); }, 12), c.lastToNext,
                  "to the next tool");
  }
}

TEST(ScarSurgery, BothPlastersOnSendTheTrayForTheSyringe) {
  ScarScene s;
  playThrough(s, kFirstPlaster + 1);
  ASSERT_NO_FATAL_FAILURE(s.ready("Plaster"));
  EXPECT_TRUE(s.manager().isPlasticOne);
  EXPECT_TRUE(s.shown(kScreen + "/PlasterOne"));
  EXPECT_FALSE(s.shown(kScreen + "/PlasterTwo"));
  EXPECT_TRUE(s.shown(kScreen + "/Pointers/pointerHnadTwo/Plaster"));
  EXPECT_FALSE(s.shown(kScreen + "/Pointers/pointerHandOne"));
  s.run("wait 3");
  EXPECT_FALSE(s.shown(kTray + "/Injection")) << "one plaster is not both";
  playThrough(s, kFirstPlaster + 2, kFirstPlaster + 1);
  ASSERT_GE(s.until([&] { return s.manager().isPlasticTwo; }, 1), 0);
  // The plaster's flight back (0.5 s), then 1.5 s with the tray out.
  expectSeconds(s.until([&] { return s.shown(kTray + "/Injection"); }, 4), 2.0, "to the syringe");
  EXPECT_FALSE(s.shown(kTray + "/Plaster"));
}

TEST(ScarSurgery, EachInjectionSpotCountsOnceAndTheThirdSendsTheLaser) {
  ScarScene s;
  playThrough(s, kFirstInjection + 1);
  game::Game_Manager& gm = s.manager();
  ASSERT_GE(s.until([&] { return gm.isInjectionOne; }, 1), 0);
  EXPECT_FALSE(gm.isInJectionTwo);
  EXPECT_FALSE(boxesOn(s, kScreen + "/InjectionSpots/Spot1"));
  ASSERT_NO_FATAL_FAILURE(s.ready("Injection"));
  EXPECT_FALSE(s.shown(kScreen + "/Pointers/injectionPointerOne"));
  EXPECT_TRUE(s.shown(kScreen + "/Pointers/injectionPointerTwo"));
  EXPECT_TRUE(s.shown(kScreen + "/Pointers/injectionPointerThree"));
  // The same spot again: nothing takes the syringe.
  s.drag("Injection", "InjectionSpots/Spot1");
  s.run("wait 1");
  EXPECT_TRUE(s.obj(kTray + "/Injection").getComponent<engine::Collider2D>()->enabled());
  EXPECT_FALSE(gm.isInJectionTwo);
  playThrough(s, kFirstInjection + 3, kFirstInjection + 1);
  EXPECT_TRUE(gm.isInJectionTwo);
  EXPECT_TRUE(gm.isInJectionThree);
  ASSERT_NO_FATAL_FAILURE(s.ready("Laser"));
  EXPECT_FALSE(s.shown(kTray + "/Injection"));
  EXPECT_TRUE(s.shown(kScreen + "/Pointers/laserPointer"));
}

TEST(ScarSurgery, TheLaserPassFadesTheSevenPiecesOnTimeAndAlwaysEndsAfterSixSeconds) {
  ScarScene s;
  playThrough(s, kLaser + 1);
  auto* animator = s.obj(kTray + "/Laser").getComponent<engine::Animator>();
  auto sweeping = [&] { return animator->enabled() && animator->currentClip()->name == "Sweep"; };
  ASSERT_GE(s.until(sweeping, 1), 0) << "LaserAppear";
  const double start = s.now();
  const double expected[7] = {0.5, 1.0, 2.0, 3.5, 4.0, 5.0, 5.5};
  for (int i = 0; i < 7; ++i) {
    const std::string piece = kScreen + "/Scar/Piece" + std::to_string(i);
    ASSERT_GE(s.until([&] { return s.alpha(piece) < 1; }, 6), 0) << i;
    expectSeconds(s.now() - start, expected[i] + 1.0 / 60, "piece " + std::to_string(i) + " starts fading");
  }
  ASSERT_GE(s.until([&] { return !s.shown(kTray + "/Laser/laser"); }, 2), 0);
  expectSeconds(s.now() - start, 6.0, "the beam goes off");
  EXPECT_FALSE(animator->enabled());
  // Then back to the tray (1 s), the tray out (1 s), the machine.
  expectSeconds(s.until([&] { return s.shown(kTray + "/Machine"); }, 3), 2.0, "to the machine");
}

TEST(ScarSurgery, EachMachinePassClearsItsOwnPiecesAndTheThirdEndsWithTheReport) {
  ScarScene s;
  playThrough(s, kFirstMachine);
  const auto piece = [&](int i) { return s.alpha(kScreen + "/Scar/Piece" + std::to_string(i)); };
  struct Pass {
    const char* spot;
    std::vector<int> cleared;
  };
  // Out of order: each spot carries its own pass.
  const std::vector<Pass> passes{{"Pass2", {3, 4}}, {"Pass3", {5, 6}}, {"Pass1", {0, 1, 2}}};
  std::vector<int> clear;
  for (size_t k = 0; k < passes.size(); ++k) {
    SCOPED_TRACE(passes[k].spot);
    ASSERT_NO_FATAL_FAILURE(s.ready("Machine"));
    EXPECT_EQ(surgery_test::hintFor(s.e(), s.obj(kTray + "/Machine"),
                                    s.obj(kScreen + "/MachineSpots/" + passes[k].spot)),
              "");
    s.drag("Machine", std::string("MachineSpots/") + passes[k].spot);
    s.run("wait 2");
    clear.insert(clear.end(), passes[k].cleared.begin(), passes[k].cleared.end());
    for (int i = 0; i < 7; ++i) {
      const bool cleared = std::find(clear.begin(), clear.end(), i) != clear.end();
      EXPECT_NEAR(piece(i), cleared ? 0.f : 0.3f, 0.01f) << "piece " << i;
    }
    EXPECT_EQ(s.screen().machineCounter, int(k)) << "counted when the machine is back";
    if (k == 0) {
      // A pass done does not react again.
      ASSERT_NO_FATAL_FAILURE(s.ready("Machine"));
      EXPECT_FALSE(s.shown(kScreen + "/Pointers/machinePointerTwo"));
      s.drag("Machine", "MachineSpots/Pass2");
      s.run("wait 1");
      EXPECT_TRUE(s.obj(kTray + "/Machine").getComponent<engine::Collider2D>()->enabled());
    }
  }
  ASSERT_GE(s.until([&] { return s.screen().machineCounter == 3; }, 3), 0);
  EXPECT_FALSE(s.shown(kScreen + "/pimpleOne"));
  EXPECT_FALSE(s.shown(kScreen + "/PlasterTwo"));
  EXPECT_FALSE(s.shown(kScreen + "/Report"));
  expectSeconds(s.until([&] { return s.shown(kScreen + "/Report"); }, 3), 2.0, "the report");
  EXPECT_FALSE(s.shown(kScreen + "/BackButton"));
}

// A player who reads nothing: from the map, the bot does what the first actionable hint says
// until the map shows again.
TEST(ScarSurgery, ABotFollowingOnlyTheShownHintsFinishesTheOperationFromTheMap) {
  ScarScene s(false);
  int moves = 0;
  const auto backOnMap = [&] { return s.app.settings().getInt(game::keys::levelFour) == 1; };
  for (int step = 0; step < 400 && !backOnMap(); ++step) {
    std::string move;
    for (const game::Hint* h : game::Hint::actionable(s.e())) {
      if (h->action == "tap") {
        move = "tap " + h->subject->path();
      } else if (h->action == "drag" && h->target.get() != nullptr && h->target->activeInHierarchy()) {
        move = "drag " + h->subject->path() + " to " + h->target->path();
      }
      if (!move.empty()) break;
    }
    if (move.empty()) {
      s.run("wait 0.5");  // a tool at work, the tray on its way: nothing to do
      continue;
    }
    ++moves;
    s.run(move + "\nwait 0.3");
  }
  EXPECT_TRUE(backOnMap()) << "after " << moves << " moves";
  EXPECT_TRUE(s.shown(scar_test::kMap));
  EXPECT_GE(moves, int(kOperation.size()) + 2) << "the map's control, every target, the report's next";
}

}  // namespace

namespace {

// On a scene that sets none of its references, each step is a named error and the frames go on.
TEST(ScarSurgeryPieces, UnsetReferencesAreNamedErrorsNotCrashes) {
  surgery_test::CodeSceneRig rig;
  engine::Engine& e = rig.e;
  game::ScarSurgery* screen = nullptr;
  rig.scenes.add(98, "ScarCodeScene", [&](engine::Engine& en) {
    en.createObject("GameManager")->addComponent<game::Game_Manager>();
    screen = en.createObject("Screen")->addComponent<game::ScarSurgery>();
  });
  ASSERT_TRUE(e.loadSceneNow("ScarCodeScene"));
  for (int i = 0; i < 5; ++i) e.step({}, 1.0 / 60);
  EXPECT_TRUE(e.log().contains("MissingReference: ScarSurgery.pimpleSpillOne (scene ScarCodeScene)"));
  for (const char* step : {"ResetTrayForScissor", "OnTubeOneAppear", "LaserAppear", "MahineImageOneAppear",
                           "OnNextButtonPress", "LevelBack"}) {
    ASSERT_TRUE(e.callMethod(*screen, step)) << step;
  }
  for (int i = 0; i < 120; ++i) e.step({}, 1.0 / 60);
  EXPECT_TRUE(e.log().contains("MissingReference: ScarSurgery.iodine (scene ScarCodeScene)"));
  EXPECT_TRUE(e.log().contains("MissingReference: ScarSurgery.tube (scene ScarCodeScene)"));
  EXPECT_TRUE(e.log().contains("MissingReference: ScarSurgery.scarOnFace[0]"));
  EXPECT_TRUE(e.log().contains("ScarSurgery: no level selection screen on the stack; nothing popped"));
  EXPECT_TRUE(e.log().contains("MissingReference: ScarSurgery.report (scene ScarCodeScene)"));
}

}  // namespace

namespace {

// The back key and the back button on a small code-built stack: the map (8) under the operation
// (13), with or without the quit pop-up (19).
struct BackStack {
  surgery_test::CodeSceneRig rig;
  game::ScarSurgery* screen = nullptr;
  game::QuitPopUp* quit = nullptr;
  engine::GameObject* report = nullptr;

  explicit BackStack(bool withQuitPopUp) {
    rig.scenes.add(98, "ScarCodeScene", [&](engine::Engine& en) {
      en.createObject("GameManager")->addComponent<game::Game_Manager>();
      auto* menuObject = en.createObject("Menus");
      menuObject->setActive(false);  // its table is built when it is shown, with the fields below
      auto* menus = menuObject->addComponent<game::MenuManager>();
      menus->mode = game::MenuManager::Mode::Objects;
      auto* map = en.createObject("Map")->addComponent<game::BaseMenu>();
      map->state = game::GameState::LevelSelectionScene;
      engine::GameObject* screenObject = en.createObject("Screen");
      screen = screenObject->addComponent<game::ScarSurgery>();
      report = en.createObject("Report");
      report->setParent(screenObject);
      report->setActive(false);
      screen->report = report;
      menus->menus.resize(withQuitPopUp ? 3 : 2);
      menus->menus[0] = map;
      menus->menus[1] = screen;
      if (withQuitPopUp) {
        quit = en.createObject("QuitPopUp")->addComponent<game::QuitPopUp>();
        quit->state = game::GameState::QuitPopUp;
        quit->isPopup = true;
        menus->menus[2] = quit;
      }
      menuObject->setActive(true);
    });
    EXPECT_TRUE(e().loadSceneNow("ScarCodeScene"));
    menus().PushMenu(game::GameState::LevelSelectionScene);
    menus().PushMenu(game::GameState::ScarSurgeryScene);
    steps(3);
  }
  engine::Engine& e() { return rig.e; }
  game::MenuManager& menus() { return *game::Singleton<game::MenuManager>::Instance(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) e().step({}, 1.0 / 60);
  }
  void back() {
    engine::FrameInput in;
    in.back = true;
    e().step(in, 1.0 / 60);
    steps(1);
  }
};

TEST(ScarSurgeryBack, TheBackKeyAndTheBackButtonOpenTheQuitPopUpAndItsNoGoesOn) {
  BackStack b(true);
  const std::function<void()> ways[] = {[&] { b.back(); }, [&] { b.e().callMethod(*b.screen, "LevelBack"); }};
  for (const auto& press : ways) {
    press();
    EXPECT_EQ(b.menus().NavigationStackPeek(), game::GameState::QuitPopUp);
    EXPECT_TRUE(b.screen->gameObject().activeInHierarchy()) << "the operation stays under the pop-up";
    EXPECT_EQ(b.e().time().timeScale, 0) << "paused";
    b.back();
    EXPECT_EQ(b.menus().NavigationStackPeek(), game::GameState::QuitPopUp) << "the pop-up's answers answer";
    b.e().callMethod(*b.quit, "OnNoButtonPress");
    b.steps(1);
    EXPECT_EQ(b.menus().NavigationStackPeek(), game::GameState::ScarSurgeryScene);
    EXPECT_EQ(b.e().time().timeScale, 1);
    EXPECT_TRUE(game::Game_Manager::Instance->isBack) << "the key is armed again";
  }
}

TEST(ScarSurgeryBack, OverTheReportTheKeyDoesNothingAndWithoutAQuitPopUpItGoesOneScreenBack) {
  {
    BackStack b(true);
    b.report->setActive(true);
    b.back();
    EXPECT_EQ(b.menus().NavigationStackPeek(), game::GameState::ScarSurgeryScene);
    EXPECT_EQ(b.e().time().timeScale, 1);
    EXPECT_TRUE(game::Game_Manager::Instance->isBack) << "and stays armed";
  }
  {
    BackStack b(false);
    b.back();
    EXPECT_EQ(b.menus().NavigationStackPeek(), game::GameState::LevelSelectionScene) << "not a dead key";
    EXPECT_TRUE(game::Game_Manager::Instance->isBack);
    EXPECT_TRUE(b.e().log().contains("ScarSurgery: scene ScarCodeScene has no QuitPopUp screen"));
  }
}

}  // namespace
