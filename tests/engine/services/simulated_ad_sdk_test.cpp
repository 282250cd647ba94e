#include "engine/services/simulated_ad_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"

namespace {

constexpr double kFrame = 1.0 / 60;
const std::string kUnit = "unit-1";

struct Sim {
  // The engine is declared before the SDK because members are built in declaration order and the
  // SDK's constructor takes the engine's log.
  engine::Engine e;
  engine::SimulatedAdSdk sdk;
  std::vector<std::string> reports;  // "kind format frame"

  explicit Sim(engine::SimulatedAdConfig config = {}) : sdk(config, &e.log()) {
    e.log().setEcho(false);
    e.addSystem(&sdk);
    auto& r = sdk.reports();
    r.initialized.subscribe([this] { note("initialized", "-"); });
    for (auto f : {engine::AdFormat::Interstitial, engine::AdFormat::Rewarded, engine::AdFormat::AppOpen,
                   engine::AdFormat::Banner, engine::AdFormat::RectBanner}) {
      auto& fr = r.of(f);
      const std::string label = engine::adFormatLabel(f);
      fr.loaded.subscribe([this, label](const engine::AdInfo&) { note("loaded", label); });
      fr.loadFailed.subscribe(
          [this, label](const std::string&, const std::string&) { note("failed", label); });
      fr.displayed.subscribe([this, label](const engine::AdInfo&) { note("displayed", label); });
      fr.closed.subscribe([this, label](const engine::AdInfo&) { note("closed", label); });
      fr.revenuePaid.subscribe([this](const std::string& unit, const engine::AdInfo& info) {
        note("revenue", std::string(engine::adFormatLabel(info.format)) + " " + unit + " " +
                            info.networkName + " " + std::to_string(info.revenue));
      });
    }
    r.rewardReceived.subscribe([this](const std::string&, const engine::AdReward&, const engine::AdInfo&) {
      note("reward", "REWARDED");
    });
  }
  void note(const std::string& kind, const std::string& what) { reports.push_back(kind + " " + what); }
  void run(double seconds) {
    const int frames = int(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) e.step({}, kFrame);
  }
  [[nodiscard]] int count(const std::string& prefix) const {
    return int(std::count_if(reports.begin(), reports.end(),
                             [&](const auto& r) { return r.rfind(prefix, 0) == 0; }));
  }
  void start() {
    sdk.setSdkKey("k");
    sdk.initializeSdk();
    run(1.1);
    ASSERT_TRUE(sdk.isInitialized());
  }
  [[nodiscard]] std::vector<std::string> texts(const engine::ScreenMapping& m) const {
    engine::DrawList list;
    sdk.appendOverlay(list, m);
    std::vector<std::string> out;
    for (const auto& item : list.items) {
      if (item.kind == engine::DrawItem::Kind::Text) out.push_back(item.text);
    }
    return out;
  }
};

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

engine::PointerEvent pointer(engine::PointerEvent::Type type, engine::Vec2 at) {
  return {type, at};
}

TEST(SimulatedAdSdk, NothingWorksBeforeInitializationAndNothingWithoutAKey) {
  Sim s;
  s.sdk.initializeSdk();  // no key
  s.run(3);
  EXPECT_FALSE(s.sdk.isInitialized());
  EXPECT_TRUE(s.e.log().contains("no account key"));

  s.sdk.setSdkKey("k");
  s.sdk.initializeSdk();
  s.sdk.loadInterstitial(kUnit);  // before the report: ignored
  s.run(0.9);
  EXPECT_EQ(s.count("initialized"), 0);
  s.run(0.2);
  EXPECT_EQ(s.count("initialized"), 1);
  // Long enough for a load to finish, which shows the early request was dropped and not queued
  // until initialization.
  s.run(3);
  EXPECT_FALSE(s.sdk.isInterstitialReady(kUnit));
  EXPECT_EQ(s.count("loaded"), 0);
  s.sdk.initializeSdk();  // once per process
  s.run(2);
  EXPECT_EQ(s.count("initialized"), 1);
}

TEST(SimulatedAdSdk, LoadsTakeTheirDelayAndFollowTheFill) {
  Sim s;
  s.start();
  s.sdk.loadRewardedAd(kUnit);
  // The two runs bracket the load delay: not ready at 1.4 s, ready by 1.6 s.
  s.run(1.4);
  EXPECT_FALSE(s.sdk.isRewardedAdReady(kUnit));
  s.run(0.2);
  EXPECT_TRUE(s.sdk.isRewardedAdReady(kUnit));
  EXPECT_FALSE(s.sdk.isInterstitialReady(kUnit));  // formats have their own slots

  s.sdk.setFill(false);
  s.sdk.loadInterstitial(kUnit);
  s.run(2);
  EXPECT_FALSE(s.sdk.isInterstitialReady(kUnit));
  EXPECT_EQ(s.count("failed INTER"), 1);
  s.run(5);
  EXPECT_EQ(s.count("failed INTER"), 1);  // no retry of its own
  s.sdk.setFill(true);
  s.sdk.loadInterstitial(kUnit);
  s.run(2);
  EXPECT_TRUE(s.sdk.isInterstitialReady(kUnit));
}

TEST(SimulatedAdSdk, SeededFillRepeatsAndFollowsTheProbability) {
  auto outcomes = [](uint64_t seed) {
    engine::SimulatedAdConfig c;
    c.fill = {engine::AdFill::Mode::Probability, 0.3};
    c.seed = seed;
    // With no delay, one frame settles each load, so every pass of the loop yields one outcome.
    c.loadDelay = 0;
    Sim s(c);
    s.start();
    std::string out;
    for (int i = 0; i < 200; ++i) {
      s.sdk.loadAppOpenAd(kUnit);
      s.run(kFrame);
      const bool ready = s.sdk.isAppOpenAdReady(kUnit);
      out += ready ? '1' : '0';
      // Uses up the filled ad so the next pass starts with an empty slot; a leftover ad would read
      // as another fill. finish comes before close because close is refused until the ad is
      // closable.
      if (ready) {
        s.sdk.showAppOpenAd(kUnit);
        s.sdk.finish();
        s.sdk.close();
      }
    }
    return out;
  };
  const std::string a = outcomes(7);
  EXPECT_EQ(a, outcomes(7));
  // 200 loads at 0.3 give about 60 fills. The bounds leave 30 either side, wide enough for another
  // seed or generator.
  const auto filled = std::count(a.begin(), a.end(), '1');
  EXPECT_GT(filled, 30);
  EXPECT_LT(filled, 90);
}

TEST(SimulatedAdSdk, RewardedVideoCountsDownTakesEveryTapRewardsThenCloses) {
  Sim s;
  s.start();
  s.sdk.loadRewardedAd(kUnit);
  s.run(2);
  s.sdk.showRewardedAd(kUnit);
  s.run(kFrame);
  const auto m = engine::makeScreenMapping(1080, 1920);
  ASSERT_EQ(s.sdk.showingFormat(), engine::AdFormat::Rewarded);
  EXPECT_EQ(s.count("displayed REWARDED"), 1);
  EXPECT_EQ(s.count("revenue REWARDED unit-1 SimNetwork"), 1);
  EXPECT_FALSE(s.sdk.isRewardedAdReady(kUnit));  // a shown ad is used up

  auto t = s.texts(m);
  EXPECT_TRUE(has(t, "Advertisement"));
  EXPECT_TRUE(has(t, "Rewarded video"));
  EXPECT_TRUE(has(t, "Reward in 5 s"));
  EXPECT_FALSE(has(t, "X"));
  // Every event goes to the ad, wherever it lands; nothing closes it yet.
  EXPECT_TRUE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Down, {1000, 60}), m));
  EXPECT_TRUE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Up, {1000, 60}), m));
  EXPECT_TRUE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Down, {10, 1900}), m));
  EXPECT_FALSE(s.sdk.close());
  EXPECT_TRUE(s.sdk.handleBack());

  // About 2.02 s of the 5 have passed, leaving 2.98, and the label rounds up to 3. The next 3.1 s
  // carry it past the end.
  s.run(2);
  EXPECT_TRUE(has(s.texts(m), "Reward in 3 s"));
  EXPECT_EQ(s.count("reward"), 0);
  s.run(3.1);
  EXPECT_EQ(s.count("reward"), 1);
  t = s.texts(m);
  EXPECT_TRUE(has(t, "Reward earned"));
  EXPECT_TRUE(has(t, "X"));
  EXPECT_EQ(s.count("closed"), 0);

  const auto x = s.sdk.closeControlRect(m);
  ASSERT_TRUE(x.has_value());
  const engine::Vec2 c{x->x + x->w / 2, x->y + x->h / 2};
  // A press that starts off the control and ends on it is no tap.
  EXPECT_TRUE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Down, {500, 900}), m));
  EXPECT_TRUE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Up, c), m));
  EXPECT_TRUE(s.sdk.showingFormat().has_value());
  EXPECT_TRUE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Down, c), m));
  EXPECT_TRUE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Up, c), m));
  EXPECT_FALSE(s.sdk.showingFormat().has_value());
  s.run(kFrame);
  EXPECT_EQ(s.count("closed REWARDED"), 1);
  EXPECT_EQ(s.count("reward"), 1);
  EXPECT_FALSE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Down, c), m));  // the game's again
  EXPECT_TRUE(s.texts(m).empty());
}

TEST(SimulatedAdSdk, InterstitialClosableAfterAtMostFiveSecondsAndTestControls) {
  engine::SimulatedAdConfig c;
  c.closableAfter = 12;  // capped
  Sim s(c);
  s.start();
  s.sdk.loadInterstitial(kUnit);
  s.run(2);
  s.sdk.showInterstitial(kUnit);
  // The 12 s setting is cut to 5, so 0.1 s remains here and rounds up to "1 s". Another 0.2 s
  // passes the limit.
  s.run(4.9);
  EXPECT_TRUE(has(s.texts(engine::ScreenMapping{}), "Close in 1 s"));
  EXPECT_FALSE(s.sdk.close());
  s.run(0.2);
  EXPECT_TRUE(s.sdk.close());
  s.run(kFrame);
  EXPECT_EQ(s.count("closed INTER"), 1);
  EXPECT_EQ(s.count("reward"), 0);

  // finish makes a rewarded video closable at once and reports its reward.
  s.sdk.loadRewardedAd(kUnit);
  s.run(2);
  s.sdk.showRewardedAd(kUnit);
  s.run(kFrame);
  EXPECT_FALSE(s.sdk.close());
  EXPECT_TRUE(s.sdk.finish());
  EXPECT_TRUE(s.sdk.close());
  s.run(kFrame);
  EXPECT_EQ(s.count("reward"), 1);
  EXPECT_EQ(s.count("closed REWARDED"), 1);
  EXPECT_FALSE(s.sdk.finish());
}

TEST(SimulatedAdSdk, BannersSitAtTheirPositionsUntilHidden) {
  Sim s;
  s.start();
  // A letterboxed window: the 720 x 1280 game area is 540 x 960, centred in 800 x 960.
  const auto m = engine::makeScreenMapping(800, 960);
  s.sdk.setBannerWidth("b", 320);
  s.sdk.createBanner("b", engine::AdPosition::TopCenter);
  s.sdk.setBannerExtraParameter("b", "adaptive_banner", "false");
  s.sdk.showBanner("b");
  s.sdk.createMRec("r", engine::AdPosition::BottomRight);
  s.sdk.showMRec("r");
  EXPECT_FALSE(s.sdk.isViewVisible(engine::AdFormat::Banner, "b"));  // still loading
  s.run(2);
  const auto banner = s.sdk.viewRect(engine::AdFormat::Banner, "b", m);
  const auto rect = s.sdk.viewRect(engine::AdFormat::RectBanner, "r", m);
  ASSERT_TRUE(banner && rect);
  // The side bars are (800 - 540) / 2 = 130 wide. The banner therefore starts at 130 + 200 * 0.75
  // = 280 and measures 240 x 37.5, which the presses below depend on.
  const float k = 0.75f;  // 540 / 720
  EXPECT_FLOAT_EQ(banner->x, 130 + (720 - 320) / 2 * k);
  EXPECT_FLOAT_EQ(banner->y, 0);
  EXPECT_FLOAT_EQ(banner->w, 320 * k);
  EXPECT_FLOAT_EQ(banner->h, 50 * k);
  EXPECT_FLOAT_EQ(rect->x + rect->w, 130 + 540);
  EXPECT_FLOAT_EQ(rect->y + rect->h, 960);
  EXPECT_FLOAT_EQ(rect->w, 300 * k);
  EXPECT_FLOAT_EQ(rect->h, 250 * k);
  // On a tall phone they keep to the screen's top and bottom edges, not the 9:16 frame's.
  const auto phone = engine::makeScreenMapping(390, 844);
  EXPECT_FLOAT_EQ(s.sdk.viewRect(engine::AdFormat::Banner, "b", phone)->y, 0);
  const auto low = s.sdk.viewRect(engine::AdFormat::RectBanner, "r", phone);
  EXPECT_NEAR(low->y + low->h, 844, 1e-3);
  EXPECT_EQ(s.sdk.viewExtraParameter("b", "adaptive_banner"), "false");
  EXPECT_EQ(s.count("revenue BANNER b"), 1);
  EXPECT_EQ(s.count("revenue MREC r"), 1);

  // A press on a banner is the banner's, up to its release; the rest of the screen is the game's.
  EXPECT_TRUE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Down, {400, 10}), m));
  EXPECT_TRUE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Move, {400, 500}), m));
  EXPECT_TRUE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Up, {400, 500}), m));
  EXPECT_FALSE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Down, {400, 500}), m));
  EXPECT_FALSE(s.sdk.handlePointer(pointer(engine::PointerEvent::Type::Up, {400, 500}), m));

  engine::DrawList list;
  s.sdk.appendOverlay(list, m);
  // One solid item for each of the two visible views.
  EXPECT_EQ(std::count_if(list.items.begin(), list.items.end(),
                          [](const auto& i) { return i.kind == engine::DrawItem::Kind::Solid; }),
            2);

  s.sdk.hideBanner("b");
  s.run(kFrame);
  EXPECT_FALSE(s.sdk.viewRect(engine::AdFormat::Banner, "b", m).has_value());
  EXPECT_TRUE(s.sdk.viewRect(engine::AdFormat::RectBanner, "r", m).has_value());
  s.sdk.showBanner("b");  // a new showing is a new impression
  // One frame is enough for the second impression, where the first showing had to wait for its
  // load. The other view stays at one, so revenue is paid per showing and not per frame.
  s.run(kFrame);
  EXPECT_EQ(s.count("revenue BANNER b"), 2);
  EXPECT_EQ(s.count("revenue MREC r"), 1);
}

}  // namespace
