#include "game/rewards/ads_backend.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/identity.h"

namespace game {

AdsBackend::AdsBackend(engine::AdSdk& sdk, engine::EventAnalytics* firstAnalytics,
                       engine::AdRevenueAnalytics* secondAnalytics, engine::AdSettings settings)
    : sdk_(&sdk),
      simulated_(dynamic_cast<engine::SimulatedAdSdk*>(&sdk)),
      first_(firstAnalytics),
      second_(secondAnalytics),
      settings_(std::move(settings)) {
  watchFullScreenAds();
}

AdsBackend::~AdsBackend() {
  uninstall();
  for (auto& [signal, id] : watches_) signal->unsubscribe(id);
}

void AdsBackend::watchFullScreenAds() {
  engine::AdReports& r = sdk_->reports();
  for (engine::AdFormatReports* format : {&r.interstitial, &r.rewarded, &r.appOpen}) {
    watches_.emplace_back(&format->displayed,
                          format->displayed.subscribe([this](const engine::AdInfo&) { ++fullScreen_; }));
    watches_.emplace_back(&format->closed, format->closed.subscribe([this](const engine::AdInfo&) {
      if (fullScreen_ > 0) --fullScreen_;
    }));
  }
}

void AdsBackend::stepSdkAlone(double realNow) {
  if (simulated_ != nullptr) simulated_->update(realNow);
}

std::unique_ptr<AdsBackend> AdsBackend::createSimulated(const std::string& dataDir, engine::Log& log,
                                                        const engine::EnvironmentLookup& env) {
  engine::AdSettingsResult loaded = engine::loadAdSettings(dataDir, kAdSettingsVariablePrefix, env);
  for (const auto& problem : loaded.problems) log.warning("Ad settings: " + problem);
  log.info("Ad settings: " + loaded.settings.describe());

  std::unique_ptr<AdsBackend> b(new AdsBackend());
  b->ownedSdk_ = std::make_unique<engine::SimulatedAdSdk>(loaded.settings.simulation, &log);
  const auto file = [&](const char* name) {
    return dataDir.empty() ? std::string() : (std::filesystem::path(dataDir) / name).string();
  };
  b->ownedFirst_ = std::make_unique<engine::JsonLinesEventAnalytics>(file(engine::kEventAnalyticsFile), &log);
  b->ownedSecond_ =
      std::make_unique<engine::JsonLinesAdRevenueAnalytics>(file(engine::kAdRevenueAnalyticsFile), &log);
  b->sdk_ = b->ownedSdk_.get();
  b->simulated_ = dynamic_cast<engine::SimulatedAdSdk*>(b->sdk_);
  b->first_ = b->ownedFirst_.get();
  b->second_ = b->ownedSecond_.get();
  b->settings_ = std::move(loaded.settings);
  b->watchFullScreenAds();
  return b;
}

void AdsBackend::install(engine::Engine& engine) {
  // Installing again, or in another engine, first undoes the earlier installation, so the backend
  // is not listed twice.
  uninstall();
  engine_ = &engine;
  engine.addSystem(this);
  if (ownedSdk_) engine.addSystem(ownedSdk_.get());
}

void AdsBackend::uninstall() {
  // engine_ may outlive its engine, so it is compared by address and used only once it proves to
  // be the current one.
  if (engine_ == nullptr) return;
  // An engine that is already gone is no longer the current one.
  if (!engine::Engine::hasCurrent() || &engine::Engine::current() != engine_) {
    engine_ = nullptr;
    return;
  }
  if (ownedSdk_) engine_->removeSystem(ownedSdk_.get());
  engine_->removeSystem(this);
  engine_ = nullptr;
}

AdsBackend* AdsBackend::find(const engine::Engine& engine) {
  for (auto* s : engine.systems()) {
    if (auto* b = dynamic_cast<AdsBackend*>(s)) return b;
  }
  return nullptr;
}

}  // namespace game
