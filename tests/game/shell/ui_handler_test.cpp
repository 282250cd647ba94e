// The level-outcome HUD on small code-built scenes: the tool locks of an operating screen by the
// stored flags (and none in the media scene), references a scene leaves unset, the run counters
// on every exit, and the two menu-stack screens.
#include "game/shell/ui_handler.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/scenes/prefab_library.h"
#include "game/foundation/foundation_statics.h"
#include "game/foundation/stored_keys.h"
#include "game/register_types.h"
#include "game/shell/pause_menu.h"
#include "game/shell/rate_us_window.h"
#include "game/ward/game_handler.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace {

using foundation_test::World;

// An operating screen's tray: seven lock icons and the second-variant tools, whose colliders the
// scene leaves disabled; the HUD is given them as a surgery scene's instance of it would.
struct Theatre : World {
  game::UiHandler* hud = nullptr;
  std::vector<engine::GameObject*> locks;
  std::map<std::string, engine::GameObject*> tools;
  // Read by build when the scene loads, so a test must change it, and leaveUnset below, before
  // calling start.
  size_t lockCount = 7;
  std::vector<std::string> leaveUnset;  // tool fields the scene does not set

  // The collider starts disabled, so a tool that is touchable later can only have been enabled by
  // the HUD. Every tool is also kept by name, whether or not the HUD is given it.
  engine::GameObject* tool(engine::GameObject* tray, const std::string& name) {
    auto* t = e.createObject(name, tray);
    t->addComponent<engine::Collider2D>()->setEnabled(false);
    tools[name] = t;
    return t;
  }

  // Runs as the scene's builder. It fills in the HUD while the root is still detached, and
  // attaches it last, so the HUD meets its locks and tools complete.
  void build(engine::Engine& en) {
    auto root = en.makeDetachedObject("LevelHud");
    hud = root->addComponent<game::UiHandler>();
    for (const char* panel : {"LevelWin", "LevelFail", "Pause", "RateUs"})
      en.createObject(panel, root.get())->setActive(false);
    hud->levelWinPanel = root->find("LevelWin");
    hud->pausePanel = root->find("Pause");
    auto* tray = en.createObject("Tray", root.get());
    // A lock's place in the list is its meaning to the HUD, so the test's own list keeps the same
    // order and lockShown(i) speaks of the same icon.
    for (size_t i = 0; i < lockCount; ++i) {
      locks.push_back(en.createObject("Lock" + std::to_string(i), tray));
      engine::Ref<engine::GameObject> r;
      r = locks.back();
      hud->locks.push_back(r);
    }
    // Pairs each object name with the address of the HUD field it belongs in. The same names serve
    // as keys for touchable and leaveUnset.
    const std::vector<std::pair<std::string, engine::Ref<engine::GameObject>*>> fields{
        {"iodine2", &hud->iodine2},         {"scissor2", &hud->scissor2},
        {"cutter2", &hud->cutter2},         {"clipperOne2", &hud->clipperOne2},
        {"clipperTwo2", &hud->clipperTwo2}, {"stitchesTool2", &hud->stitchesTool2},
        {"needle2", &hud->needle2},         {"trimmer2", &hud->trimmer2}};
    for (const auto& [name, field] : fields) {
      auto* t = tool(tray, name);
      // A tool left unset still exists in the tray, so a test can check that its collider stayed
      // disabled.
      if (std::find(leaveUnset.begin(), leaveUnset.end(), name) == leaveUnset.end()) *field = t;
    }
    en.attachRoot(root);
  }

  // The flags are stored before the load because the HUD reads them as it starts, and the frame
  // gives it the chance to do so. The builder captures this object, so a Theatre must stay where
  // it was made.
  bool start(const std::string& scene, int index, const std::vector<const char*>& unlocked) {
    scenes.add(index, scene, [this](engine::Engine& en) { build(en); });
    for (const char* flag : unlocked) e.settings().setInt(flag, 1);
    if (!e.loadSceneNow(scene)) return false;
    frame();
    return true;
  }
  [[nodiscard]] bool lockShown(size_t i) const { return locks[i]->activeSelf(); }
  [[nodiscard]] bool touchable(const std::string& t) const {
    return tools.at(t)->getComponent<engine::Collider2D>()->enabled();
  }
};

TEST(UiHandlerLocks, AnOperatingScreenShowsTheStoredToolsUnlockedBothClippersTouchable) {
  // The three screens share one lock layout, and each gets a fresh world so no flag or object
  // carries over.
  for (auto [scene, index] : std::vector<std::pair<std::string, int>>{
           {"GamePlayNose", 5}, {"GamePlayFoot", 7}, {"GamePlayHand", 8}}) {
    Theatre t;
    ASSERT_TRUE(t.start(scene, index, {game::keys::Iodine, game::keys::Clipper}));
    EXPECT_FALSE(t.lockShown(0)) << scene;
    // Lock 3 is the clipper's. Its single flag frees two tools, clipperOne2 and clipperTwo2, while
    // Iodine frees one.
    EXPECT_FALSE(t.lockShown(3)) << scene;
    // The five locks without a stored flag must stay, which catches a HUD that opens everything
    // once any flag is set.
    for (size_t i : {1, 2, 4, 5, 6}) EXPECT_TRUE(t.lockShown(i)) << scene << " lock " << i;
    EXPECT_TRUE(t.touchable("iodine2"));
    EXPECT_TRUE(t.touchable("clipperOne2"));
    EXPECT_TRUE(t.touchable("clipperTwo2"));
    for (const char* still : {"scissor2", "cutter2", "stitchesTool2", "needle2", "trimmer2"}) {
      EXPECT_FALSE(t.touchable(still)) << scene << " " << still;
    }
  }
}

TEST(UiHandlerLocks, TheHeadScreenUsesItsFiveLocksAndTheMediaSceneNone) {
  {
    Theatre t;
    // This screen has its own layout: Stich sits at index 3, where the other screens have the
    // clipper, and Trimmer at 4. The stored Clipper flag therefore opens nothing here.
    t.lockCount = 5;
    ASSERT_TRUE(t.start("GamePlayHead", 6, {game::keys::Stich, game::keys::Trimmer, game::keys::Clipper}));
    EXPECT_FALSE(t.lockShown(3)) << "Stich is the head screen's fourth lock";
    EXPECT_FALSE(t.lockShown(4));
    for (size_t i : {0, 1, 2}) EXPECT_TRUE(t.lockShown(i)) << i;
    // On this screen the Stich flag frees the needle, and stitchesTool2 stays disabled.
    EXPECT_TRUE(t.touchable("needle2"));
    EXPECT_TRUE(t.touchable("trimmer2"));
    EXPECT_FALSE(t.touchable("clipperOne2")) << "no clipper on the head screen";
    EXPECT_FALSE(t.touchable("stitchesTool2"));
  }
  {
    Theatre t;
    // With every flag stored, all seven locks would open on an operating screen. That they all
    // stay shown proves the scene decides, not the flags.
    std::vector<const char*> all(game::keys::toolFlags.begin(), game::keys::toolFlags.end());
    ASSERT_TRUE(t.start("GamePlayMedia", 9, all));
    for (size_t i = 0; i < 7; ++i) EXPECT_TRUE(t.lockShown(i)) << i;
    EXPECT_FALSE(t.touchable("iodine2"));
  }
}

TEST(UiHandlerLocks, ReferencesTheSceneLeavesUnsetAreNamedAndTheRestIsApplied) {
  Theatre t;
  // The HUD looks for seven locks here, so indexes 3 to 6 are reported. The test checks the first
  // and the last of them.
  t.lockCount = 3;  // locks[3] and up are missing
  t.leaveUnset = {"cutter2", "clipperTwo2"};
  std::vector<const char*> all(game::keys::toolFlags.begin(), game::keys::toolFlags.end());
  ASSERT_TRUE(t.start("GamePlayNose", 5, all));
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(t.lockShown(i)) << i;
  for (const char* line : {"MissingReference: UiHandler.cutter2 (scene GamePlayNose)",
                           "MissingReference: UiHandler.clipperTwo2 (scene GamePlayNose)",
                           "MissingReference: UiHandler.locks[3] (scene GamePlayNose)",
                           "MissingReference: UiHandler.locks[6] (scene GamePlayNose)"}) {
    EXPECT_TRUE(t.e.log().contains(line)) << line;
  }
  // A gap stops only its own step: clipperOne2 is enabled although both its lock icon and the
  // second clipper are missing.
  EXPECT_TRUE(t.touchable("iodine2"));
  EXPECT_TRUE(t.touchable("clipperOne2")) << "the first clipper is unlocked though the second is unset";
  EXPECT_TRUE(t.touchable("stitchesTool2"));
  EXPECT_FALSE(t.touchable("cutter2"));
}

TEST(UiHandlerExits, EveryExitClearsTheRunCounters) {
  using Exit = void (game::UiHandler::*)();
  // Pointers to members let the four exits run through the same checks; the name picks the
  // expected result below.
  const std::array<std::pair<const char*, Exit>, 4> exits{{{"next", &game::UiHandler::next},
                                                           {"retry", &game::UiHandler::retry},
                                                           {"home", &game::UiHandler::home},
                                                           {"homeFail", &game::UiHandler::homeFail}}};
  for (const auto& [name, exit] : exits) {
    Theatre t;
    // The destinations are empty scenes, there only so that the load can succeed.
    t.scenes.add(1, "MainMenu", [](engine::Engine&) {});
    t.scenes.add(2, "PatientSelection", [](engine::Engine&) {});
    ASSERT_TRUE(t.start("GamePlayMedia", 9, {}));
    // The counter is static and outlives a scene, so an exit that did not clear it would carry the
    // 6 into the next run.
    game::GameHandler::toolCounter = 6;
    // Stops time first, so that the time scale afterwards shows which exits start it again.
    t.hud->pauseButton();
    EXPECT_EQ(t.e.time().timeScale, 0);
    (t.hud->*exit)();
    // Checked before the frame, so the exit itself must clear the counter and cannot leave it to
    // the next scene.
    EXPECT_EQ(game::GameHandler::toolCounter, 0) << name;
    // The scene change takes effect during this frame, not inside the exit call.
    t.frame();
    // Searching only at position 0 makes this a starts-with test, true for both home and homeFail.
    const bool leavesForMenu = std::string(name).rfind("home", 0) == 0;
    // Next leaves from the level-complete window only; home and retry (also offered by the pause
    // panel) let the time run again, or the scene they load would stand still.
    const bool letsTimeRun = std::string(name) != "next";
    EXPECT_EQ(t.e.time().timeScale, letsTimeRun ? 1 : 0) << name;
    const char* expected = std::string(name) == "next" ? "PatientSelection"
                           : leavesForMenu             ? "MainMenu"
                                                       : "GamePlayMedia";
    EXPECT_EQ(t.e.activeScene().name, expected) << name;
  }
}

TEST(UiHandlerExits, AHudWithoutASoundManagerSaysSoAndStillLeaves) {
  Theatre t;
  t.scenes.add(2, "PatientSelection", [](engine::Engine&) {});
  ASSERT_TRUE(t.start("GamePlayMedia", 9, {}));
  // This scene has no sound manager. The exit must report that and still do its other two jobs,
  // clearing the counter and changing the scene.
  game::GameHandler::toolCounter = 2;
  t.hud->next();
  EXPECT_EQ(game::GameHandler::toolCounter, 0);
  EXPECT_TRUE(t.e.log().contains("MissingReference: UiHandler.sm (scene GamePlayMedia)"));
  t.frame();
  EXPECT_EQ(t.e.activeScene().name, "PatientSelection");
}

// The two menu-stack screens over an operating screen.
struct StackScene : World {
  game::MenuManager* mm = nullptr;
  game::PauseMenu* pause = nullptr;
  game::RateUS* rate = nullptr;
  StackScene() {
    scenes.add(5, "GamePlayNose", [this](engine::Engine& en) {
      en.createObject("GameManager")->addComponent<game::Game_Manager>();
      auto* screens = en.createObject("Screens");
      auto* surgery =
          foundation_test::makeScreen(en, screens, "Surgery", game::GameState::NoseSurgery, false);
      pause = en.createObject("Pause", screens)->addComponent<game::PauseMenu>();
      pause->state = game::GameState::QuitPopUp;
      pause->isPopup = true;
      rate = en.createObject("Rate", screens)->addComponent<game::RateUS>();
      rate->state = game::GameState::RateUs;
      rate->isPopup = true;
      rate->ratingPage = "https://pocket-clinic.example/store/rate";
      mm = foundation_test::makeMenuManager(en, {surgery, pause, rate}, game::MenuManager::Mode::Objects);
    });
    EXPECT_TRUE(e.loadSceneNow("GamePlayNose"));
    frame();
    // Puts the surgery screen at the bottom of the stack, so closing a pop-up has a known screen
    // to return to.
    mm->PushMenu(game::GameState::NoseSurgery);
  }
};

TEST(StackScreens, PauseNoRunsTheGameAndCloses_RateYesOpensTheRatingPageAndCloses) {
  StackScene s;
  s.mm->PushMenu(game::GameState::QuitPopUp);
  // Stopped here and again before No, so each answer has to restart time by its own doing.
  s.e.setTimeScale(0);
  s.pause->Yes();
  EXPECT_EQ(s.e.time().timeScale, 1);
  EXPECT_EQ(s.mm->NavigationStackPeek(), game::GameState::QuitPopUp) << "yes leaves the pop-up to its scene";
  s.e.setTimeScale(0);
  // Unlike Yes, No also takes the pop-up off the stack, which brings the surgery screen back to
  // the top.
  s.pause->No();
  EXPECT_EQ(s.e.time().timeScale, 1);
  EXPECT_EQ(s.mm->NavigationStackPeek(), game::GameState::NoseSurgery);

  s.mm->PushMenu(game::GameState::RateUs);
  s.rate->No();
  EXPECT_EQ(s.mm->NavigationStackPeek(), game::GameState::NoseSurgery);
  // Both answers close the pop-up, so the log is what tells them apart: No must leave no trace of
  // a link.
  EXPECT_FALSE(s.e.log().contains("Open URL"));
  s.mm->PushMenu(game::GameState::RateUs);
  s.rate->Yes();
  EXPECT_TRUE(s.e.log().contains("Open URL: https://pocket-clinic.example/store/rate"));
  EXPECT_EQ(s.mm->NavigationStackPeek(), game::GameState::NoseSurgery);
  // Leaving the stack also hides the screen's object, not just its entry.
  EXPECT_FALSE(s.rate->gameObject().activeSelf());
}

TEST(StackScreens, ARatingLinkThatIsNotHttpIsRefused) {
  StackScene s;
  // The link is judged when it is opened, so a value set on the component after loading is still
  // refused for its scheme.
  s.rate->ratingPage = "file:///etc/passwd";
  s.mm->PushMenu(game::GameState::RateUs);
  s.rate->Yes();
  EXPECT_FALSE(s.e.log().contains("Open URL"));
  EXPECT_TRUE(s.e.log().contains("Refused to open a link"));
}

}  // namespace

// The HUD prefab adopted by a surgery scene file (the fixture above, served as "GamePlayNose"
// beside the real prefab and build list).
namespace {

// Loads a scene from JSON through the real library, where the tests above build theirs in code, to
// show that the prefab's own wiring gives the same lock results.
TEST(UiHandlerPrefab, ASurgerySceneAdoptsTheHudWithOneInstanceAndItsLocksFollowTheFlags) {
  World w;
  // The types must be registered before the library is used, since scene files name their
  // components and the registry turns those names into objects.
  game::registerAllTypes(w.e.registry());
  const engine::FileReader assets = engine::folderReader(POCKET_ASSETS_DIR);
  const engine::FileReader tests = engine::folderReader(POCKET_TESTS_DIR);
  // Swaps a single path for the fixture and reads all others from the real assets. The HUD prefab
  // and build list under test are therefore the ones the game uses.
  engine::SceneLibrary library(
      [&](const std::string& path) {
        return path == "scenes/GamePlayNose.json" ? tests("game/shell/hud_adoption_fixture.json")
                                                  : assets(path);
      },
      w.e.registry());
  // The call returns the problems it found, so an empty result means success. It must come before
  // the load, which finds the scene by name in this list.
  ASSERT_TRUE(library.readBuildList(w.e.buildList()).empty());
  w.e.setSceneLoader(library.makeLoader());
  w.e.settings().setInt(game::keys::Iodine, 1);
  w.e.settings().setInt(game::keys::Clipper, 1);
  // On failure the last log line is added to the message, as that is where the reason for a failed
  // load is likely to be.
  ASSERT_TRUE(w.e.loadSceneNow("GamePlayNose"))
      << (w.e.log().lines().empty() ? "" : w.e.log().lines().back().text);
  w.frame();
  auto touchable = [&](const char* path) {
    return w.e.findByPath(std::string("Canvas/Tray/") + path)->getComponent<engine::Collider2D>()->enabled();
  };
  // Iodine opens lock 0 and Clipper lock 3; Lock1 and Scissor2 belong to no stored flag and must
  // stay as the scene left them.
  EXPECT_FALSE(w.e.findByPath("Canvas/Tray/Locks/Lock0")->activeSelf());
  EXPECT_FALSE(w.e.findByPath("Canvas/Tray/Locks/Lock3")->activeSelf());
  EXPECT_TRUE(w.e.findByPath("Canvas/Tray/Locks/Lock1")->activeSelf());
  EXPECT_TRUE(touchable("Iodine2"));
  EXPECT_TRUE(touchable("ClipperOne2"));
  EXPECT_TRUE(touchable("ClipperTwo2"));
  EXPECT_FALSE(touchable("Scissor2"));
  game::UiHandler* hud = game::UiHandler::_instance.get();
  // Stops the test if no HUD registered itself, since the lines below dereference it.
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->watchBackKey);
  // Compares addresses, so a reference to some other object named Pause would not pass.
  EXPECT_EQ(hud->pausePanel.get(), w.e.findByPath("LevelHud/Pause")) << "the prefab's own windows";
  // Presses the back key. With watchBackKey off the HUD must ignore it, or its pause window would
  // open over the scene's own screens.
  w.frame(true);
  EXPECT_FALSE(w.e.findByPath("LevelHud/Pause")->activeSelf())
      << "the scene's screens answer the back key here";
}

}  // namespace
