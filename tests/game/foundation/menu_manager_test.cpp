#include "game/foundation/menu_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/foundation/foundation_fixture.h"

using foundation_test::makeMenuManager;
using foundation_test::makeScreen;
using foundation_test::World;
using game::BaseMenu;
using game::Game_Manager;
using game::GameState;
using game::GameStateStack;
using game::MenuManager;
using game::Singleton;

namespace {

// A surgery scene: an operating screen, its zoom (both full screens) and a rate-us pop-up.
struct SurgeryScene : World {
  // The engine owns all of these objects; the pointers are filled by the scene builder and stay
  // null until the load in the constructor has run.
  Game_Manager* gm = nullptr;
  BaseMenu* screen = nullptr;
  BaseMenu* zoom = nullptr;
  BaseMenu* popup = nullptr;
  MenuManager* mm = nullptr;
  engine::GameObject* screens = nullptr;

  explicit SurgeryScene(MenuManager::Mode mode = MenuManager::Mode::Objects) {
    // Order matters here: the screens must exist before makeMenuManager, which stores references
    // to them and attaches the manager with its fields already set.
    scenes.add(0, "GamePlayNose", [this, mode](engine::Engine& en) {
      gm = en.createObject("GameManager")->addComponent<Game_Manager>();
      screens = en.createObject("Screens");
      if (mode == MenuManager::Mode::Templates) screens->setActive(false);  // templates are not shown
      screen = makeScreen(en, screens, "Surgery", GameState::NoseSurgery, false);
      zoom = makeScreen(en, screens, "Zoom", GameState::NoseSurgeryZoom, false);
      popup = makeScreen(en, screens, "RateUs", GameState::RateUs, true);
      en.createObject("Canvas")->tag = "Root";
      mm = makeMenuManager(en, {screen, zoom, popup}, mode);
    });
    EXPECT_TRUE(e.loadSceneNow("GamePlayNose"));
    // Game_Manager sets its start values when it first runs, so one frame passes before a test
    // changes anything.
    frame();
  }
  // Reads the screen's own flag, not activeInHierarchy: in Templates mode the parent is inactive,
  // which would make every template look hidden whatever its own state.
  [[nodiscard]] bool shown(const BaseMenu* bm) const { return bm->gameObject().activeSelf(); }
};

TEST(MenuStack, CreationHidesEveryScreenAndStartsEmpty) {
  SurgeryScene s;
  EXPECT_TRUE(s.mm->navigationStack.empty());
  EXPECT_FALSE(s.shown(s.screen));
  EXPECT_FALSE(s.shown(s.zoom));
  EXPECT_FALSE(s.shown(s.popup));
  EXPECT_EQ(Singleton<MenuManager>::Instance().get(), s.mm);
}

TEST(MenuStack, PopupOverAScreenKeepsBothAndPopShowsTheScreenAgain) {
  SurgeryScene s;
  s.mm->PushMenu(GameState::NoseSurgery);
  s.mm->PushMenu(GameState::RateUs);
  EXPECT_TRUE(s.shown(s.screen));
  EXPECT_TRUE(s.shown(s.popup));
  // Stack_Peek is Game_Manager's copy of the top state and has to follow both the push and the
  // pop.
  EXPECT_EQ(s.gm->Stack_Peek, GameState::RateUs);

  s.mm->PopMenu();
  EXPECT_FALSE(s.shown(s.popup));
  EXPECT_TRUE(s.shown(s.screen));
  EXPECT_EQ(s.gm->Stack_Peek, GameState::NoseSurgery);
  EXPECT_EQ(s.mm->navigationStack, GameStateStack{GameState::NoseSurgery});
  // The log texts are matched literally, with the state name joined on without a space, so
  // rewording a message breaks this test.
  EXPECT_TRUE(s.e.log().contains("_______2"));
  EXPECT_TRUE(s.e.log().contains("________________my state peekNoseSurgery"));
}

TEST(MenuStack, FullScreenHidesTheOneBelowAndPopBringsItBack) {
  SurgeryScene s;
  s.mm->PushMenu(GameState::NoseSurgery);
  s.mm->PushMenu(GameState::NoseSurgeryZoom);
  EXPECT_FALSE(s.shown(s.screen));
  EXPECT_TRUE(s.shown(s.zoom));
  EXPECT_EQ(s.mm->NavigationStackPeek(), GameState::NoseSurgeryZoom);
  s.mm->PopMenu();
  EXPECT_TRUE(s.shown(s.screen));
  EXPECT_FALSE(s.shown(s.zoom));
}

TEST(MenuStack, BackKeyDoesNothingWithOneEntryAndPopsWithTwo) {
  SurgeryScene s;
  s.mm->PushMenu(GameState::NoseSurgery);
  // The last entry stays on the stack, so the back key cannot leave the player without a screen.
  s.frame(true);
  EXPECT_EQ(s.mm->navigationStack, GameStateStack{GameState::NoseSurgery});
  EXPECT_TRUE(s.shown(s.screen));

  s.mm->PushMenu(GameState::RateUs);
  s.frame();
  EXPECT_EQ(s.mm->navigationStack.size(), 2u) << "no back key, no pop";
  s.frame(true);  // both screens are visible; one press pops once
  EXPECT_EQ(s.mm->navigationStack, GameStateStack{GameState::NoseSurgery});
  EXPECT_FALSE(s.shown(s.popup));
  EXPECT_TRUE(s.shown(s.screen));
}

TEST(MenuStack, PopToStateTakesOffEverythingAboveIt) {
  struct Case {
    GameStateStack pushed;
    GameState target;
    GameStateStack left;
    std::vector<GameState> visible;
  };
  const Case cases[] = {
      {{GameState::NoseSurgery, GameState::NoseSurgeryZoom, GameState::RateUs},
       GameState::NoseSurgeryZoom,
       {GameState::NoseSurgery, GameState::NoseSurgeryZoom},
       {GameState::NoseSurgeryZoom}},
      {{GameState::NoseSurgery, GameState::NoseSurgeryZoom, GameState::RateUs},
       GameState::NoseSurgery,
       {GameState::NoseSurgery},
       {GameState::NoseSurgery}},
      // The top itself: it is hidden and shown again; the screen under the pop-up stays.
      {{GameState::NoseSurgery, GameState::RateUs},
       GameState::RateUs,
       {GameState::NoseSurgery, GameState::RateUs},
       {GameState::NoseSurgery, GameState::RateUs}},
  };
  for (const auto& c : cases) {
    SurgeryScene s;
    for (auto g : c.pushed) s.mm->PushMenu(g);
    s.gm->Stack_Peek = GameState::MainMenuScene;
    s.mm->PopMenuToState(c.target);
    EXPECT_EQ(s.mm->navigationStack, c.left) << gameStateName(c.target);
    EXPECT_EQ(s.gm->Stack_Peek, c.target);
    for (auto* bm : {s.screen, s.zoom, s.popup}) {
      const bool expected = std::find(c.visible.begin(), c.visible.end(), bm->state) != c.visible.end();
      EXPECT_EQ(s.shown(bm), expected) << gameStateName(c.target) << " / " << gameStateName(bm->state);
    }
  }
}

TEST(MenuStack, FaultyCallsLogAnErrorAndDoNotCrash) {
  {  // popping an empty stack
    SurgeryScene s;
    s.mm->PopMenu();
    EXPECT_TRUE(s.mm->navigationStack.empty());
    EXPECT_TRUE(s.e.log().contains("MenuManager.PopMenu: the navigation stack is empty"));
  }
  {  // popping to a state that was never pushed: everything comes off, nothing is shown
    SurgeryScene s;
    s.mm->PushMenu(GameState::NoseSurgery);
    s.mm->PushMenu(GameState::RateUs);
    s.mm->PopMenuToState(GameState::HairTransplant);
    EXPECT_TRUE(s.mm->navigationStack.empty());
    EXPECT_TRUE(
        s.e.log().contains("MenuManager.PopMenuToState: HairTransplant is not on the navigation stack"));
    EXPECT_FALSE(s.shown(s.screen));
    EXPECT_FALSE(s.shown(s.popup));
    EXPECT_EQ(s.gm->Stack_Peek, GameState::RateUs);
  }
  {  // pushing a state this scene has no screen for
    SurgeryScene s;
    s.mm->PushMenu(GameState::NoseSurgery);
    s.mm->PushMenu(GameState::StoryOne);
    EXPECT_EQ(s.mm->navigationStack, GameStateStack{GameState::NoseSurgery});
    EXPECT_TRUE(s.shown(s.screen));
    EXPECT_TRUE(s.e.log().contains("MenuManager has no screen for StoryOne"));
  }
  {  // the back key on an empty stack
    SurgeryScene s;
    s.screen->gameObject().setActive(true);
    s.frame(true);
    EXPECT_TRUE(s.mm->navigationStack.empty());
    EXPECT_TRUE(s.e.log().contains("MenuManager.PopMenu: the navigation stack is empty"));
  }
}

// The fallback is also a real state, so a caller that must tell the two apart has to test
// navigationStack for emptiness first.
TEST(MenuStack, PeekOnAnEmptyStackGivesNoseSurgeryZoom) {
  SurgeryScene s;
  EXPECT_EQ(s.mm->NavigationStackPeek(), GameState::NoseSurgeryZoom);
  EXPECT_TRUE(s.e.log().contains("peek failed"));
}

TEST(MenuStack, ParkedStackIsTakenBackByTheNextManagerOfTheScene) {
  SurgeryScene s;
  s.mm->PushMenu(GameState::NoseSurgery);
  s.mm->PushMenu(GameState::NoseSurgeryZoom);
  s.e.destroy(&s.mm->gameObject());
  s.frame();
  // A reference to the live map, so the edits further down are what the new manager sees.
  auto& parked = s.gm->navigationManager.navigationStacks;
  ASSERT_EQ(parked.count("GamePlayNose"), 1u);
  EXPECT_EQ(parked["GamePlayNose"], (GameStateStack{GameState::NoseSurgery, GameState::NoseSurgeryZoom}));

  // Zoom was left visible by the destroyed manager; hiding it makes the later check prove that the
  // new manager showed the restored top.
  s.zoom->gameObject().setActive(false);
  auto* again = makeMenuManager(s.e, {s.screen, s.zoom, s.popup}, MenuManager::Mode::Objects);
  EXPECT_EQ(again->navigationStack, (GameStateStack{GameState::NoseSurgery, GameState::NoseSurgeryZoom}));
  EXPECT_TRUE(parked.empty()) << "the parked entry is removed";
  EXPECT_TRUE(s.shown(s.zoom));
  EXPECT_FALSE(s.shown(s.screen));

  // Purging keeps the stack while an entry is parked for the scene, and empties it otherwise.
  parked["GamePlayNose"] = {};
  // The parked entry is an empty stack, yet it still protects the two entries: what counts is that
  // the scene's key is present, not what it holds.
  again->PurgeNavigationStack();
  EXPECT_EQ(again->navigationStack.size(), 2u);
  parked.clear();
  again->PurgeNavigationStack();
  EXPECT_TRUE(again->navigationStack.empty());
}

TEST(MenuStack, SceneLoadParksTheStackWhileGameManagerLives) {
  SurgeryScene s;
  // The target scene has no MenuManager, so nothing there can take over the stack.
  s.scenes.add(1, "GamePlayHand", [](engine::Engine&) {});
  s.mm->PushMenu(GameState::NoseSurgery);
  // Only a Game_Manager that survives the load keeps the parked stack.
  s.e.dontDestroyOnLoad(&s.gm->gameObject());
  s.e.loadScene("GamePlayHand");
  s.frame();
  EXPECT_EQ(s.gm->navigationManager.navigationStacks["GamePlayNose"], GameStateStack{GameState::NoseSurgery});
}

TEST(MenuStack, TemplatesAreCopiedUnderRootAndDestroyedOnHide) {
  SurgeryScene s(MenuManager::Mode::Templates);
  engine::GameObject* root = s.e.findWithTag("Root");
  ASSERT_NE(root, nullptr);
  // Scaled away from 1 so the check on the copy shows that its scale is reset and not inherited
  // from the template.
  s.screen->gameObject().localScale = {2, 2, 1};

  s.mm->PushMenu(GameState::NoseSurgery);
  ASSERT_EQ(root->childCount(), 1u);
  engine::GameObject* copy = root->child(0);
  EXPECT_EQ(copy->name, "Surgery");
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->localScale, (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(s.mm->createdMenus.at(GameState::NoseSurgery).get(), copy->getComponent<BaseMenu>());
  EXPECT_FALSE(s.shown(s.screen)) << "the template stays hidden";

  s.mm->PushMenu(GameState::RateUs);  // pop-up: the copy below stays
  EXPECT_EQ(root->childCount(), 2u);
  // A Ref turns to none when its object is destroyed, which a raw pointer could not report. The
  // first copy can stay a raw pointer because it lives through the whole test.
  engine::Ref<engine::GameObject> popupCopy;
  popupCopy = root->child(1);
  s.mm->PushMenu(GameState::NoseSurgeryZoom);  // full screen: the top's copy goes
  // The frame lets the destruction finish before children are counted: Surgery, RateUs and Zoom
  // become Surgery and Zoom. Only the top entry's copy is removed, so Surgery stays at index 0.
  s.frame();
  ASSERT_EQ(root->childCount(), 2u);
  EXPECT_EQ(root->child(0), copy);
  EXPECT_EQ(root->child(1)->name, "Zoom");
  EXPECT_TRUE(popupCopy.isNone()) << "destroyed";
  EXPECT_FALSE(s.mm->createdMenus.count(GameState::RateUs));

  // Zoom's copy goes and RateUs is created again beside the untouched Surgery copy, so the count
  // is 2 once more.
  s.mm->PopMenu();  // the pop-up comes back as a fresh copy
  s.frame();
  ASSERT_EQ(root->childCount(), 2u);
  EXPECT_EQ(root->child(1)->name, "RateUs");
  EXPECT_TRUE(root->child(1)->activeInHierarchy());
  EXPECT_TRUE(s.mm->createdMenus.count(GameState::RateUs));
}

}  // namespace
