#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/recorder.h"

using testing_support::Journal;
using testing_support::Recorder;

namespace {

constexpr double kFrame = 1.0 / 60;

class Loader : public engine::Behaviour {
 public:
  std::string next;
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<Loader>("Loader").build();
    return info;
  }
  void update() override {
    if (!next.empty()) {
      engine().loadScene(next);
      // Makes the request a one-off; with the name kept, a later update would ask for the same
      // load again.
      next.clear();
      engine().log().info("after loadScene: " + engine().activeScene().name);
    }
  }
};

struct Game {
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  // Filled in when "Splash" is built, so it is null before that and must not be used once
  // "MainMenu" has replaced that scene.
  Loader* loader = nullptr;
  Game() {
    e.log().setEcho(false);
    // Captures `this` to set `loader`, so a Game must stay where it was constructed.
    scenes.add(0, "Splash", [this](engine::Engine& en) {
      auto* keeper = en.createObject("Keeper");
      keeper->addComponent<Recorder>()->label = "keeper";
      en.dontDestroyOnLoad(keeper);
      loader = en.createObject("Loader")->addComponent<Loader>();
    });
    scenes.add(1, "MainMenu", [](engine::Engine& en) { en.createObject("Title"); });
  }
};

TEST(Scenes, LoadHappensAtTheEndOfTheFrameAndSurvivorsStay) {
  Game g;
  ASSERT_TRUE(g.e.loadSceneNow("Splash"));
  EXPECT_EQ(g.e.activeScene().name, "Splash");
  EXPECT_EQ(g.e.activeScene().buildIndex, 0);
  g.loader->next = "MainMenu";
  g.e.step({}, kFrame);
  EXPECT_TRUE(g.e.log().contains("after loadScene: Splash"));
  EXPECT_TRUE(g.e.log().contains("Scene loaded: MainMenu (#1)"));
  EXPECT_EQ(g.e.activeScene().name, "MainMenu");
  EXPECT_NE(g.e.find("Keeper"), nullptr);
  EXPECT_NE(g.e.find("Title"), nullptr);
  EXPECT_EQ(g.e.find("Loader"), nullptr);
  EXPECT_EQ(g.e.findObjectsOfType<Recorder>().size(), 1u);
}

TEST(Scenes, LookUpByNameGivesABuildIndexOnlyWhenLoaded) {
  Game g;
  ASSERT_TRUE(g.e.loadSceneNow("Splash"));
  EXPECT_EQ(g.e.sceneByName("Splash").buildIndex, 0);
  EXPECT_FALSE(g.e.sceneByName("MainMenu").isValid());
  EXPECT_FALSE(g.e.sceneByName("Nowhere").isValid());
  g.e.loadScene(1);
  g.e.step({}, kFrame);
  EXPECT_EQ(g.e.sceneByName("MainMenu").buildIndex, 1);
  EXPECT_FALSE(g.e.sceneByName("Splash").isValid());
}

TEST(Scenes, UnknownOrBrokenSceneKeepsTheCurrentOne) {
  Game g;
  ASSERT_TRUE(g.e.loadSceneNow("Splash"));
  g.e.loadScene("Nowhere");
  EXPECT_TRUE(g.e.log().contains("Scene 'Nowhere' is not in the build list"));
  g.e.buildList().add(7, "Broken");
  std::vector<std::string> shown;
  g.e.setSceneErrorHandler(
      [&](const std::string&, const std::vector<std::string>& errors) { shown = errors; });
  g.e.loadScene("Broken");
  g.e.step({}, kFrame);
  EXPECT_EQ(g.e.activeScene().name, "Splash");
  EXPECT_EQ(shown, (std::vector<std::string>{"Broken: no such test scene"}));
  EXPECT_NE(g.e.find("Loader"), nullptr);
}

TEST(References, ANoneReferenceLogsOneErrorAndTheFrameGoesOn) {
  Game g;
  ASSERT_TRUE(g.e.loadSceneNow("Splash"));
  auto* keeper = g.e.find("Keeper");
  auto* r = keeper->getComponent<Recorder>();
  auto* victim = g.e.createObject("Victim");
  r->target = victim;
  EXPECT_EQ(r->target.get(), victim);
  g.e.destroy(victim);
  g.e.step({}, kFrame);
  EXPECT_TRUE(r->target.isNone()) << "a destroyed object reads as none";
  g.e.callMethod(*r, "UseTarget");
  EXPECT_EQ(g.e.log().count("MissingReference: Recorder.target (scene Splash)"), 1u);
  // Counted first, so exactly one more update after the next step shows the error did not stop the
  // component.
  const size_t updatesBefore = std::count(r->journal->begin(), r->journal->end(), "keeper.update");
  g.e.step({}, kFrame);
  EXPECT_EQ(std::count(r->journal->begin(), r->journal->end(), "keeper.update"), long(updatesBefore + 1));
}

}  // namespace
