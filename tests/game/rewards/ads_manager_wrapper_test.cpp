#include "game/rewards/ads_manager_wrapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/engine.h"
#include "game/rewards/ads_backend.h"
#include "tests/support/recorder.h"

namespace {

namespace fs = std::filesystem;
using game::AdsManagerWrapper;

constexpr double kFrame = 1.0 / 60;
// A distinctive text, so finding it in a file, a log line or on screen can only mean that the key
// got there.
const std::string kKey = "acct-7f3e91c0d2b84a56-secret";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Parses each line as its own JSON document and throws on a malformed one, so a half-written
// record fails the test instead of being skipped.
std::vector<nlohmann::json> jsonLines(const fs::path& p) {
  std::vector<nlohmann::json> out;
  std::istringstream in(readFile(p));
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// The first scene with the bridge in it, on an engine with the simulated SDK and its file sinks.
struct AdsWorld {
  fs::path dataDir;
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  std::unique_ptr<game::AdsBackend> backend;
  AdsManagerWrapper* ads = nullptr;

  explicit AdsWorld(const nlohmann::json& simulation = nlohmann::json::object()) {
    e.log().setEcho(false);
    dataDir = fs::temp_directory_path() /
              ("pocket-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    nlohmann::json settings = {
        {"sdkKey", kKey},
        {"adUnits",
         {{"interstitial", "inter-u"},
          {"rewarded", "rv-u"},
          {"banner", "ban-u"},
          {"rectBanner", "mrec-u"},
          {"appOpen", "open-u"}}},
        {"testDevices", {"dev-a", "dev-b"}},
        {"adPlatform", "SimMediation"},
        {"simulation", simulation},
    };
    std::ofstream(dataDir / "ads.json") << settings.dump();
    backend = game::AdsBackend::createSimulated(
        dataDir.string(), e.log(), [](const std::string&) { return std::optional<std::string>(); });
    backend->install(e);
    scenes.add(0, "Splash", [this](engine::Engine& en) {
      ads = en.createObject("AdsManager")->addComponent<AdsManagerWrapper>();
    });
    scenes.add(1, "MainMenu", [](engine::Engine& en) {
      en.createObject("SecondAdsManager")->addComponent<AdsManagerWrapper>();
    });
    EXPECT_TRUE(e.loadSceneNow("Splash"));
  }
  ~AdsWorld() {
    backend.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  engine::SimulatedAdSdk& sdk() { return *backend->simulated(); }
  void frame(const engine::FrameInput& in = {}) { e.step(in, kFrame); }
  void run(double seconds) {
    const int frames = int(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) frame();
  }
  // Initialized, with the three full-screen formats loaded.
  void ready() {
    ads->initialize(true);
    run(3);
    ASSERT_TRUE(ads->InitSucceded);
    ASSERT_TRUE(sdk().isAppOpenAdReady("open-u"));
  }
  // The player leaves the game for `seconds` of real time and comes back.
  void away(double seconds) {
    engine::FrameInput pause;
    pause.appPause = true;
    frame(pause);
    e.advanceRealTime(seconds);
    engine::FrameInput resume;
    resume.appResume = true;
    frame(resume);
    frame();
  }
  // Away so that the return comes `seconds` after the last allowed app-open ad.
  void awayUntil(double seconds) {
    const double since =
        std::chrono::duration<double>(AdsManagerWrapper::utcNow() - AdsManagerWrapper::Time1ForAds).count();
    away(seconds - since - 2 * kFrame);
  }
};

// Early requests are dropped, not queued. initialize() has only started the SDK here, so none of
// the three may appear once it is ready.
TEST(AdsManagerWrapper, RewardedVideoAskedForBeforeInitializationShowsNothingAndNeverCallsBack) {
  AdsWorld w;
  int rewards = 0;
  w.ads->initialize(true);
  EXPECT_FALSE(w.ads->IsRewardedVideoAvailable());
  w.ads->ShowRewardedVideo([&] { ++rewards; });
  w.ads->ShowInterstitial();
  w.ads->ShowRectBanner(engine::AdPosition::BottomRight);
  w.run(3);
  ASSERT_TRUE(w.ads->InitSucceded);
  // An ad is available by now, so the empty screen checked next is not for lack of one.
  EXPECT_TRUE(w.ads->IsRewardedVideoAvailable());  // loaded by the initialized report
  EXPECT_FALSE(w.sdk().showingFormat().has_value());
  EXPECT_FALSE(w.sdk().isViewVisible(engine::AdFormat::RectBanner, "mrec-u"));
  w.sdk().finish();
  w.run(10);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(static_cast<bool>(w.ads->RewardHandle));
}

// The SDK reports no consent both before any answer and after a refusal, so the log line is what
// shows that the refusal was passed on.
TEST(AdsManagerWrapper, TheSdkIsToldThePlayersOwnAnswer) {
  AdsWorld w;
  EXPECT_FALSE(w.sdk().hasConsent());
  w.ads->initialize(false);
  EXPECT_FALSE(w.sdk().hasConsent());
  EXPECT_TRUE(w.e.log().contains("Ads: user consent refused"));
  EXPECT_EQ(w.sdk().testDeviceCount(), 2u);
  EXPECT_TRUE(w.e.log().contains("InitCalled"));
  w.run(3);
  EXPECT_TRUE(w.e.log().contains("InitSuccess"));
  EXPECT_TRUE(w.ads->InitSucceded);
  // Ads are still shown to a player who declined.
  EXPECT_TRUE(w.ads->IsRewardedVideoAvailable());
  // Answering again later (another scene) changes the answer and initializes nothing twice.
  w.ads->initialize(true);
  EXPECT_TRUE(w.sdk().hasConsent());
  w.run(3);
  EXPECT_EQ(w.e.log().count("InitSuccess"), 1u);
}

// Calling initialize() again must not attach the reports again: one interstitial would then write
// two or three lines to each analytics file.
TEST(AdsManagerWrapper, TwoInitializeCallsBeforeTheSdkIsReadyCountEachImpressionOnce) {
  AdsWorld w;
  w.ads->initialize(true);
  w.ads->initialize(false);
  w.run(3);
  ASSERT_TRUE(w.ads->InitSucceded);
  EXPECT_EQ(w.e.log().count("InitSuccess"), 1u);
  w.ads->initialize(true);  // and once more after it
  w.run(3);
  w.ads->ShowInterstitial();
  w.run(0.5);
  ASSERT_EQ(w.sdk().showingFormat(), engine::AdFormat::Interstitial);
  w.sdk().finish();
  w.sdk().close();
  w.run(0.5);
  EXPECT_EQ(jsonLines(w.dataDir / "analytics-1.jsonl").size(), 1u);
  EXPECT_EQ(jsonLines(w.dataDir / "analytics-2.jsonl").size(), 1u);
  EXPECT_EQ(w.e.log().count("InitSuccess"), 1u);
}

// The first bridge outlives its scene. The one in MainMenu gives way together with its object, so
// Instance keeps pointing to the same component.
TEST(AdsManagerWrapper, OneBridgePerProcessAcrossSceneLoads) {
  AdsWorld w;
  AdsManagerWrapper* first = w.ads;
  w.e.loadScene("MainMenu");
  // The load is only requested above. These frames carry it out and let the surplus bridge be
  // removed.
  w.frame();
  w.frame();
  EXPECT_EQ(w.e.activeScene().name, "MainMenu");
  EXPECT_EQ(AdsManagerWrapper::Instance.get(), first);
  EXPECT_NE(w.e.find("AdsManager"), nullptr);
  EXPECT_EQ(w.e.find("SecondAdsManager"), nullptr);
  EXPECT_EQ(w.e.findObjectsOfType<AdsManagerWrapper>().size(), 1u);
}

// Time1ForAds holds the moment of the last allowed app-open ad. A return that shows an ad moves it
// forward, and a refused return must leave it alone, or frequent short absences could hold the ad
// back for good.
TEST(AdsManagerWrapper, AppOpenOnReturnAtMostOncePerThirtySeconds) {
  AdsWorld w;
  w.ready();
  // The first return after launch always qualifies.
  w.away(2);
  EXPECT_EQ(w.sdk().showingFormat(), engine::AdFormat::AppOpen);
  const auto first = AdsManagerWrapper::Time1ForAds;
  EXPECT_NE(first, AdsManagerWrapper::UtcTime::min());
  w.sdk().finish();
  EXPECT_TRUE(w.sdk().close());
  w.run(3);  // the next app-open ad loads
  ASSERT_TRUE(w.sdk().isAppOpenAdReady("open-u"));

  // Back 20 s after the last allowed one: nothing, and its time stays.
  w.awayUntil(20);
  EXPECT_FALSE(w.sdk().showingFormat().has_value());
  EXPECT_EQ(AdsManagerWrapper::Time1ForAds, first);

  // Back 31 s after it: shown.
  w.awayUntil(31);
  // The 31 s are counted from the first ad, not from the refused return in between.
  EXPECT_EQ(w.sdk().showingFormat(), engine::AdFormat::AppOpen);
  EXPECT_GT(AdsManagerWrapper::Time1ForAds, first);
  w.sdk().finish();
  w.sdk().close();
  w.run(3);

  // An ad the game marked as shown swallows one return.
  w.ads->AdShown = true;
  // 40 s is past the limit, so only AdShown can hold the ad back here, and it clears itself in
  // doing so.
  w.away(40);
  EXPECT_FALSE(w.sdk().showingFormat().has_value());
  EXPECT_FALSE(w.ads->AdShown);
  // One second is enough because the swallowed return did not count as an allowed ad: more than 40
  // s have passed since the last one.
  w.away(1);
  EXPECT_EQ(w.sdk().showingFormat(), engine::AdFormat::AppOpen);
}

TEST(AdsManagerWrapper, TwoRewardReportsCallTheCallbackTwiceOnTwoFrames) {
  AdsWorld w(nlohmann::json{{"rewardReportsPerVideo", 2}});
  w.ready();
  std::vector<int64_t> reportFrames, callbackFrames;
  w.sdk().reports().rewardReceived.subscribe(
      [&](const std::string&, const engine::AdReward&, const engine::AdInfo&) {
        reportFrames.push_back(w.e.time().frameCount);
      });
  ASSERT_TRUE(w.ads->IsRewardedVideoAvailable());
  w.ads->ShowRewardedVideo([&] { callbackFrames.push_back(w.e.time().frameCount); });
  w.run(4.5);
  EXPECT_TRUE(callbackFrames.empty());  // still counting down
  w.run(1);
  w.sdk().close();
  w.run(1);
  ASSERT_EQ(reportFrames.size(), 2u);
  ASSERT_EQ(callbackFrames.size(), 2u);
  EXPECT_EQ(callbackFrames[0], reportFrames[0] + 1);
  EXPECT_EQ(callbackFrames[1], reportFrames[1] + 1);
  EXPECT_NE(callbackFrames[0], callbackFrames[1]);
  w.run(2);
  EXPECT_TRUE(w.ads->IsRewardedVideoAvailable());  // reloaded after the close
}

TEST(AdsManagerWrapper, OneInterstitialWritesOneLineToEachAnalyticsFile) {
  AdsWorld w;
  w.ready();
  w.ads->ShowInterstitial();
  w.run(0.5);
  ASSERT_EQ(w.sdk().showingFormat(), engine::AdFormat::Interstitial);
  w.sdk().finish();
  w.sdk().close();
  w.run(0.5);

  const auto first = jsonLines(w.dataDir / "analytics-1.jsonl");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], nlohmann::json::parse(R"({"event": "ad_impression", "params": {
      "ad_platform": "SimMediation", "ad_source": "SimNetwork", "ad_unit_name": "inter-u",
      "ad_format": "INTER", "value": 0.012, "currency": "USD"}})"));
  const auto second = jsonLines(w.dataDir / "analytics-2.jsonl");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0],
            nlohmann::json::parse(
                R"({"type": "INTER", "network": "SimNetwork", "ad_unit": "inter-u", "revenue": 0.012})"));

  // Not ready: a load starts instead, and the next one is there after its delay.
  EXPECT_FALSE(w.sdk().isInterstitialReady("inter-u"));
  w.ads->ShowInterstitial();
  EXPECT_FALSE(w.sdk().showingFormat().has_value());
  w.run(2);
  EXPECT_TRUE(w.sdk().isInterstitialReady("inter-u"));
}

// Looks for the key wherever a run leaves text: parse problems, described settings, files, log,
// overlay and the bridge's reflected fields.
TEST(AdsManagerWrapper, TheAccountKeyIsInNoFileTheRunWritesNorInTheLogNorOnScreen) {
  AdsWorld w;
  // A damaged settings file quoting the key: its problem names only the place.
  engine::AdSettingsResult bad;
  // The stray word after the closing quote makes the JSON invalid right beside the key, where an
  // error message quoting its surroundings would repeat it.
  engine::readAdSettingsJson("{\"sdkKey\": \"" + kKey + "\" oops", "ads.json", bad);
  ASSERT_EQ(bad.problems.size(), 1u);
  EXPECT_EQ(bad.problems[0].find(kKey), std::string::npos);
  EXPECT_EQ(w.backend->settings().describe().find(kKey), std::string::npos);

  w.ready();
  EXPECT_EQ(w.ads->SdkKey, kKey);  // the bridge has it, from the settings
  const auto m = engine::makeScreenMapping(720, 1280);
  std::vector<std::string> onScreen;
  // Collects the text the SDK draws over the game. It is called both while an ad runs and after it
  // finishes, as the overlay may differ between the two.
  auto look = [&] {
    engine::DrawList list;
    w.sdk().appendOverlay(list, m);
    for (const auto& i : list.items) onScreen.push_back(i.text);
  };
  int rewards = 0;
  w.ads->ShowBanner(engine::AdPosition::TopCenter);
  w.ads->ShowRectBanner(engine::AdPosition::BottomRight);
  // Each round shows a different full-screen format: interstitial, rewarded video, then app-open
  // through a return to the game. The last 2 s let the closing ad settle before the next round.
  for (int round = 0; round < 3; ++round) {
    if (round == 0) w.ads->ShowInterstitial();
    if (round == 1) w.ads->ShowRewardedVideo([&] { ++rewards; });
    if (round == 2) w.away(1);
    w.run(2);
    look();
    w.sdk().finish();
    w.run(0.1);
    look();
    w.sdk().close();
    w.run(2);
  }
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(jsonLines(w.dataDir / "analytics-1.jsonl").size(), 5u);  // banner, rectangle, three full-screen

  size_t written = 0;
  for (const auto& entry : fs::recursive_directory_iterator(w.dataDir)) {
    // ads.json is left out because the test itself wrote the key there.
    if (!entry.is_regular_file() || entry.path().filename() == "ads.json") continue;
    ++written;
    EXPECT_EQ(readFile(entry.path()).find(kKey), std::string::npos) << entry.path();
  }
  // Requiring exactly two files, the analytics ones, keeps the search from passing because nothing
  // was written. The check that onScreen is not empty does the same for the overlay.
  EXPECT_EQ(written, 2u);
  for (const auto& line : w.e.log().lines()) EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
  for (const auto& t : onScreen) EXPECT_EQ(t.find(kKey), std::string::npos);
  EXPECT_FALSE(onScreen.empty());
  // The bridge does hold the key, as checked above, so a field's text form must not give it away
  // to code that prints or lists fields.
  for (const auto& f : AdsManagerWrapper::reflect().fields) {
    EXPECT_EQ(f.toText(*w.ads).find(kKey), std::string::npos) << f.name;
  }
}

}  // namespace
