#pragma once
// A mediation SDK that runs without a network and behaves like a real one from the game's side:
// initialization and loads take real time, fill may fail, full-screen ads cover the screen until
// the player closes them, rewarded videos count down before their reward, banners sit at their
// named positions, and every impression reports its revenue. Reports are queued and raised from
// update(), on the frame clock's real time, never from inside an operation.
//
// Each frame the runtime: routes pointer events through handlePointer() (and the back key through
// handleBack()) before the game sees them, lets the engine run the frame (as an EngineSystem the
// SDK steps itself in lateUpdate), and appends the overlay after the game's draw list.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/platform.h"
#include "engine/draw/draw_list.h"
#include "engine/draw/screen.h"
#include "engine/services/ad_sdk.h"

namespace engine {

class Log;

// Whether a load finds an ad.
struct AdFill {
  enum class Mode : uint8_t { Always, Never, Probability };
  Mode mode = Mode::Always;
  double probability = 1;  // Mode::Probability, drawn from the seeded generator
};

struct SimulatedAdConfig {
  double initDelay = 1.0;  // seconds of real time from initializeSdk() to the report
  double loadDelay = 1.5;  // each load, every format
  AdFill fill;
  uint64_t seed = 1;
  double rewardSeconds = 5;       // rewarded video countdown before the reward
  double closableAfter = 5;       // interstitial and app-open; never more than 5
  int rewardReportsPerVideo = 1;  // some networks report a reward more than once
  std::string networkName = "SimNetwork";
  double interstitialRevenue = 0.012;
  double rewardedRevenue = 0.025;
  double appOpenRevenue = 0.008;
  double bannerRevenue = 0.0006;
  double rectBannerRevenue = 0.0011;
};

class SimulatedAdSdk : public AdSdk, public EngineSystem {
 public:
  explicit SimulatedAdSdk(SimulatedAdConfig config = {}, Log* log = nullptr);

  // AdSdk.
  void setHasUserConsent(bool consent) override;
  void setSdkKey(const std::string& key) override;
  void setTestDeviceAdvertisingIds(const std::vector<std::string>& ids) override;
  void initializeSdk() override;
  void loadInterstitial(const std::string& adUnitId) override { load(AdFormat::Interstitial, adUnitId); }
  [[nodiscard]] bool isInterstitialReady(const std::string& adUnitId) const override {
    return isReady(AdFormat::Interstitial, adUnitId);
  }
  void showInterstitial(const std::string& adUnitId) override { show(AdFormat::Interstitial, adUnitId); }
  void loadRewardedAd(const std::string& adUnitId) override { load(AdFormat::Rewarded, adUnitId); }
  [[nodiscard]] bool isRewardedAdReady(const std::string& adUnitId) const override {
    return isReady(AdFormat::Rewarded, adUnitId);
  }
  void showRewardedAd(const std::string& adUnitId) override { show(AdFormat::Rewarded, adUnitId); }
  void loadAppOpenAd(const std::string& adUnitId) override { load(AdFormat::AppOpen, adUnitId); }
  [[nodiscard]] bool isAppOpenAdReady(const std::string& adUnitId) const override {
    return isReady(AdFormat::AppOpen, adUnitId);
  }
  void showAppOpenAd(const std::string& adUnitId) override { show(AdFormat::AppOpen, adUnitId); }
  void setBannerWidth(const std::string& adUnitId, float width) override;
  void createBanner(const std::string& adUnitId, AdPosition position) override {
    createView(AdFormat::Banner, adUnitId, position);
  }
  void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                               const std::string& value) override;
  void showBanner(const std::string& adUnitId) override { setViewVisible(AdFormat::Banner, adUnitId, true); }
  void hideBanner(const std::string& adUnitId) override { setViewVisible(AdFormat::Banner, adUnitId, false); }
  void createMRec(const std::string& adUnitId, AdPosition position) override {
    createView(AdFormat::RectBanner, adUnitId, position);
  }
  void showMRec(const std::string& adUnitId) override {
    setViewVisible(AdFormat::RectBanner, adUnitId, true);
  }
  void hideMRec(const std::string& adUnitId) override {
    setViewVisible(AdFormat::RectBanner, adUnitId, false);
  }

  // The SDK's own step: timers, then the queued reports (at most one reward report per step).
  void update(double realNow);
  // EngineSystem: steps on the engine's real time after the game's frame step.
  void onLateUpdate(Engine& engine) override;

  // Drawing and input while ads show.
  void appendOverlay(DrawList& list, const ScreenMapping& mapping) const;
  // True when the event went to an ad (a full-screen ad takes every event; a banner the ones
  // that start on it). A tap on the close control of a closable ad closes it.
  bool handlePointer(const PointerEvent& event, const ScreenMapping& mapping);
  // True when a full-screen ad shows (the back key goes to it; it closes the ad once closable).
  bool handleBack();

  // Test controls (the headless driver's `ads fill on|off`, `ads finish`, `ads close`).
  void setFill(bool fill);
  bool finish();  // ends the rewarded countdown now / makes the shown ad closable
  bool close();   // closes the shown ad as the player would; false when none or not closable yet

  // Queries.
  [[nodiscard]] bool isInitialized() const { return initialized_; }
  [[nodiscard]] bool hasConsent() const { return consent_; }
  [[nodiscard]] size_t testDeviceCount() const { return testDevices_.size(); }
  [[nodiscard]] std::optional<AdFormat> showingFormat() const;
  [[nodiscard]] bool isShowingClosable() const;
  [[nodiscard]] bool isViewVisible(AdFormat format, const std::string& adUnitId) const;  // drawn now
  [[nodiscard]] std::optional<Rect> viewRect(AdFormat format, const std::string& adUnitId,
                                             const ScreenMapping& mapping) const;          // screen pixels
  [[nodiscard]] std::optional<Rect> closeControlRect(const ScreenMapping& mapping) const;  // when closable
  [[nodiscard]] std::string viewExtraParameter(const std::string& adUnitId, const std::string& key) const;
  [[nodiscard]] float bannerWidth(const std::string& adUnitId) const;
  [[nodiscard]] const SimulatedAdConfig& config() const { return config_; }

 private:
  enum class SlotState : uint8_t { Empty, Loading, Ready };
  struct Slot {
    SlotState state = SlotState::Empty;
    double dueAt = 0;
  };
  struct Showing {
    AdInfo info;
    double closableAt = 0;
    double rewardAt = 0;  // rewarded only
    bool rewardDue = false;
  };
  struct View {  // banner or rectangle banner
    AdPosition position = AdPosition::TopCenter;
    float width = 0;  // reference units
    float height = 0;
    std::map<std::string, std::string> extras;
    bool created = false;
    SlotState load = SlotState::Empty;
    double dueAt = 0;
    bool wanted = false;      // shown by the game
    bool impression = false;  // revenue reported for the current showing
  };
  using Key = std::pair<AdFormat, std::string>;

  void load(AdFormat format, const std::string& unit);
  [[nodiscard]] bool isReady(AdFormat format, const std::string& unit) const;
  void show(AdFormat format, const std::string& unit);
  void createView(AdFormat format, const std::string& unit, AdPosition position);
  void setViewVisible(AdFormat format, const std::string& unit, bool visible);
  [[nodiscard]] bool fills();
  [[nodiscard]] AdInfo impression(AdFormat format, const std::string& unit) const;
  [[nodiscard]] bool requireInitialized(const char* what) const;
  void queue(std::function<void()> report);
  void closeShowing();
  void note(const std::string& text) const;
  void warn(const std::string& text) const;
  [[nodiscard]] Rect viewRectRef(const View& view) const;  // reference units, top-left origin

  SimulatedAdConfig config_;
  Log* log_;
  std::mt19937_64 random_;
  double now_ = 0;
  bool consent_ = false;
  bool hasKey_ = false;
  std::vector<std::string> testDevices_;
  bool initializing_ = false;
  bool initialized_ = false;
  double initAt_ = 0;
  std::map<Key, Slot> slots_;
  std::map<Key, View> views_;
  std::optional<Showing> showing_;
  std::deque<std::function<void()>> pending_;
  std::deque<std::function<void()>> pendingRewards_;
  bool closePressed_ = false;
  bool viewCapture_ = false;
};

}  // namespace engine
