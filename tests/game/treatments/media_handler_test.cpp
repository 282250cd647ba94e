// The media scene's pieces on code-built scenes: the next-tool order, the presentation for an
// index outside the patients, the one holder of the upgraded sprites across scenes, and the lock
// icon that stays where it was created while its parent moves.
#include "game/treatments/media_handler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/motion/tween.h"
#include "engine/systems.h"
#include "game/foundation/stored_keys.h"
#include "game/register_types.h"
#include "game/shell/ui_handler.h"
#include "game/treatments/lock_ui_item.h"
#include "game/treatments/upgraded_tools.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace {

using foundation_test::World;

// Checks four pieces on their own: the choice and unlocking of the next tool on a bare settings
// store, the timed wait before the win window, the single holder of upgraded sprites across two
// scenes, and a lock that keeps its world position under a moving parent. The scene tests first
// register a builder and then load, and pointers set by a builder are valid only after the load.
// Waits are measured by running frames, sixty to a second.
TEST(NextTool, TheFirstFlagNotYetOneInTheOrderIsOfferedAndUnlocked) {
  struct Case {
    std::map<std::string, int> stored;
    // Position in the tool order: the cases place Iodine at 0, Scissor at 1, Cutter at 2 and
    // Trimmer at 5, with -1 when no tool is left.
    int offered;
    const char* unlocked;  // null: nothing changes
  };
  // A flag missing from the store counts as locked, just like a stored 0. BoneCutter is stored as
  // 0 in one case and Trimmer is offered all the same; the last case lacks BoneCutter and still
  // offers nothing, so it has no place in this order.
  const std::vector<Case> cases{
      {{}, 0, game::keys::Iodine},
      {{{"Iodine", 1}, {"Scissor", 1}, {"Cutter", 0}}, 2, game::keys::Cutter},
      {{{"Iodine", 0}, {"Scissor", 1}, {"Cutter", 1}, {"Clipper", 1}, {"Stich", 1}, {"Trimmer", 1}},
       0,
       game::keys::Iodine},
      {{{"Iodine", 1}, {"Scissor", 2}}, 1, game::keys::Scissor},  // only 1 means unlocked
      {{{"Iodine", 1}, {"Scissor", 1}, {"Cutter", 1}, {"Clipper", 1}, {"Stich", 1}, {"BoneCutter", 0}},
       5,
       game::keys::Trimmer},
      {{{"Iodine", 1}, {"Scissor", 1}, {"Cutter", 1}, {"Clipper", 1}, {"Stich", 1}, {"Trimmer", 1}},
       -1,
       nullptr},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // A new store for each case, so a flag unlocked by one cannot change the next.
    engine::SettingsStore store(std::make_unique<engine::MemorySettingsBackend>());
    for (const auto& [k, v] : cases[i].stored) store.setInt(k, v);
    // A copy taken before the unlock, since the store itself is about to change.
    const auto before = store.values();
    EXPECT_EQ(game::firstLockedTool(store), cases[i].offered) << "case " << i;
    const char* flag = game::unlockNextTool(store);
    if (cases[i].unlocked == nullptr) {
      EXPECT_EQ(flag, nullptr) << "case " << i;
      EXPECT_EQ(store.values(), before) << "case " << i;
    } else {
      ASSERT_NE(flag, nullptr) << "case " << i;
      EXPECT_STREQ(flag, cases[i].unlocked) << "case " << i;
      EXPECT_EQ(store.getInt(flag), 1) << "case " << i;
      // An absent flag adds an entry, while a stored one is overwritten in place: the first case
      // goes from 0 entries to 1, the third stays at 6.
      EXPECT_EQ(store.values().size(), before.size() + (before.count(flag) ? 0 : 1)) << "one flag changes";
    }
  }
}

// A media scene with the handler, two panels, the tool pictures and the HUD; no advertising, so
// no video is ever ready.
struct Media : World {
  // Null until the scene builder has run, so tests load the scene before using it.
  game::MediaHandler* media = nullptr;
  engine::GameObject* winPanel = nullptr;
  Media() {
    game::registerAllTypes(e.registry());
    scenes.add(9, "GamePlayMedia", [this](engine::Engine& en) {
      auto root = en.makeDetachedObject("Media");
      media = root->addComponent<game::MediaHandler>();
      for (int i = 0; i < 4; ++i) {
        engine::Ref<engine::GameObject> r;
        r = en.createObject("Patient" + std::to_string(i), root.get());
        // All patients start hidden, so a visible one was chosen by the handler.
        r->setActive(false);
        media->characters.push_back(r);
      }
      media->watchVideoPanel = en.createObject("Offer", root.get());
      media->watchVideoPanel->setActive(false);
      auto* hud = en.createObject("Hud", root.get())->addComponent<game::UiHandler>();
      winPanel = en.createObject("Win", &hud->gameObject());
      winPanel->setActive(false);
      hud->levelWinPanel = winPanel;
      hud->rateUsPanel = en.createObject("Rate", &hud->gameObject());
      en.attachRoot(root);
    });
  }
};

TEST(MediaHandler, AnIndexOutsideThePatientsShowsNoneAndTheLevelIsStillWon) {
  for (int index : {-1, 4, 7}) {
    Media m;
    m.e.settings().setInt(game::keys::CharacterIndex, index);
    m.e.settings().setInt(game::keys::rate, 1);  // rated: the level-complete window, no rate window first
    ASSERT_TRUE(m.e.loadSceneNow("GamePlayMedia"));
    m.frame();
    for (int i = 0; i < 4; ++i)
      EXPECT_FALSE(m.e.findByPath("Media/Patient" + std::to_string(i))->activeSelf()) << index;
    EXPECT_TRUE(m.e.log().contains("MissingReference: MediaHandler.sm")) << "the sound is asked for as usual";
    m.media->complete();
    m.frames(int(4.9 * 60));
    EXPECT_FALSE(m.winPanel->activeSelf());
    m.frames(12);
    EXPECT_TRUE(m.winPanel->activeSelf()) << "no video ready: the level-complete window at once";
    EXPECT_FALSE(m.e.findByPath("Media/Offer")->activeSelf());
  }
}

TEST(MediaHandler, TheOfferWaitsOnGameTime) {
  Media m;
  m.e.settings().setInt(game::keys::rate, 1);  // rated: the level-complete window, no rate window first
  ASSERT_TRUE(m.e.loadSceneNow("GamePlayMedia"));
  m.frame();
  EXPECT_TRUE(m.e.findByPath("Media/Patient0")->activeSelf()) << "absent index: patient 0";
  m.media->complete();
  m.e.setTimeScale(0);
  m.frames(60 * 60);
  EXPECT_FALSE(m.winPanel->activeSelf());
  m.e.setTimeScale(1);
  m.frames(5 * 60 + 2);
  EXPECT_TRUE(m.winPanel->activeSelf());
}

TEST(UpgradedTools, ASecondHolderInALaterSceneRemovesItselfAndTheFirstStays) {
  World w;
  game::registerAllTypes(w.e.registry());
  auto holder = [&w](const char* sprite) {
    // The sprite pointer is copied because this builder runs at scene load, after the outer call
    // has returned.
    return [&w, sprite](engine::Engine& en) {
      auto root = en.makeDetachedObject("UpgradedTools");
      root->addComponent<game::UpgradedTools>()->iodine = sprite;
      en.attachRoot(root);
    };
  };
  w.scenes.add(5, "GamePlayNose", holder("first_iodine"));
  w.scenes.add(9, "GamePlayMedia", holder("second_iodine"));
  ASSERT_TRUE(w.e.loadSceneNow("GamePlayNose"));
  w.frame();
  game::UpgradedTools* first = game::UpgradedTools::_instance.get();
  ASSERT_NE(first, nullptr);
  // The change of scene is only requested here; the frames that follow carry it out.
  w.e.loadScene("GamePlayMedia");
  w.frames(3);
  ASSERT_EQ(w.e.activeScene().name, "GamePlayMedia");
  // The same pointer shows that the first holder outlived its scene, and the sprite name that the
  // second did not overwrite it.
  EXPECT_EQ(game::UpgradedTools::_instance.get(), first);
  EXPECT_EQ(game::UpgradedTools::_instance->iodine, "first_iodine");
  EXPECT_EQ(w.e.findObjectsOfType<game::UpgradedTools>(true).size(), 1u) << "the second copy is gone";
}

TEST(LockUIItem, ALockStaysWhereItWasCreatedWhileItsParentIsTweened) {
  World w;
  game::registerAllTypes(w.e.registry());
  auto motion = engine::installMotionSystems(w.e);
  engine::GameObject* lock = nullptr;
  w.scenes.add(5, "GamePlayNose", [&](engine::Engine& en) {
    auto tray = en.makeDetachedObject("Tray");
    tray->localPosition = {100, 50, 0};
    auto* slide = tray->addComponent<engine::TweenPosition>();
    slide->from = {100, 50, 0};
    slide->to = {-300, 200, 0};
    slide->duration = 1;
    lock = en.createObject("Lock", tray.get());
    lock->localPosition = {20, -10, 0};
    lock->addComponent<game::LockUIItem>();
    en.attachRoot(tray);
  });
  ASSERT_TRUE(w.e.loadSceneNow("GamePlayNose"));
  // The tray's start plus the lock's local offset: 100 + 20 = 120 and 50 - 10 = 40.
  const engine::Vec3 created{120, 40, 0};
  // 90 frames are 1.5 seconds, so the lock is checked during the one-second slide and also after
  // it has ended.
  for (int i = 0; i < 90; ++i) {
    w.frame();
    const engine::Vec3 p = lock->position();
    ASSERT_NEAR(p.x, created.x, 1e-3) << "frame " << i;
    ASSERT_NEAR(p.y, created.y, 1e-3) << "frame " << i;
  }
  // Without this check the test would also pass on a tray that never moved.
  EXPECT_NEAR(w.e.findByPath("Tray")->position().x, -300, 1e-3) << "the tray itself moved";
}

}  // namespace
