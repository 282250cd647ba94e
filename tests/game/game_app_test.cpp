#include "game/game_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/services/simulated_ad_sdk.h"

namespace {

// Names are matched by case: "MainMenu" passes and "mainmenu" is reported.
TEST(GameApp, FirstSceneProblemNamesAnUnlistedScene) {
  struct Case {
    const char* scene;
    std::string problem;
  };
  const Case cases[] = {
      {"", ""},  // the splash
      {"MainMenu", ""},
      {"GamePlayReceptionAndEmergency", ""},
      {"Nope", "Scene 'Nope' is not in the build list"},
      {"mainmenu", "Scene 'mainmenu' is not in the build list"},
  };
  for (const Case& c : cases) EXPECT_EQ(game::firstSceneProblem("", c.scene), c.problem) << c.scene;
}

TEST(GameApp, ADamagedBuildListIsLeftToTheGameToReport) {
  // The process id keeps test runs going on at the same time in separate directories.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pocket-first-scene-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  EXPECT_EQ(game::firstSceneProblem(dir.string(), "Nope"), "") << "no build.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next check reads it.
  std::ofstream(dir / "build.json") << "{not json";
  EXPECT_EQ(game::firstSceneProblem(dir.string(), "Nope"), "");
  std::filesystem::remove_all(dir);
}

TEST(GameApp, InstallsTheGamesSounds) {
  game::GameOptions options;
  options.logToStderr = false;
  game::GameApp app(std::move(options));
  const engine::AudioSystem* audio = engine::AudioSystem::of(app.engine());
  ASSERT_NE(audio, nullptr);
  for (const char* clip : {"click", "bg_menu", "siren"}) {
    EXPECT_TRUE(audio->clips().hasClip(clip)) << clip;
    EXPECT_GT(audio->clips().clipDuration(clip), 0.0) << clip;
  }
  ASSERT_TRUE(app.boot());
  EXPECT_FALSE(app.engine().log().contains("unknown clip"));
}

}  // namespace

namespace {

// A full-screen ad covers the game: no game time passes and the sound is held until it closes;
// real time goes on (the ad's own clock).
TEST(GameApp, AFullScreenAdHoldsGameTimeAndSound) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pocket-ad-hold-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "ads.json")
      << R"({"sdkKey": "test-key", "adUnits": {"interstitial": "i", "rewarded": "r",
    "banner": "b", "rectBanner": "m", "appOpen": "a"}})";
  game::GameOptions options;
  options.logToStderr = false;
  options.dataDir = dir.string();
  options.firstScene = "GamePlayMedia";
  game::GameApp app(std::move(options));
  ASSERT_TRUE(app.boot());
  engine::Engine& e = app.engine();
  auto run = [&](double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) app.step({}, 1.0 / 60);
  };
  run(3);
  ASSERT_NE(app.ads(), nullptr);
  ASSERT_TRUE(app.ads()->isInterstitialReady("i"));
  app.ads()->showInterstitial("i");
  run(1.0 / 60);
  const double gameTime = e.time().time;
  const double realTime = e.time().unscaledTime;
  run(4);
  EXPECT_DOUBLE_EQ(e.time().time, gameTime) << "no game time behind the ad";
  EXPECT_NEAR(e.time().unscaledTime - realTime, 4, 1e-6);
  EXPECT_TRUE(app.recordedAudio()->paused());
  run(1.1);
  ASSERT_TRUE(app.ads()->close());
  run(0.5);
  EXPECT_NEAR(e.time().time - gameTime, 0.5, 1e-6) << "the frame after the close plays";
  EXPECT_FALSE(app.recordedAudio()->paused());
  std::filesystem::remove_all(dir);
}

}  // namespace
