#pragma once
// What the advertising bridge talks to: the mediation SDK, the two analytics sinks and the
// publisher's ad settings. Installed in an engine as a system, where the bridge finds it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/services/ad_sdk.h"
#include "engine/services/ad_settings.h"
#include "engine/services/analytics.h"
#include "engine/services/simulated_ad_sdk.h"

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace game {

class AdsBackend : public engine::EngineSystem {
 public:
  // Parts owned elsewhere; the analytics sinks may be null.
  AdsBackend(engine::AdSdk& sdk, engine::EventAnalytics* firstAnalytics,
             engine::AdRevenueAnalytics* secondAnalytics, engine::AdSettings settings);
  AdsBackend(const AdsBackend&) = delete;
  AdsBackend& operator=(const AdsBackend&) = delete;
  ~AdsBackend() override;

  // The simulated SDK and the JSON-lines sinks in dataDir, with the settings of dataDir and the
  // environment; problems with the settings go to the log (never with the account key).
  [[nodiscard]] static std::unique_ptr<AdsBackend> createSimulated(
      const std::string& dataDir, engine::Log& log,
      const engine::EnvironmentLookup& env = engine::processEnvironment);

  // Adds this (and an owned simulated SDK) to the engine's systems; uninstall() or the
  // destructor removes them.
  void install(engine::Engine& engine);
  void uninstall();

  // The backend installed in an engine, or null.
  [[nodiscard]] static AdsBackend* find(const engine::Engine& engine);

  [[nodiscard]] engine::AdSdk& sdk() const { return *sdk_; }
  [[nodiscard]] engine::EventAnalytics* firstAnalytics() const { return first_; }
  [[nodiscard]] engine::AdRevenueAnalytics* secondAnalytics() const { return second_; }
  [[nodiscard]] const engine::AdSettings& settings() const { return settings_; }
  // The simulated SDK when that is the one in use (overlay, input and test controls), or null.
  [[nodiscard]] engine::SimulatedAdSdk* simulated() const { return simulated_; }

  // An interstitial, app-open ad or rewarded video covers the screen (from its displayed report
  // to its closed report): the game stands still meanwhile.
  [[nodiscard]] bool fullScreenAdShown() const { return fullScreen_ > 0; }
  // Runs the SDK's own step (at realNow, the engine's real time) while the game does not step.
  void stepSdkAlone(double realNow);

 private:
  AdsBackend() = default;
  void watchFullScreenAds();

  engine::AdSdk* sdk_ = nullptr;
  engine::SimulatedAdSdk* simulated_ = nullptr;  // sdk_ when it is the simulated one (set with it)
  engine::EventAnalytics* first_ = nullptr;
  engine::AdRevenueAnalytics* second_ = nullptr;
  engine::AdSettings settings_;
  std::unique_ptr<engine::SimulatedAdSdk> ownedSdk_;
  std::unique_ptr<engine::EventAnalytics> ownedFirst_;
  std::unique_ptr<engine::AdRevenueAnalytics> ownedSecond_;
  engine::Engine* engine_ = nullptr;
  int fullScreen_ = 0;
  std::vector<std::pair<engine::AdSignal<engine::AdInfo>*, uint64_t>> watches_;
};

}  // namespace game
