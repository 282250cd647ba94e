#include "game/foundation/singleton.h"

#include <gtest/gtest.h>

#include "game/foundation/legacy_game_manager.h"
#include "game/foundation/stored_keys.h"
#include "tests/game/foundation/foundation_fixture.h"

using foundation_test::makeMenuManager;
using foundation_test::World;
using game::Game_Manager;
using game::GameManager;
using game::MenuManager;
using game::Singleton;

namespace {

constexpr const char* kQuitWarning =
    "[Singleton] Instance 'GameManager' already destroyed on application quit. Won't create again - "
    "returning null.";
constexpr const char* kTooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
    "scene "
    "might fix it.";

TEST(StoredSettings, FirstLaunchReadsDefaultsAndGameManagerWritesItsKeysSaved) {
  World w;
  for (const char* key : game::keys::allFixed) {
    // getInt gives 0 for a missing key, so hasKey is what tells an unset key from a stored zero.
    EXPECT_FALSE(w.store->hasKey(key)) << key;
    EXPECT_EQ(w.store->getInt(key), 0) << key;
  }
  EXPECT_EQ(w.store->getInt(game::keys::Level("Level3")), 0);
  // The builder puts its prefix before the name without a separator or a check for repetition:
  // "Level" + "Level3" gives "LevelLevel3".
  EXPECT_EQ(game::keys::Level("Level3"), "LevelLevel3");
  EXPECT_EQ(game::keys::stars("L1"), "starsL1");

  // Stored before the scene loads, so the manager finds the key present; reading 1 afterwards
  // shows that existing values are not overwritten.
  w.store->setInt(game::keys::levelFour, 1);  // an earlier run's progress stays
  w.scenes.add(0, "Ward", [](engine::Engine& e) { e.createObject("Manager")->addComponent<Game_Manager>(); });
  ASSERT_TRUE(w.e.loadSceneNow("Ward"));
  w.frame();

  for (const char* key : game::keys::gameManagerDefaults) EXPECT_TRUE(w.store->hasKey(key)) << key;
  EXPECT_EQ(w.store->getInt(game::keys::levelFour), 1);
  EXPECT_EQ(w.store->getInt(game::keys::RateUs), 0);
  EXPECT_FALSE(w.store->hasKey(game::keys::rate)) << "\"rate\" is another key than \"RateUs\"";
  EXPECT_FALSE(w.store->hasKey(game::keys::CharacterIndex));
  EXPECT_FALSE(w.store->dirty()) << "the defaults are saved";
  ASSERT_TRUE(w.backend->primary.has_value());
  // Parsing the backend's text checks what was really persisted, not the store's view in memory.
  // The equal sizes also show that no key beyond the defaults was saved.
  auto saved = engine::SettingsStore::parse(*w.backend->primary);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->size(), game::keys::gameManagerDefaults.size());
}

TEST(StoredSettings, OlderGameManagerWritesOnlyRateUs) {
  World w;
  // GameManager and Game_Manager are separate types with separate start-up writes; this one stores
  // RateUs but not levelTwo.
  w.scenes.add(0, "Menu", [](engine::Engine& e) { e.createObject("GM")->addComponent<GameManager>(); });
  ASSERT_TRUE(w.e.loadSceneNow("Menu"));
  w.frame();
  EXPECT_TRUE(w.store->hasKey(game::keys::RateUs));
  EXPECT_FALSE(w.store->hasKey(game::keys::levelTwo));
  EXPECT_FALSE(w.store->dirty());
}

TEST(GameManagerRunFields, StartValuesAreSetWhenItFirstRuns) {
  World w;
  Game_Manager* gm = nullptr;
  w.scenes.add(0, "Ward", [&](engine::Engine& e) {
    // Built detached so the fields hold their scene values before the manager is created in the
    // engine.
    auto holder = e.makeDetachedObject("Manager");
    gm = holder->addComponent<Game_Manager>();
    gm->countcuts = 4;  // scene values are overwritten when it first runs
    gm->lifeCounter = 2;
    gm->CheckXray = true;
    gm->GamePlayCount = 7;  // kept: a scene value
    e.attachRoot(holder);
  });
  ASSERT_TRUE(w.e.loadSceneNow("Ward"));
  // No frame has run yet: Instance, isBack and globalCounter are ready straight after the load,
  // while the run fields below are checked after the first frame.
  EXPECT_EQ(Game_Manager::Instance.get(), gm) << "published when created";
  EXPECT_TRUE(gm->isBack);
  EXPECT_EQ(gm->globalCounter, 1);
  w.frame();
  // The first frame turns 4 and 2 into 0 and true into false, whatever the scene had set.
  EXPECT_EQ(gm->countcuts, 0);
  EXPECT_EQ(gm->lifeCounter, 0);
  EXPECT_FALSE(gm->CheckXray);
  EXPECT_EQ(gm->lifeCounterTwo, 3);
  EXPECT_EQ(gm->GamePlayCount, 7);
}

TEST(SingletonBase, FindsTheNewScenesManagerAfterALoad) {
  World w;
  MenuManager* first = nullptr;
  MenuManager* second = nullptr;
  auto build = [](MenuManager*& out) {
    // The returned builder outlives the call to build, but out refers to the test's own first or
    // second, which live until the test ends.
    return [&out](engine::Engine& e) {
      e.createObject("Manager")->addComponent<Game_Manager>();
      out = makeMenuManager(e, {}, MenuManager::Mode::Objects);
    };
  };
  w.scenes.add(0, "GamePlayNose", build(first));
  w.scenes.add(1, "GamePlayHand", build(second));
  ASSERT_TRUE(w.e.loadSceneNow("GamePlayNose"));
  // Asking before the load matters: the instance found here must not be handed out again once its
  // scene is gone.
  EXPECT_EQ(Singleton<MenuManager>::Instance().get(), first);
  w.e.loadScene("GamePlayHand");
  w.frame();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Singleton<MenuManager>::Instance().get(), second);
  EXPECT_EQ(w.e.findObjectsOfType<MenuManager>().size(), 1u);
  EXPECT_FALSE(w.e.log().contains("[Singleton]"));
}

TEST(SingletonBase, ReturnsNoneWithTheWarningOnceAnObjectWasDestroyed) {
  World w;
  w.scenes.add(0, "Menu", [](engine::Engine& e) { e.createObject("GM")->addComponent<GameManager>(); });
  ASSERT_TRUE(w.e.loadSceneNow("Menu"));
  auto found = Singleton<GameManager>::Instance();
  ASSERT_FALSE(found.isNone());
  w.e.destroy(&found->gameObject());
  w.frame();

  // Two requests and a count of 2 show that the warning is logged per request, not once.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(Singleton<GameManager>::Instance().isNone());
  EXPECT_EQ(w.e.log().count(kQuitWarning), 2u);
  EXPECT_TRUE(w.e.findObjectsOfType<GameManager>().empty()) << "no second instance is created";
  // Reaching through the none instance is a logged missing reference, not a crash.
  w.e.guard(nullptr, "test", [] { Singleton<GameManager>::Instance()->GamePlayCount = 1; });
  EXPECT_TRUE(w.e.log().contains("MissingReference: GameManager._instance"));
}

TEST(SingletonBase, CreatesASurvivingInstanceWhenNoneIsLoaded) {
  World w;
  w.scenes.add(0, "A", [](engine::Engine&) {});
  w.scenes.add(1, "B", [](engine::Engine&) {});
  ASSERT_TRUE(w.e.loadSceneNow("A"));
  auto made = Singleton<GameManager>::Instance();
  ASSERT_FALSE(made.isNone());
  EXPECT_EQ(made->gameObject().name, "(singleton) GameManager");
  EXPECT_TRUE(
      w.e.log().contains("[Singleton] An instance of GameManager is needed in the scene, so '(singleton) "
                         "GameManager' was created"));
  w.e.loadScene("B");
  w.frame();
  EXPECT_EQ(Singleton<GameManager>::Instance().get(), made.get()) << "it survives the load";
  EXPECT_EQ(w.e.log().count("[Singleton] An instance of"), 1u);
}

TEST(SingletonBase, TwoLoadedObjectsLogTheErrorAndOneIsUsed) {
  World w;
  w.scenes.add(0, "Menu", [](engine::Engine& e) {
    e.createObject("GM1")->addComponent<GameManager>();
    e.createObject("GM2")->addComponent<GameManager>();
  });
  ASSERT_TRUE(w.e.loadSceneNow("Menu"));
  auto one = Singleton<GameManager>::Instance();
  EXPECT_FALSE(one.isNone());
  // Counted before the second request, so this covers a single lookup. The test does not fix which
  // object wins, just that later lookups agree; both objects stay loaded.
  EXPECT_EQ(w.e.log().count(kTooMany), 1u);
  EXPECT_EQ(Singleton<GameManager>::Instance().get(), one.get());
  EXPECT_EQ(w.e.findObjectsOfType<GameManager>().size(), 2u);
}

TEST(SingletonBase, StaticsStartOverWithANewEngine) {
  {
    // The inner block ends this World before the next engine starts. Its destructor body resets
    // the statics first and the engine member is destroyed after that, so the flag can be set
    // again after the reset.
    World w;
    w.scenes.add(0, "Menu", [](engine::Engine& e) { e.createObject("GM")->addComponent<GameManager>(); });
    ASSERT_TRUE(w.e.loadSceneNow("Menu"));
    ASSERT_FALSE(Singleton<GameManager>::Instance().isNone());
  }  // the engine's end destroys the object, which sets the quit flag
  // A bare engine and not a World, whose constructor resets the foundation statics and would hide
  // a flag left over from the first engine.
  engine::Engine fresh;
  fresh.log().setEcho(false);
  // No scene is loaded here, so a valid result means that the singleton created its own object.
  EXPECT_FALSE(Singleton<GameManager>::Instance().isNone());
  EXPECT_FALSE(fresh.log().contains("already destroyed"));
}

}  // namespace
