// The counter-service screen in the hub scene, opened from the map's level area 2 and played by
// the headless driver through the real input path on game time. Stretches the e2e scripts share
// come from tests/e2e/parts.
#include "game/ward/main_activities.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/engine.h"
#include "engine/draw/ui_text.h"
#include "game/foundation/hint.h"
#include "game/foundation/stored_keys.h"
#include "game/game_app.h"

namespace {

const std::string C = "Screens/Counter";
const std::string A = C + "/PlayArea/Activity";
const std::string Icons = C + "/PlayArea/Bubble/RequestIcons";

// The simulated advertising SDK needs an account key and unit ids, as a real one would: set while
// a test's game lives, then put back as they were for the other tests of the process.
class AdEnvironment {
 public:
  AdEnvironment() {
    for (const auto& [name, value] : kSettings) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
      ::setenv(name, value, 1);
    }
  }
  ~AdEnvironment() {
    for (const auto& [name, old] : saved_) {
      if (old) {
        ::setenv(name, old->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  AdEnvironment(const AdEnvironment&) = delete;
  AdEnvironment& operator=(const AdEnvironment&) = delete;

 private:
  static constexpr std::pair<const char*, const char*> kSettings[] = {
      {"POCKET_ADS_SDK_KEY", "counter-key"},    {"POCKET_ADS_INTERSTITIAL_ID", "c-inter"},
      {"POCKET_ADS_REWARDED_ID", "c-rewarded"}, {"POCKET_ADS_BANNER_ID", "c-banner"},
      {"POCKET_ADS_RECT_BANNER_ID", "c-mrec"},  {"POCKET_ADS_APP_OPEN_ID", "c-appopen"},
  };
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

game::GameOptions hostOptions() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = "Hub";
  o.fresh = true;
  return o;
}

const std::string kMap = "Screens/LevelSelectionScene";
const std::string kOpen = "tap " + kMap + "/Areas/LevelTwo\nuntil shown " + C + "/LevelSelection within 3";

struct Counter {
  AdEnvironment adEnvironment;  // first: it outlives the game
  game::GameApp app{hostOptions()};
  sim::Driver driver{app, {}};

  Counter() {
    EXPECT_TRUE(app.boot());
    app.settings().setInt(game::keys::levelTwo, 1);
    app.settings().setInt(game::keys::levelTwoSurgery, 1);
    run("frames 1");
    call("counter_open.play");
  }
  ~Counter() {
    std::error_code ignored;
    if (!callDir.empty()) std::filesystem::remove_all(callDir, ignored);
  }
  engine::Engine& e() { return app.engine(); }
  void run(const std::string& lines) { ASSERT_TRUE(driver.run(sim::parseScript(lines))) << driver.failure(); }
  std::filesystem::path callDir;
  // Runs tests/e2e/parts/NAME with its arguments, as an e2e script's "call parts/NAME ARGS".
  void call(const std::string& part, const std::string& args = "") {
    namespace fs = std::filesystem;
    // One folder per test process: ctest runs these cases side by side, other builds too.
    const fs::path dir = callDir =
        fs::path(testing::TempDir()) / ("counter_calls_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    std::error_code linked;
    fs::create_directory_symlink(fs::path(POCKET_TESTS_DIR) / "e2e" / "parts", dir / "parts", linked);
    if (!fs::exists(dir / "parts")) FAIL() << "cannot link the e2e parts into " << dir;
    const fs::path top = dir / "top.play";
    std::ofstream(top) << "call parts/" << part << " " << args << "\n";
    ASSERT_TRUE(driver.run(sim::loadScript(top.string()))) << driver.failure();
  }
  engine::GameObject& obj(const std::string& path) {
    engine::GameObject* o = e().findByPath(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  std::string text(const std::string& path) { return obj(path).getComponent<engine::Text>()->text; }
  game::MainActivities& screen() { return *game::MainActivities::_instance; }
  int key(const std::string& k) { return app.settings().getInt(k); }
};

// A/ and ICONS stand for the running activity's parent and the request icons.
std::string expand(std::string s) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"ICONS", Icons}, {"A/", A + "/"}}) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
  }
  return s;
}

TEST(CounterService, ALevelWonStoresItsKeysOnce) {
  Counter c;
  c.app.settings().setInt(game::keys::Score, 7);
  c.call("counter_level_one.play", C);
  const int earned = std::stoi(
      c.text(C + "/LevelCompleteWindow/Card/EarnedCoins").substr(std::string("Earned Coins ").size()));
  EXPECT_GT(earned, 5 * 10) << "ten coins an activity and more for speed";
  EXPECT_EQ(c.key(game::keys::Score), 7 + earned);
  EXPECT_EQ(c.text(C + "/PlayArea/TopBar/Coins"), std::to_string(7 + earned)) << "counted once";
  EXPECT_EQ(c.key("Level2"), 1);
  EXPECT_EQ(c.key("Level3"), 0) << "only the next level opens";
  EXPECT_EQ(c.key("stars1"), 3);
  EXPECT_EQ(c.key(game::keys::levelThree), 1);
}

TEST(CounterService, TheClockReadsAsThePlayerCounts) {
  Counter c;
  c.screen().ActivitySeconds[0] = 120;  // the fee may take two minutes here
  c.run("tap " + C + "/LevelSelection/Levels/1\ntap " + Icons + "/Fee");
  const std::string clock = C + "/PlayArea/TopBar/Timer";
  struct Case {
    double at;
    const char* reads;
  };
  double now = 0;
  for (const Case& k : {Case{1, "00:0"}, Case{7.5, "00:6"}, Case{60, "00:59"}, Case{61, "01:0"}}) {
    c.run("wait " + std::to_string(k.at - now));
    now = k.at;
    EXPECT_EQ(c.text(clock), k.reads) << k.at << " s";
  }
  EXPECT_EQ(game::counterClockText(10, 5), "10:5") << "ten minutes read 10:, not 010:";
}

TEST(CounterService, SalaryCountsNotesAndCoinsByTagAndTakesThemAll) {
  Counter c;
  c.run("tap " + C + "/LevelSelection/Levels/1");
  engine::Engine& e = c.e();
  engine::GameObject& holder = c.obj(C + "/PlayArea/Templates/Salary/Cash/Fifties");
  engine::GameObject* fifty = e.instantiate(*holder.child(0), &holder);
  engine::GameObject* two = e.instantiate(*holder.child(0), &holder);
  two->tag = "Coin2";
  engine::GameObject* other = e.instantiate(*holder.child(0), &holder);
  other->tag = "Untagged";
  for (auto* m : {fifty, two, other}) c.screen().GiveSalaryCashToCustomer(m);
  EXPECT_EQ(c.screen().CountSalary, 52);
  c.run("frames 1\nexpect log \"Count Salary :52\"");
  EXPECT_EQ(holder.childCount(), 1u) << "the three are destroyed, the template stays";
}

TEST(CounterService, ATimeOutWithAVideoGivesMoreTimeOnceThenFails) {
  Counter c;
  c.run("until log \"Init\" within 5\nads fill on\nwait 3\ntap " + C + "/LevelSelection/Levels/1\ntap " +
        Icons + "/Fee");
  c.run("until shown " + C + "/RewardedPanel within 41\nexpect log \"Check Load\"");
  EXPECT_EQ(c.e().time().timeScale, 0) << "the bar and the clock wait for the answer";
  const std::string clockThen = c.text(C + "/PlayArea/TopBar/Timer");
  c.run("tap " + C +
        "/RewardedPanel/Card/Watch\nexpect field SoundManager SoundManager watchVideoCounter 9\n"
        "expect log \"Ads: showing Rewarded\"\nwait 5\nads close\nuntil log \"Complete Reward Complete\" "
        "within 0.2\n"
        "expect hidden " +
        C + "/RewardedPanel");
  EXPECT_NEAR(c.screen().timeBarFill(), 0.7f, 0.02f);
  EXPECT_TRUE(c.obj(C + "/PlayArea/TimeFrame/TimeBarImage/Boost").activeSelf());
  EXPECT_EQ(c.e().time().timeScale, 1);
  EXPECT_TRUE(c.screen().levelRunning());
  // The second empty bar fails the level: no second offer.
  c.run("until shown " + C + "/LevelFailedWindow within 29\nexpect hidden " + C +
        "/RewardedPanel\nexpect log \"LEVEL FAILED\"");
  EXPECT_EQ(c.text(C + "/LevelFailedWindow/Card/FailToEarnedCoins"), "Earned Coins 0");
  EXPECT_NE(c.text(C + "/PlayArea/TopBar/Timer"), clockThen);
  c.run("wait 2\nexpect log \"Stop Timer\"");
  // Retry starts the level again from its first customer.
  c.run("tap " + C + "/LevelFailedWindow/Card/RetryFail2\nexpect hidden " + C +
        "/LevelFailedWindow\nexpect shown " + Icons + "/Fee");
  EXPECT_EQ(c.text(C + "/PlayArea/TopBar/Customer"), "Customer 1/3");
}

TEST(CounterService, ATimeOutWithoutAVideoFailsAtOnceAndSaysNo) {
  for (const bool declined : {false, true}) {
    Counter c;
    c.run(std::string(declined ? "ads fill on\nwait 4\n" : "ads fill off\nwait 4\n") + "tap " + C +
          "/LevelSelection/Levels/1\ntap " + Icons + "/Fee");
    if (declined)
      c.run("until shown " + C + "/RewardedPanel within 41\ntap " + C + "/RewardedPanel/Card/NoThanks");
    c.run("until shown " + C + "/LevelFailedWindow within 41\nexpect log \"LEVEL FAILED\"");
    EXPECT_FALSE(c.obj(C + "/RewardedPanel").activeSelf()) << declined;
    EXPECT_EQ(c.e().time().timeScale, 1) << declined;
    EXPECT_EQ(c.obj(A).childCount(), 0u) << "the running panel goes";
    EXPECT_EQ(c.key("Level2"), 0) << declined;
    EXPECT_EQ(c.key(game::keys::levelThree), 0);
  }
}

TEST(CounterService, PauseStopsTheBarUntilResumeAndTheBackKeyPausesThenPops) {
  Counter c;
  c.run("tap " + C + "/LevelSelection/Levels/1\ntap " + Icons + "/Fee\nwait 2\ntap " + C +
        "/PlayArea/TopBar/Pause");
  EXPECT_TRUE(c.obj(C + "/PausePanel").activeSelf());
  const float fill = c.screen().timeBarFill();
  c.run("wait 5");
  EXPECT_FLOAT_EQ(c.screen().timeBarFill(), fill);
  EXPECT_EQ(c.screen().counterForPauseDialogue, 1);
  c.run("tap " + C + "/PausePanel/Card/Resume\nwait 1");
  EXPECT_LT(c.screen().timeBarFill(), fill);
  c.run("back\nexpect shown " + C + "/PausePanel\nback\nexpect hidden " + C + "/PausePanel");
  EXPECT_EQ(c.e().time().timeScale, 1);
  // From the pause panel's map control, and from the level list by the back key.
  c.run("tap " + C + "/PlayArea/TopBar/Pause\ntap " + C + "/PausePanel/Card/Map\nexpect shown " + kMap + "");
  EXPECT_EQ(c.e().time().timeScale, 1);
  c.run(kOpen + "\nexpect shown " + C + "/LevelSelection\nback\nexpect shown " + kMap + "");
}

TEST(CounterService, LevelButtonsShowTheirStoredLockAndStars) {
  struct Case {
    int level, stars;
    bool open;
    int shown;
  };
  for (const Case& k :
       {Case{1, 2, true, 2}, Case{0, 0, false, 0}, Case{1, 3, true, 3}, Case{0, 7, false, 0}}) {
    Counter c;
    c.run("back\nexpect shown " + kMap + "");
    c.app.settings().setInt("Level2", k.level);
    c.app.settings().setInt("stars2", k.stars);
    c.run(kOpen);
    const std::string b = C + "/LevelSelection/Levels/2";
    EXPECT_EQ(!c.obj(b + "/Lock").activeSelf(), k.open) << k.level << "," << k.stars;
    for (int s = 1; s <= 3; ++s)
      EXPECT_EQ(c.obj(b + "/Star" + std::to_string(s)).activeSelf(), s <= k.shown) << s;
    if (!k.open) c.run("tap " + b + "\nexpect shown " + C + "/LevelSelection");
  }
}

TEST(CounterService, AChequeFeeAndAScholarshipAreSignedWithTheCustomersName) {
  {
    Counter c;
    c.app.settings().setInt("Level2", 1);
    c.run("back\n" + kOpen + "\ntap " + C + "/LevelSelection/Levels/2");
    // LENA pays her fee by cheque: the guide hand names each next letter.
    c.run(expand(
        "tap ICONS/Fee\nuntil shown A/Fee/Desk/OptionWindow within 5.2\ntap A/Fee/Desk/OptionWindow/Cheque"));
    for (const char ch : std::string("LENA")) {
      c.run(expand("until shown A/Fee/KeyHand within 0.2"));
      EXPECT_EQ(c.obj(A + "/Fee/KeyHand").getComponent<game::Hint>()->subject->name, std::string(1, ch));
      c.run(expand("tap A/Fee/Desk/SecondScreen/Alphabets/" + std::string(1, ch == 'L' ? 'X' : ch)));
      if (ch == 'L') c.run(expand("tap A/Fee/Desk/SecondScreen/Alphabets/L"));
    }
    c.run(
        expand("expect text A/Fee/Desk/SecondScreen/Cheque/NameForCheque \"LENA\"\nuntil log \"Activity "
               "done: 0\" within 2.2"));
  }
  // IDA, first of level 3, asks for her scholarship cheque.
  Counter d;
  d.app.settings().setInt("Level3", 1);
  d.run("back\n" + kOpen + "\ntap " + C + "/LevelSelection/Levels/3");
  d.run(expand(
      "tap ICONS/Scholarship\nwait 0.1\nexpect text A/Scholarship/Window/Cheque/NameOnCheque \"IDA\""));
  d.run(
      expand("tap A/Scholarship/Window/Alphabets/I\ntap A/Scholarship/Window/Alphabets/D\ntap "
             "A/Scholarship/Window/Alphabets/A"));
  d.run(
      expand("until shown A/Scholarship/Window/OptionWindow within 2.2\ntap "
             "A/Scholarship/Window/OptionWindow/Cash"));
  d.run("until log \"Activity done: 4\" within 0.2");
}

}  // namespace
