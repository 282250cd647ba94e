#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/services/ad_settings.h"
#include "game/identity.h"

namespace {

namespace fs = std::filesystem;

// The folder name is fixed, so the constructor clears what an interrupted run may have left before
// it creates the folder anew.
struct DataDir {
  fs::path path = fs::temp_directory_path() / "pocket-ads-settings-test";
  DataDir() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  // The error_code overload keeps a failed removal from throwing, which in a destructor would end
  // the whole test program.
  ~DataDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // loader reads it.
  void write(const std::string& text) const { std::ofstream(path / "ads.json") << text; }
};

// The lookup owns a copy of the map, so it stays valid after the argument is gone. An absent name
// gives nullopt, which differs from a variable set to an empty string.
engine::EnvironmentLookup envOf(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    const auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(AdSettings, FileThenEnvironmentWhichWins) {
  DataDir d;
  d.write(R"({"sdkKey": "file-key", "adUnits": {"interstitial": "i", "rewarded": "r", "banner": "b",
              "rectBanner": "m", "appOpen": "o"}, "testDevices": ["t1"],
              "simulation": {"fill": 0.25, "initDelay": 0.5, "rewardReportsPerVideo": 2}})");
  auto fromFile = engine::loadAdSettings(d.path.string(), game::kAdSettingsVariablePrefix, envOf({}));
  EXPECT_TRUE(fromFile.fileFound);
  EXPECT_TRUE(fromFile.problems.empty());
  const auto& s = fromFile.settings;
  EXPECT_EQ(s.sdkKey, "file-key");
  EXPECT_EQ(s.interstitialId + s.rewardedId + s.bannerId + s.rectBannerId + s.appOpenId, "irbmo");
  EXPECT_EQ(s.testDevices, std::vector<std::string>{"t1"});
  EXPECT_EQ(s.simulation.fill.mode, engine::AdFill::Mode::Probability);
  EXPECT_DOUBLE_EQ(s.simulation.fill.probability, 0.25);
  EXPECT_DOUBLE_EQ(s.simulation.initDelay, 0.5);
  EXPECT_EQ(s.simulation.rewardReportsPerVideo, 2);
  EXPECT_EQ(s.describe(), "account key set, 5 of 5 ad units, 1 test devices");

  auto env = engine::loadAdSettings(
      d.path.string(), game::kAdSettingsVariablePrefix,
      envOf({{"POCKET_ADS_SDK_KEY", "env-key"}, {"POCKET_ADS_TEST_DEVICES", " a, b ,,c "}}));
  EXPECT_EQ(env.settings.sdkKey, "env-key");
  EXPECT_EQ(env.settings.interstitialId, "i");
  EXPECT_EQ(env.settings.testDevices, (std::vector<std::string>{"a", "b", "c"}));

  auto none = engine::loadAdSettings("", game::kAdSettingsVariablePrefix, envOf({}));
  EXPECT_FALSE(none.fileFound);
  EXPECT_EQ(none.settings.describe(), "no account key, 0 of 5 ad units, 0 test devices");
}

TEST(AdSettings, BadValuesAreNamedWithoutTheirValueAndLeftAtDefaults) {
  const std::string key = "very-secret-key-123";
  struct Case {
    std::string text;
    std::string problem;
  };
  const Case cases[] = {
      {"[1, 2]", "ads.json: expected an object"},
      {R"({"sdkKey": 42})", "ads.json: sdkKey: expected a string"},
      {R"({"sdkKey": ")" + key + R"(", "adUnits": ["x"]})", "ads.json: adUnits: expected an object"},
      {R"({"sdkKey": ")" + key + R"(", "testDevices": [1]})",
       "ads.json: testDevices: expected a list of strings"},
      {R"({"simulation": {"fill": "sometimes"}})",
       "ads.json: simulation: fill: expected \"always\", \"never\" or a probability from 0 to 1"},
      {R"({"simulation": {"closableAfter": 9}})",
       "ads.json: simulation: closableAfter: expected a number from 0 to 5"},
      // Cut short after the key: the fault is at the end of the text.
      {"{\"sdkKey\": \"" + key + "\"",
       "ads.json: not valid JSON (byte " + std::to_string(14 + key.size()) + "); using the default settings"},
      // A number no double holds: the setting is named, the launch goes on.
      {R"({"sdkKey": ")" + key + R"(", "simulation": {"seed": 1e400}})",
       "ads.json: not valid JSON (byte " + std::to_string(43 + key.size()) +
           ") at simulation: seed; using the default settings"},
      {R"({"adUnits": {"banner": -1e999999}})",
       "ads.json: not valid JSON (byte 32) at adUnits: banner; using the default settings"},
  };
  for (const auto& c : cases) {
    engine::AdSettingsResult r;
    engine::readAdSettingsJson(c.text, "ads.json", r);
    ASSERT_EQ(r.problems.size(), 1u) << c.text;
    EXPECT_EQ(r.problems[0], c.problem);
    EXPECT_EQ(r.problems[0].find(key), std::string::npos);
    EXPECT_DOUBLE_EQ(r.settings.simulation.closableAfter, 5);
    EXPECT_EQ(r.settings.simulation.fill.mode, engine::AdFill::Mode::Always);
  }
}

}  // namespace
