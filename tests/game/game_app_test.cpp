/*
 * Checks what the game settles before play: whether a requested first scene is in the build list,
 * and whether its sounds are installed. The scene check returns a message, empty when there is
 * nothing to report.
 */
#include "game/game_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio.h"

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
