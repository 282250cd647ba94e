#pragma once
// The game's one bridge to the advertising mediation SDK: initialization with consent, the
// full-screen formats, banners, the app-open ad on return to the game, and the revenue reports
// to the two analytics sinks. Process-wide: one object in the first scene, kept across scene
// loads, reached through Instance. It talks to the AdsBackend installed in the engine.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_text.h"
#include "engine/services/ad_sdk.h"

namespace game {

class AdsBackend;

class AdsManagerWrapper : public engine::Behaviour {
 public:
  using UtcTime = std::chrono::system_clock::time_point;

  static inline engine::Ref<AdsManagerWrapper> Instance{"AdsManagerWrapper", "Instance"};
  // Publisher settings (from the ad settings, not the scene file; SdkKey is a secret).
  std::string SdkKey;
  std::string InterID;
  std::string RewardedID;
  std::string BannerID;
  std::string RectBannerID;
  std::string AppOpenID;
  static inline engine::AdSignal<> onInitializeEvent;  // offered to listeners; never raised here
  std::vector<std::string> TestDevices;
  engine::Ref<engine::Text> _log{"AdsManagerWrapper", "_log"};
  std::function<void()> RewardHandle;
  bool isRewarded = false;
  bool InitSucceded = false;
  bool AdShown = false;
  static inline UtcTime Time1ForAds = UtcTime::min();

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void update() override;

  void initialize(bool agree);
  [[nodiscard]] bool IsRewardedVideoAvailable();
  void ShowRewardedVideo(std::function<void()> reward);
  void ShowInterstitial();
  void ShowBanner(engine::AdPosition position);
  void HideBanner();
  void ShowRectBanner(engine::AdPosition position);
  void HideRectBanner();
  void ShowAppOpen();
  [[nodiscard]] static bool isDealayCompleteForAds();
  static void setTime1ForAds();
  void Log(const std::string& text);

  // The SDK's reports.
  void OnSdkInitialized();
  void OnRewardedAdReceivedReward();
  void OnRewardedAdHidden();
  void OnInterstitialHidden();
  void OnAdRevenuePaid(const std::string& adUnitId, const engine::AdInfo& impression);
  // The application's pause (true) and resume (false), seen in the engine's frame input.
  void OnApplicationPause(bool pauseStatus);

  // Current UTC time: the frame clock's real time (which includes time spent away from the
  // application) counted from the system clock at first use.
  [[nodiscard]] static UtcTime utcNow();
  static void resetStatics();

 private:
  [[nodiscard]] AdsBackend* backend() const;
  [[nodiscard]] engine::AdSdk* sdk() const;
  // Runs fn on this bridge from an SDK report, if the bridge still lives.
  template <class F>
  [[nodiscard]] auto onThis(F fn);
  // Each report is subscribed to once per bridge, however often initialize runs.
  bool initSubscribed_ = false;
  bool reportsSubscribed_ = false;
  // The rectangle banner belongs to the screen that asked for it (the scene loading then, if
  // one was on its way): it is hidden when that scene goes.
  bool rectBannerWanted_ = false;
  int rectBannerScene_ = 0;
};

}  // namespace game
