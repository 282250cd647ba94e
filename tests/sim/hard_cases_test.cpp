// The headless program run as a player would meet it, on data folders with something wrong in
// them: an obstacle in the way of a save, a file far too large, damaged or newer settings, a
// second consent answer before the SDK is ready, a scene with a clamp the wrong way round.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/core/file_settings_backend.h"

namespace {

namespace fs = std::filesystem;

// The path of the built program, supplied by the build as a macro.
const std::string kSim = POCKET_SIM_BIN;
// Variable assignments placed in front of a command, so they apply to that one process. The space
// at the end keeps the last one apart from the program's path.
const std::string kAdEnv =
    "POCKET_ADS_SDK_KEY=k POCKET_ADS_INTERSTITIAL_ID=i POCKET_ADS_REWARDED_ID=r POCKET_ADS_APP_OPEN_ID=o ";

// A status of -1 means that the command could not be started or did not exit by itself, for
// example when a signal ended it.
struct SimRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

// popen gives a single stream, so stderr is sent into stdout to catch both. The output is read to
// its end before pclose, because a program with more to say than the pipe holds would otherwise
// wait on it.
SimRun runCommand(const std::string& command) {
  SimRun r;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
  const int raw = ::pclose(pipe);
  // pclose returns a wait status, not an exit code, and WEXITSTATUS has meaning only after a
  // normal exit.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// A file that can't be opened reads as an empty string. Binary mode keeps the bytes as they are,
// zeros included.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Uses the store's own writer, so the prepared files follow the format that the program reads.
std::string settingsText(const std::map<std::string, int32_t>& values) {
  return engine::SettingsStore::serialize(values);
}

// A scratch folder with a data folder and a script in it.
struct Scratch {
  fs::path root;
  fs::path data;
  Scratch() {
    root = fs::temp_directory_path() /
           ("pocket-hard-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    data = root / "data";
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  SimRun play(const std::string& script, const std::string& env = "") const {
    writeText(root / "run.play", script);
    return runCommand(env + kSim + " play " + (root / "run.play").string() + " --data-dir " + data.string());
  }
};

// First launch: answer yes on the splash, reach the main menu.
const std::string kFirstLaunch =
    "frames 1\nads fill off\ntap @SplashManage.OnClickYes\nuntil scene MainMenu within 7\nframes 1\n"
    "expect key userConsent 1\nexpect key FirstLaunch 1\n";

// A line logged while the game started (before the script's first line), once.
std::string loggedAtLaunch(const std::string& text) {
  return "expect log-count \"" + text + "\" 1\n";
}

TEST(HardCases, AFailedSaveNamesFileAndReasonTellsThePlayerOnceAndFailsTheRun) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& data)> obstacle;
    std::function<std::string(const std::string& data)> message;
  };
  const std::vector<Case> cases = {
      {"a data folder that is a file", [](const fs::path& d) { writeText(d, "not a folder"); },
       [](const std::string& d) { return "the data folder " + d + " is a file, not a folder"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s;
    if (std::string(c.name) != "a data folder that is a file") fs::create_directories(s.data);
    c.obstacle(s.data);
    const std::string message = "Could not save settings: " + c.message(s.data.string());

    // Play goes on with every value in memory; the player is told once.
    const SimRun r = s.play(kFirstLaunch +
                            "expect log \"Told the player: Progress can't be saved\"\n"
                            "expect log-count \"Told the player\" 1\n"
                            "wait 6\nexpect hidden SaveNotice/Panel\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("FAILED: 3 save(s) failed; the last: " + message), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("ok ("), std::string::npos) << r.output;
    if (fs::is_regular_file(s.data / "settings.txt")) {
      EXPECT_EQ(engine::SettingsStore::parse(readText(s.data / "settings.txt")),
                (std::map<std::string, int32_t>{{"Coins", 5}}));
    }
  }

  // replay: the final save's lines are in its output, and the run fails.
  Scratch s;
  writeText(s.data, "not a folder");
  writeText(s.root / "idle.rec", "frame 0 dt 0.016666666666666666\nframe 30 dt 0.016666666666666666\n");
  const SimRun r =
      runCommand(kSim + " replay " + (s.root / "idle.rec").string() + " --data-dir " + s.data.string());
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("[error] Could not save settings: the data folder " + s.data.string() +
                          " is a file, not a folder"),
            std::string::npos)
      << r.output;
}

TEST(HardCases, AFolderInTheWayOfASaveIsSetAsideAndPlayIsSaved) {
  for (const char* blocked : {"settings.txt.tmp", "settings.bak"}) {
    SCOPED_TRACE(blocked);
    Scratch s;
    fs::create_directories(s.data / blocked / "inside");
    writeText(s.data / "settings.txt", settingsText({{"Coins", 5}}));
    const SimRun r = s.play(kFirstLaunch + "expect log-count \"Told the player\" 0\n" +
                            "expect log-count \"Moved " + (s.data / blocked).string() + " aside to \" 1\n");
    EXPECT_EQ(r.status, 0) << r.output;
    const auto saved = engine::SettingsStore::parse(readText(s.data / "settings.txt"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at("Coins"), 5);
    EXPECT_EQ(saved->at("userConsent"), 1);
  }
}

TEST(HardCases, AFileWithAnOddValueNeitherStopsTheGameNorForgesALogLine) {
  Scratch s;
  fs::create_directories(s.data);
  // An id with a line break in it, and a number no double holds.
  writeText(
      s.data / "ads.json",
      R"({"sdkKey": "k", "adUnits": {"interstitial": "i", "rewarded": "r\n[error] forged", "appOpen": "o"}})");
  writeText(s.root / "run.play", kFirstLaunch + "wait 5\n");  // the ads load, and fail: no fill
  SimRun r =
      runCommand(kSim + " play " + (s.root / "run.play").string() + " --trace --data-dir " + s.data.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("r\\n[error] forged"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("\n[error] forged"), std::string::npos) << r.output;

  writeText(s.data / "ads.json", R"({"sdkKey": "very-secret", "simulation": {"seed": 1e400}})");
  r = s.play("frames 1\n" +
             loggedAtLaunch("Ad settings: ads.json: not valid JSON (byte 54) at simulation: seed; "
                            "using the default settings") +
             "until scene MainMenu within 7\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("very-secret"), std::string::npos) << r.output;
}

TEST(HardCases, AMistakenCommandLineSaysWhatIsWrong) {
  Scratch s;
  fs::create_directories(s.data);
  writeText(s.data / "settings.txt", "pocket-clinic-settings 2\nnew\tstuff\n");
  writeText(s.root / "idle.rec", "frame 0 dt 0.016666666666666666\n");
  writeText(s.root / "keys.play", "frames 1\nexpect key Coins 3\nexpect key Level 2\n");
  const std::string data = " --data-dir " + s.data.string();
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"run --seconds 0 --scene Nowhere", 1, "the game did not start"},
      {"replay " + (s.root / "idle.rec").string() + " --scene Nowhere", 1, "the game did not start"},
      {"play " + s.root.string(), 2, "cannot read script " + s.root.string() + ": is a folder, not a file"},
      {"run -x", 2, "The following argument was not expected: -x"},
      {"run stray", 2, "The following argument was not expected: stray"},
      {"run --seed", 2, "--seed: 1 required TEXT missing"},
      // Both forms of an option's value, a key given twice.
      {"play " + (s.root / "keys.play").string() + " --key=Coins=3 --key Level=2 --frame-time=0.02", 0,
       ": ok ("},
      {"run --seconds 0 --key Coins=1" + data, 1, "was written by a newer version of the game (format 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const SimRun r = runCommand(kSim + " " + c.args);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  // The scene that is not there is named.
  EXPECT_NE(runCommand(kSim + " run --seconds 0 --scene Nowhere").output.find("Nowhere"), std::string::npos);
}

TEST(HardCases, AFailedSaveIsTriedAgainAtTheNextSave) {
  Scratch s;
  writeText(s.data, "not a folder");
  engine::SettingsStore store(std::make_unique<engine::FileSettingsBackend>(s.data.string()));
  store.setInt("Coins", 7);
  EXPECT_FALSE(store.save());
  EXPECT_TRUE(store.progressAtRisk());
  fs::remove(s.data);
  EXPECT_TRUE(store.save());
  EXPECT_EQ(engine::SettingsStore::parse(readText(s.data / "settings.txt")),
            (std::map<std::string, int32_t>{{"Coins", 7}}));
  EXPECT_EQ(store.failedSaves(), 1);
}

TEST(HardCases, OversizedFilesAreRefusedBeforeTheyAreRead) {
  Scratch s;
  fs::create_directories(s.data);
  // Sparse: 3 GB of settings and 2 GB of ad settings that take no room on disk.
  fs::resize_file((writeText(s.data / "settings.txt", ""), s.data / "settings.txt"), 3ull << 30);
  writeText(s.data / "settings.bak",
            settingsText({{"TermsShown", 1}, {"userConsent", 0}, {"FirstLaunch", 4}}));
  fs::resize_file((writeText(s.data / "ads.json", ""), s.data / "ads.json"), 2ull << 30);
  const SimRun r = s.play(
      "frames 1\n" +
          loggedAtLaunch(
              "Settings file " + (s.data / "settings.txt").string() + " is damaged (" +
              (s.data / "settings.txt").string() +
              " is 3221225472 bytes, more than settings may take (1048576)); using the last good copy") +
          loggedAtLaunch(
              "Ad settings: ads.json: is 2147483648 bytes, more than ad settings may take (262144); no "
              "ads this run") +
          "expect key FirstLaunch 4\n"
          "until scene MainMenu within 7\nframes 1\n"
          "expect key FirstLaunch 5\n"
          "expect log \"Ads: no account key set\"\n",
      kAdEnv);
  EXPECT_EQ(r.status, 0) << r.output;
  // The last good copy was used and saved as the new settings.
  EXPECT_EQ(engine::SettingsStore::parse(readText(s.data / "settings.txt")),
            (std::map<std::string, int32_t>{{"TermsShown", 1}, {"userConsent", 0}, {"FirstLaunch", 5}}));

  // An ads.json that is a folder: no ads, with a warning.
  Scratch t;
  fs::create_directories(t.data / "ads.json");
  const SimRun u =
      t.play("frames 1\n" + loggedAtLaunch("Ad settings: ads.json: is a folder, not a file; no ads this run"),
             kAdEnv);
  EXPECT_EQ(u.status, 0) << u.output;
}

TEST(HardCases, DamagedCopiesAreKeptAndANewerFormatIsLeftUntouched) {
  {
    Scratch s;
    fs::create_directories(s.data);
    writeText(s.data / "settings.txt", "garbage");
    writeText(s.data / "settings.bak", std::string(64, '\0'));
    const SimRun r = s.play(
        "frames 1\n" + loggedAtLaunch("are damaged; starting with empty settings") +
        loggedAtLaunch("Kept the damaged settings: moved " + (s.data / "settings.txt").string() + " to ") +
        loggedAtLaunch("Kept the damaged settings: moved " + (s.data / "settings.bak").string() + " to ") +
        kFirstLaunch);
    EXPECT_EQ(r.status, 0) << r.output;
    std::map<std::string, std::string> kept;
    for (const auto& e : fs::directory_iterator(s.data)) {
      const std::string name = e.path().filename().string();
      if (name.find(".damaged-") != std::string::npos)
        kept[name.substr(0, name.find(".damaged-"))] = readText(e.path());
    }
    EXPECT_EQ(kept["settings.txt"], "garbage");
    EXPECT_EQ(kept["settings.bak"], std::string(64, '\0'));
    EXPECT_EQ(engine::SettingsStore::parse(readText(s.data / "settings.txt")),
              (std::map<std::string, int32_t>{{"TermsShown", 1}, {"userConsent", 1}, {"FirstLaunch", 1}}));
  }
  {
    Scratch s;
    fs::create_directories(s.data);
    const std::string newer = "pocket-clinic-settings 2\nsomething\tthis version cannot read\nend 1 x\n";
    writeText(s.data / "settings.txt", newer);
    const SimRun r =
        s.play("frames 1\n" +
               loggedAtLaunch("was written by a newer version of the game (format 2); this version "
                              "can't save over a newer one") +
               kFirstLaunch + "relaunch\nframes 1\nexpect key FirstLaunch absent\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(readText(s.data / "settings.txt"), newer);
    EXPECT_FALSE(fs::exists(s.data / "settings.bak"));
  }
}

TEST(HardCases, TwoConsentAnswersBeforeTheSdkIsReadyCountEachImpressionOnce) {
  Scratch s;
  fs::create_directories(s.data);
  // The SDK takes 12 s to start: the main menu's answer comes before it is ready.
  writeText(s.data / "ads.json", R"({"sdkKey": "k", "adUnits": {"interstitial": "i", "rewarded": "r",
      "appOpen": "o"}, "simulation": {"initDelay": 12, "fill": "always"}})");
  const SimRun r = s.play(
      "frames 1\ntap @SplashManage.OnClickYes\nuntil scene MainMenu within 7\n"
      "until shown Canvas/Privacy/PrivacyButton within 1\ntap @SplashManage.OpenTermsPanel\ntap "
      "Canvas/Privacy/TermsPanel/Panel/No\n"
      "expect log-count \"InitCalled\" 2\nexpect log-count \"InitSuccess\" 0\n"
      "until log \"InitSuccess\" within 6\nwait 3\nexpect log-count \"InitSuccess\" 1\n"
      "app pause\napp resume 1\nuntil log \"Ads: showing App open\" within 1\nwait 5.5\nads close\nwait 1\n");
  EXPECT_EQ(r.status, 0) << r.output;
  const auto lines = [](const fs::path& p) {
    std::istringstream in(readText(p));
    size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.empty() ? 0 : 1;
    return n;
  };
  EXPECT_EQ(lines(s.data / "analytics-1.jsonl"), 1u);
  EXPECT_EQ(lines(s.data / "analytics-2.jsonl"), 1u);
}

TEST(HardCases, TheSceneCheckRefusesAClampSetTheWrongWayRound) {
  const SimRun r =
      runCommand(kSim + " scenes check " + std::string(POCKET_TESTS_DIR) + "/sim/fixtures/clamp_assets");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("scenes/DragClamp.json: Canvas/Tool: UIDragObject: Min_Y 300 is above Max_Y -300"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("1 problem(s)"), std::string::npos) << r.output;
}

}  // namespace
