// Scripts that call other script files, and scripts that take pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/engine.h"
#include "game/game_app.h"

namespace {

namespace fs = std::filesystem;

// A folder of script files, as tests/e2e/ is: the top script beside a parts/ folder.
struct ScriptFolder {
  ScriptFolder() {
    char pattern[] = "/tmp/script_calls_test_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    path = made ? made : "";
  }
  ~ScriptFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  std::string write(const std::string& name, const std::string& text) const {
    const fs::path file = fs::path(path) / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file.string();
  }
  std::string path;
};

game::GameOptions freshOptions() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  return o;
}

struct Session {
  game::GameApp app{freshOptions()};
  sim::Driver driver;
  explicit Session(sim::DriverOptions options = {}) : driver(app, std::move(options)) {
    EXPECT_TRUE(app.boot());
  }
  bool run(const std::string& file) { return driver.run(sim::loadScript(file)); }
};

TEST(ScriptCalls, ACalledFileRunsInPlaceWithItsArguments) {
  ScriptFolder dir;
  // A part calling a part names it from the top folder too; $1 fills a word, $$ is a '$'.
  dir.write("parts/consent.play", "frames 1\ncall parts/tap.play @SplashManage.OnClick$1 # $1 $3\n");
  dir.write("parts/tap.play", "tap $1\n");
  dir.write("parts/menu.play", "until scene $1 within $2\nexpect no-log \"costs $$1\"\n");
  const std::string top = dir.write("consent_yes.play",
                                    "ads fill off\n"
                                    "call parts/consent.play Yes\n"
                                    "expect key userConsent 1\n"
                                    "call parts/menu.play MainMenu 7\n");

  const sim::Script script = sim::loadScript(top);
  ASSERT_EQ(script.error, "");
  std::vector<std::string> lines;
  for (const auto& l : script.lines) lines.push_back(l.place() + ": " + l.text);
  const std::vector<std::string> expected{
      "line 1: ads fill off",
      "parts/consent.play line 1 (called from line 2): frames 1",
      "parts/tap.play line 1 (called from parts/consent.play line 2, from line 2): tap "
      "@SplashManage.OnClickYes",
      "line 3: expect key userConsent 1",
      "parts/menu.play line 1 (called from line 4): until scene MainMenu within 7",
      "parts/menu.play line 2 (called from line 4): expect no-log \"costs $1\"",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(script.lines[5].words.back(), "costs $1");

  Session s;
  EXPECT_TRUE(s.driver.run(script)) << s.driver.failure();
  EXPECT_EQ(s.app.engine().activeScene().name, "MainMenu");
}

TEST(ScriptCalls, ACalledFileIsCheckedWithTheRestAndItsMessagesNameFileAndLine) {
  struct Case {
    std::string part;    // parts/p.play
    std::string call;    // the top script's line 3
    std::string starts;  // the failure begins so
    std::string says;
  };
  const Case cases[] = {
      {"frames 1\nuntl scene MainMenu within 1\n", "call parts/p.play",
       "parts/p.play line 2 (called from line 3): untl scene MainMenu within 1",
       "unknown command 'untl'; did you mean 'until'?"},
      {"\nexpect scene $2\n", "call parts/p.play MainMenu",
       "parts/p.play line 2 (called from line 3): expect scene $2",
       "$2 is not given: the call passes 1 argument(s)"},
      {"expect scene $1\n", "call parts/p.play MainMenus",
       "parts/p.play line 1 (called from line 3): expect scene MainMenus", "did you mean MainMenu?"},
      {"tap \"Yes\n", "call parts/p.play", "parts/p.play line 1 (called from line 3): tap \"Yes",
       "unterminated quote"},
      {"call parts/nothing.play\n", "call parts/p.play",
       "parts/p.play line 1 (called from line 3): call parts/nothing.play", "cannot read script"},
      {"call\n", "call parts/p.play", "parts/p.play line 1 (called from line 3): call",
       "expected: call FILE [ARGS...]"},
      {"frames 1\n", "call parts/p.play 1 2 3 4 5 6 7 8 9 10",
       "line 3: call parts/p.play 1 2 3 4 5 6 7 8 9 10", "a call passes at most 9 arguments"},
      {"frames 1\n", "expect scene $1", "line 3: expect scene $1",
       "$1 is not given: no arguments were passed"},
      // A file may not call itself, directly or through another.
      {"call parts/p.play\n", "call parts/p.play",
       "parts/p.play line 1 (called from line 3): call parts/p.play",
       "a script cannot call itself: parts/p.play calls parts/p.play"},
      {"frames 1\ncall parts/q.play\n", "call parts/p.play",
       "parts/q.play line 2 (called from parts/p.play line 2, from line 3): call parts/p.play",
       "a script cannot call itself: parts/p.play calls parts/q.play calls parts/p.play"},
      {"call top.play\n", "call parts/p.play", "parts/p.play line 1 (called from line 3): call top.play",
       "a script cannot call itself: the script calls parts/p.play calls top.play"},
  };
  for (const auto& c : cases) {
    ScriptFolder dir;
    dir.write("parts/p.play", c.part);
    dir.write("parts/q.play", "frames 1\ncall parts/p.play\n");
    const std::string top = dir.write("top.play", "frames 1\nframes 1\n" + c.call + "\nframes 1\n");
    Session s;
    const int64_t before = s.app.engine().time().frameCount;
    EXPECT_FALSE(s.run(top)) << c.call << " / " << c.part;
    const std::string& f = s.driver.failure();
    EXPECT_EQ(f.rfind(c.starts + "\n", 0), 0u) << f;
    EXPECT_NE(f.find(c.says), std::string::npos) << f;
    EXPECT_EQ(s.app.engine().time().frameCount, before) << "no line ran: " << f;
  }
}

TEST(ScriptCalls, CallsThatAddUpToTooManyLinesAreRefused) {
  // Each level calls the next ten times: 1000 lines from the last, one more in the top script.
  ScriptFolder dir;
  for (int level = 0; level < 3; ++level) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "call parts/level" + std::to_string(level + 1) + ".play\n";
    dir.write("parts/level" + std::to_string(level) + ".play", text);
  }
  dir.write("parts/level3.play", "frames 0\n");
  const std::string top = dir.write("top.play", "call parts/level0.play\nframes 0\n");
  const sim::Script script = sim::loadScript(top, 1000);
  EXPECT_TRUE(script.lines.empty());
  EXPECT_EQ(script.error.rfind("line 2: frames 0\n  the calls add up to more than 1000 lines", 0), 0u)
      << script.error;
  EXPECT_EQ(sim::loadScript(top, 1001).lines.size(), 1001u);
}

TEST(ScriptCalls, AFailureWhileACalledFileRunsNamesItsFileAndLine) {
  ScriptFolder dir;
  dir.write("parts/splash.play", "frames 1\nexpect scene MainMenu\n");
  const std::string top = dir.write("top.play", "frames 1\ncall parts/splash.play\n");
  Session s;
  EXPECT_FALSE(s.run(top));
  EXPECT_EQ(s.driver.failure(),
            "parts/splash.play line 2 (called from line 2): expect scene MainMenu\n"
            "  expected scene MainMenu\n  found scene Splash (#0)");
}

TEST(ScriptCalls, ACallIsFollowedOnlyInAScriptReadFromAFile) {
  Session s;
  EXPECT_FALSE(s.driver.run(sim::parseScript("frames 1\ncall parts/launch.play\n")));
  EXPECT_NE(
      s.driver.failure().find("line 2: call parts/launch.play\n  'call' needs the script read from a file"),
      std::string::npos)
      << s.driver.failure();
}

// The PNG's width and height, from its header; {0, 0} when it is not a PNG.
std::pair<int, int> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    int v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | (unsigned char)bytes[at + i];
    return v;
  };
  return {be32(16), be32(20)};
}

TEST(ScriptCalls, AScreenshotIsThePictureOfTheFrameReachedUnderTheGivenFolder) {
  ScriptFolder dir;
  sim::DriverOptions options;
  options.screenshotDir = fs::path(dir.path) / "shots";
  Session s(options);
  s.app.setScreenSize(390, 844);
  const std::string absolute = (fs::path(dir.path) / "elsewhere.png").string();
  EXPECT_TRUE(
      s.driver.run(sim::parseScript("frames 1\nscreenshot splash/terms.png\ntap @SplashManage.OnClickYes\n"
                                    "until scene MainMenu within 7\nscreenshot " +
                                    absolute + "\n")))
      << s.driver.failure();
  const std::string terms = (fs::path(dir.path) / "shots/splash/terms.png").string();
  EXPECT_EQ(pngSize(terms), std::make_pair(390, 844));
  EXPECT_EQ(pngSize(absolute), std::make_pair(390, 844));
  // Two different frames: the terms panel, then the menu.
  std::ifstream a(terms, std::ios::binary), b(absolute, std::ios::binary);
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(a), {}),
            std::string(std::istreambuf_iterator<char>(b), {}));

  // A file that cannot be written fails the line.
  dir.write("blocked", "a file, not a folder");
  Session t;
  EXPECT_FALSE(t.driver.run(sim::parseScript("screenshot " + dir.path + "/blocked/x.png\n")));
  EXPECT_NE(t.driver.failure().find("could not write " + dir.path + "/blocked/x.png"), std::string::npos)
      << t.driver.failure();

  // Pictures turned off (the script fuzzer replays these scripts): checked, never written.
  sim::DriverOptions off;
  off.writeScreenshots = false;
  off.screenshotDir = fs::path(dir.path) / "off";
  Session u(off);
  const std::string nowhere = (fs::path(dir.path) / "nowhere.png").string();
  EXPECT_TRUE(u.driver.run(sim::parseScript("frames 1\nscreenshot here.png\nscreenshot " + nowhere + "\n")))
      << u.driver.failure();
  EXPECT_FALSE(fs::exists(fs::path(dir.path) / "off"));
  EXPECT_FALSE(fs::exists(nowhere));
  EXPECT_FALSE(fs::exists("here.png"));
  EXPECT_FALSE(u.driver.run(sim::parseScript("screenshot x.jpg\n")));
}

}  // namespace
