// The advertising placements that stand on their own: the countdown panel before an
// interstitial, the rectangle-banner holder, and the holders the surgery screens read.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/draw/ui_text.h"
#include "game/rewards/ads_backend.h"
#include "game/rewards/ads_enable.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/rewards/rewarded_inter_panel.h"
#include "game/rewards/video.h"
#include "game/rewards/watch_video_button_holder.h"
#include "tests/support/recorder.h"

namespace {

using game::AdsManagerWrapper;
using game::RewardedInterPanel;

constexpr double kFrame = 1.0 / 60;

// Stands in for the process environment, so the settings do not depend on the machine running the
// tests. An unknown name gives no value, as an unset variable would.
std::optional<std::string> adEnvironment(const std::string& name) {
  static const std::map<std::string, std::string> values = {
      {"POCKET_ADS_SDK_KEY", "placements-key"}, {"POCKET_ADS_INTERSTITIAL_ID", "inter-u"},
      {"POCKET_ADS_REWARDED_ID", "rv-u"},       {"POCKET_ADS_BANNER_ID", "ban-u"},
      {"POCKET_ADS_RECT_BANNER_ID", "mrec-u"},  {"POCKET_ADS_APP_OPEN_ID", "open-u"}};
  auto it = values.find(name);
  return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// A scene with the bridge (optional), a hidden countdown panel and a hidden banner holder.
struct Placements {
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  std::unique_ptr<game::AdsBackend> backend;
  RewardedInterPanel* panel = nullptr;
  engine::Text* msg = nullptr;

  // The backend is installed before the scene loads, so the bridge finds it when created. The
  // panel and banner holder start inactive under a detached root, which lets a test choose the
  // moment each is first shown.
  explicit Placements(bool withBridge = true) {
    e.log().setEcho(false);
    backend = game::AdsBackend::createSimulated("", e.log(), adEnvironment);
    backend->install(e);
    scenes.add(0, "Placements", [this, withBridge](engine::Engine& en) {
      if (withBridge) en.createObject("AdsManager")->addComponent<AdsManagerWrapper>();
      auto root = en.makeDetachedObject("Canvas");
      auto* p = en.createObject("InterPanel", root.get());
      p->setActive(false);
      panel = p->addComponent<RewardedInterPanel>();
      msg = en.createObject("Msg", p)->addComponent<engine::Text>();
      panel->msg = msg;
      auto* banner = en.createObject("BannerHolder", root.get());
      banner->setActive(false);
      banner->addComponent<game::Adsenable>();
      en.attachRoot(root);
    });
    EXPECT_TRUE(e.loadSceneNow("Placements"));
  }
  // The backend was given the engine's log and installed in the engine, so it is released while
  // both still exist.
  ~Placements() { backend.reset(); }
  engine::SimulatedAdSdk& sdk() { return *backend->simulated(); }
  void frame() { e.step({}, kFrame); }
  // Adding 0.5 rounds to the nearest frame, so 2.5 s gives 150 frames even if the division lands
  // just under.
  void run(double seconds) {
    for (int i = 0, n = int(seconds / kFrame + 0.5); i < n; ++i) frame();
  }
  // Needs the bridge, since it goes through Instance. The 3 s let initialization and the first
  // interstitial load finish. A failed ASSERT here returns from this helper only, and the calling
  // test goes on.
  void ready() {
    AdsManagerWrapper::Instance->initialize(true);
    run(3);
    ASSERT_TRUE(sdk().isInterstitialReady("inter-u"));
  }
  engine::GameObject& object(const std::string& path) { return *e.findByPath(path); }
  bool interstitialShowing() { return sdk().showingFormat() == engine::AdFormat::Interstitial; }

  // Shows the panel and records each new message with the real time since it was shown, until
  // the panel hides itself (or 10 s pass).
  std::vector<std::pair<std::string, double>> countdown() {
    std::vector<std::pair<std::string, double>> seen;
    const double from = e.time().unscaledTime;
    object("Canvas/InterPanel").setActive(true);
    for (int i = 0; i < 600 && object("Canvas/InterPanel").activeSelf(); ++i) {
      frame();
      // Reads the text after each frame and keeps it only when it changed, so five entries mean
      // five different messages. On a second showing the panel must refresh its text in the first
      // frame, or the old last message would be recorded first.
      if (seen.empty() || seen.back().first != msg->text)
        seen.emplace_back(msg->text, e.time().unscaledTime - from);
    }
    return seen;
  }
};

// Message k is due k seconds after the panel is shown: "5 sec" near 0 and "1 sec" near 4. The
// second pass shows that nothing left over from the first countdown shortens or repeats the next.
TEST(RewardedInterPanel, CountsFiveToOneOnRealTimeThenAsksForTheInterstitialEveryTimeItIsShown) {
  Placements p;
  p.ready();
  p.e.setTimeScale(0);  // the game is paused: the countdown runs on
  const double gameTime = p.e.time().time;
  for (int showing = 0; showing < 2; ++showing) {
    const auto seen = p.countdown();
    ASSERT_EQ(seen.size(), 5u) << "showing " << showing;
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(seen[size_t(k)].first, "Ads Starting in " + std::to_string(5 - k) + " sec");
      EXPECT_NEAR(seen[size_t(k)].second, k, 2 * kFrame) << seen[size_t(k)].first;
    }
    EXPECT_FALSE(p.object("Canvas/InterPanel").activeSelf());
    EXPECT_TRUE(p.interstitialShowing()) << "showing " << showing;
    EXPECT_EQ(p.panel->i, 5);
    // The player closes the ad; the next one loads.
    p.sdk().finish();
    // The first ad has to be closed and the next one loaded, or the second countdown would end
    // with nothing to show.
    ASSERT_TRUE(p.sdk().close());
    p.run(3);
    ASSERT_TRUE(p.sdk().isInterstitialReady("inter-u"));
  }
  // Exact equality holds because a time scale of 0 adds nothing to game time, however many frames
  // run.
  EXPECT_EQ(p.e.time().time, gameTime) << "no game time passed";
}

TEST(RewardedInterPanel, HiddenMidwayItStartsFromFiveWhenShownAgain) {
  Placements p;
  p.ready();
  p.object("Canvas/InterPanel").setActive(true);
  // At 2.5 s the messages due at 0, 1 and 2 s have appeared, so the third one, "3 sec", is on
  // screen.
  p.run(2.5);
  EXPECT_EQ(p.msg->text, "Ads Starting in 3 sec");
  p.object("Canvas/InterPanel").setActive(false);
  // The countdown had about 2.5 s left, so 5 s is long enough for one still running behind the
  // hidden panel to reach its end and ask for the ad.
  p.run(5);
  EXPECT_FALSE(p.interstitialShowing()) << "a hidden panel asks for nothing";
  const auto seen = p.countdown();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().first, "Ads Starting in 5 sec");
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_TRUE(p.interstitialShowing());
}

// Declining hides the panel at once in both cases, and NothankAd decides whether an interstitial
// follows.
TEST(RewardedInterPanel, NoThanksStopsTheCountdownAndAsksForTheAdOnlyWhenSet) {
  for (const bool nothankAd : {true, false}) {
    Placements p;
    p.ready();
    p.panel->NothankAd = nothankAd;
    p.object("Canvas/InterPanel").setActive(true);
    p.run(1.5);
    p.panel->Nothanks();
    EXPECT_FALSE(p.object("Canvas/InterPanel").activeSelf());
    EXPECT_EQ(p.panel->i, 5);
    EXPECT_EQ(p.interstitialShowing(), nothankAd);
    // With NothankAd set an ad is on screen now. It must be closed first, or the check after the
    // wait would see this ad instead of a late one.
    if (nothankAd) {
      p.sdk().finish();
      p.sdk().close();
    }
    // Longer than a full five-second countdown, so one that had survived Nothanks() would have run
    // out by now.
    p.run(6);
    EXPECT_FALSE(p.interstitialShowing()) << "the stopped countdown asks for nothing later";
  }
}

// ready() is not called here because it goes through the bridge's Instance. The countdown still
// shows its five messages, and the missing bridge is reported only in the log.
TEST(RewardedInterPanel, WithoutABridgeItLogsAndStillHides) {
  Placements p(false);
  const auto seen = p.countdown();
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_FALSE(p.object("Canvas/InterPanel").activeSelf());
  EXPECT_TRUE(p.e.log().contains("RewardedInterPanel: no advertising bridge"));
}

// Follows the banner through both ways of being hidden: its own object switched off, and its
// parent switched off while its own flag stays on.
TEST(Adsenable, TheRectangleBannerShowsWhileItsObjectIsShown) {
  Placements p;
  p.ready();
  EXPECT_FALSE(p.sdk().isViewVisible(engine::AdFormat::RectBanner, "mrec-u"));
  p.object("Canvas/BannerHolder").setActive(true);
  p.run(2);  // the banner's first load
  EXPECT_TRUE(p.sdk().isViewVisible(engine::AdFormat::RectBanner, "mrec-u"));
  p.object("Canvas").setActive(false);  // hidden with its parent
  p.frame();
  EXPECT_FALSE(p.sdk().isViewVisible(engine::AdFormat::RectBanner, "mrec-u"));
  p.object("Canvas").setActive(true);
  // One frame is enough this time, as the banner was loaded the first time it was shown.
  p.frame();
  EXPECT_TRUE(p.sdk().isViewVisible(engine::AdFormat::RectBanner, "mrec-u"));
  p.object("Canvas/BannerHolder").setActive(false);
  p.frame();
  EXPECT_FALSE(p.sdk().isViewVisible(engine::AdFormat::RectBanner, "mrec-u"));
}

// Both holders are reached through a static _instance. It is set once the holder's object is
// active, and tests as false after the scene is unloaded.
TEST(VideoHolders, PublishedWhenCreatedAndNoneOnceTheirSceneIsGone) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  engine::GameObject* watch = nullptr;
  engine::GameObject* noVideo = nullptr;
  scenes.add(0, "Surgery", [&](engine::Engine& en) {
    auto* video = en.createObject("Video");
    watch = en.createObject("WatchVideo", video);
    video->addComponent<game::Video>()->watchVideo = watch;
    auto* holder = en.createObject("Holder");
    holder->setActive(false);  // created only when first shown
    noVideo = en.createObject("NoRewardedPanel", holder);
    holder->addComponent<game::watchVideoButtonHolder>()->noRewardedPanel = noVideo;
  });
  scenes.add(1, "Other", [](engine::Engine& en) { en.createObject("Nothing"); });
  ASSERT_TRUE(e.loadSceneNow("Surgery"));
  e.step({}, kFrame);
  ASSERT_TRUE(game::Video::_instance);
  EXPECT_EQ(game::Video::_instance->watchVideo.get(), watch);
  EXPECT_FALSE(game::watchVideoButtonHolder::_instance) << "its object has not been shown yet";
  // No engine step follows before the next check, so showing the object must publish the holder
  // within this call.
  e.findByPath("Holder")->setActive(true);
  ASSERT_TRUE(game::watchVideoButtonHolder::_instance);
  EXPECT_EQ(game::watchVideoButtonHolder::_instance->noRewardedPanel.get(), noVideo);

  e.loadScene("Other");
  // loadScene only requests the change, unlike loadSceneNow, so frames have to run before the old
  // scene and its holders are gone.
  e.step({}, kFrame);
  e.step({}, kFrame);
  EXPECT_FALSE(game::Video::_instance);
  EXPECT_FALSE(game::watchVideoButtonHolder::_instance);
  // Reading through the emptied reference throws, so a caller has to test _instance before using
  // it.
  EXPECT_THROW((void)game::Video::_instance->watchVideo, engine::MissingReference);
}

}  // namespace
