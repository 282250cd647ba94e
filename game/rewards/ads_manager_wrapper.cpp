#include "game/rewards/ads_manager_wrapper.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/rewards/ads_backend.h"

namespace game {

namespace {

constexpr double kAppOpenDelaySeconds = 30;

engine::AdEventType eventTypeOf(engine::AdFormat format) {
  switch (format) {
    case engine::AdFormat::Interstitial:
      return engine::AdEventType::Inter;
    case engine::AdFormat::Rewarded:
      return engine::AdEventType::Rewarded;
    case engine::AdFormat::Banner:
      return engine::AdEventType::Banner;
    case engine::AdFormat::RectBanner:
      return engine::AdEventType::MRec;
    case engine::AdFormat::AppOpen:
      return engine::AdEventType::AppOpen;
  }
  return engine::AdEventType::Inter;
}

// The statics belong to one engine at a time: a new engine starts from their first values.
struct StaticsOwner {
  std::weak_ptr<int> token;
  const engine::Engine* engine = nullptr;
};

// Resets the statics once per engine. The owner keeps only a weak reference to the token, while
// the closure given to the engine holds a strong one, so the token expires when that closure is
// destroyed. The address alone would not do, because a new engine can be created where an old one
// stood; a live token together with an equal address means the same engine.
void useEngine(engine::Engine& e) {
  static StaticsOwner owner;  // which engine the statics were last reset for, not game state
  if (!owner.token.expired() && owner.engine == &e) return;
  AdsManagerWrapper::resetStatics();
  auto token = std::make_shared<int>(0);
  owner.token = token;
  owner.engine = &e;
  e.addStaticReset([token] { AdsManagerWrapper::resetStatics(); });
}

}  // namespace

const engine::TypeInfo& AdsManagerWrapper::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<AdsManagerWrapper>("AdsManagerWrapper")
                                           .field("_log", &AdsManagerWrapper::_log)
                                           .field("AdShown", &AdsManagerWrapper::AdShown)
                                           .method("ShowInterstitial", &AdsManagerWrapper::ShowInterstitial)
                                           .method("HideBanner", &AdsManagerWrapper::HideBanner)
                                           .method("HideRectBanner", &AdsManagerWrapper::HideRectBanner)
                                           .method("ShowAppOpen", &AdsManagerWrapper::ShowAppOpen)
                                           .build();
  return info;
}

void AdsManagerWrapper::resetStatics() {
  Instance = nullptr;
  onInitializeEvent.clear();
  // With the earliest time as the last one, the first delay check after a reset passes.
  Time1ForAds = UtcTime::min();
}

// With an origin of 12:00:00 and an unscaledTime of 90, the result is 12:01:30. Without a current
// engine the offset is 0 and the result is the origin itself. The origin is fixed at the first
// call, so later changes to the system clock have no effect.
AdsManagerWrapper::UtcTime AdsManagerWrapper::utcNow() {
  static const UtcTime origin = std::chrono::system_clock::now();
  const double real = engine::Engine::hasCurrent() ? engine::Engine::current().time().unscaledTime : 0;
  // Clamped to what the clock can hold past its origin (a day short of its end).
  static const double room = std::chrono::duration<double>(UtcTime::max() - origin).count() - 86400;
  const double since = std::clamp(real, 0.0, room);
  return origin + std::chrono::duration_cast<UtcTime::duration>(std::chrono::duration<double>(since));
}

AdsBackend* AdsManagerWrapper::backend() const {
  return AdsBackend::find(engine());
}

engine::AdSdk* AdsManagerWrapper::sdk() const {
  AdsBackend* b = backend();
  return b == nullptr ? nullptr : &b->sdk();
}

template <class F>
auto AdsManagerWrapper::onThis(F fn) {
  // The SDK may keep a subscription longer than the bridge lives, so the handler holds a weak
  // reference. Locking it keeps the bridge alive while fn runs, and a report that comes after
  // destruction is dropped. The generic argument list lets one wrapper serve signals with
  // different parameters.
  std::weak_ptr<engine::Behaviour> weak = weak_from_this();
  return [weak, fn](const auto&... args) {
    auto self = weak.lock();
    if (!self || self->isDestroyed()) return;
    fn(static_cast<AdsManagerWrapper&>(*self), args...);
  };
}

void AdsManagerWrapper::awake() {
  // This has to precede the Instance test: a bridge left in Instance by an earlier engine would
  // otherwise make this one look like a duplicate and remove itself.
  useEngine(engine());
  if (Instance && Instance.get() != this) {
    // The first bridge wins. A duplicate, such as one from loading the first scene again, removes
    // its whole object and returns before it reads any settings.
    engine().destroy(&gameObject());
    return;
  }
  Instance = this;
  engine().dontDestroyOnLoad(&gameObject());
  if (const AdsBackend* b = backend()) {
    const engine::AdSettings& s = b->settings();
    SdkKey = s.sdkKey;
    InterID = s.interstitialId;
    RewardedID = s.rewardedId;
    BannerID = s.bannerId;
    RectBannerID = s.rectBannerId;
    AppOpenID = s.appOpenId;
    TestDevices = s.testDevices;
  } else {
    engine().log().warning("AdsManagerWrapper: no advertising backend installed; ads are off");
  }
}

void AdsManagerWrapper::update() {
  if (Instance.get() != this) return;  // a second bridge waiting to be removed
  if (rectBannerWanted_ && !engine().sceneLoadPending() && engine().sceneHandle() != rectBannerScene_) {
    engine().log().info("Ads: the rectangle banner's screen has gone; banner hidden");
    HideRectBanner();
  }
  if (isRewarded) {
    isRewarded = false;
    if (RewardHandle) RewardHandle();
  }
  const engine::FrameInput& in = engine().input();
  if (in.appPause) OnApplicationPause(true);
  if (in.appResume) OnApplicationPause(false);
}

void AdsManagerWrapper::initialize(bool agree) {
  // The player's own answer: a player who declined gets ads that are not personalised.
  engine::AdSdk* s = sdk();
  if (s != nullptr) s->setHasUserConsent(agree);
  Log("InitCalled");
  if (s == nullptr) return;
  if (!initSubscribed_) {
    initSubscribed_ = true;
    s->reports().initialized.subscribe(onThis([](AdsManagerWrapper& w) { w.OnSdkInitialized(); }));
  }
  s->setSdkKey(SdkKey);
  s->setTestDeviceAdvertisingIds(TestDevices);
  s->initializeSdk();
}

void AdsManagerWrapper::OnSdkInitialized() {
  InitSucceded = true;
  Log("InitSuccess");
  engine::AdSdk* s = sdk();
  if (s == nullptr) return;
  s->loadInterstitial(InterID);
  s->loadRewardedAd(RewardedID);
  s->loadAppOpenAd(AppOpenID);
  if (reportsSubscribed_) return;
  reportsSubscribed_ = true;
  engine::AdReports& r = s->reports();
  r.interstitial.closed.subscribe(
      onThis([](AdsManagerWrapper& w, const engine::AdInfo&) { w.OnInterstitialHidden(); }));
  const auto revenue = [this] {
    return onThis([](AdsManagerWrapper& w, const std::string& unit, const engine::AdInfo& info) {
      w.OnAdRevenuePaid(unit, info);
    });
  };
  r.rewarded.revenuePaid.subscribe(revenue());
  r.banner.revenuePaid.subscribe(revenue());
  r.rectBanner.revenuePaid.subscribe(revenue());
  r.interstitial.revenuePaid.subscribe(revenue());
  r.appOpen.revenuePaid.subscribe(revenue());
  r.rewarded.closed.subscribe(
      onThis([](AdsManagerWrapper& w, const engine::AdInfo&) { w.OnRewardedAdHidden(); }));
}

void AdsManagerWrapper::ShowInterstitial() {
  if (!InitSucceded) return;
  engine::AdSdk* s = sdk();
  if (s == nullptr) return;
  if (s->isInterstitialReady(InterID)) {
    s->showInterstitial(InterID);
  } else {
    // Nothing is shown on this path; the load only prepares an ad for a later request.
    s->loadInterstitial(InterID);
  }
}

void AdsManagerWrapper::OnInterstitialHidden() {
  if (engine::AdSdk* s = sdk()) s->loadInterstitial(InterID);
}

bool AdsManagerWrapper::IsRewardedVideoAvailable() {
  if (!InitSucceded) return false;
  engine::AdSdk* s = sdk();
  return s != nullptr && s->isRewardedAdReady(RewardedID);
}

void AdsManagerWrapper::ShowRewardedVideo(std::function<void()> reward) {
  if (!InitSucceded) return;
  engine::AdSdk* s = sdk();
  if (s == nullptr) return;
  // Every request adds one more subscription; each only sets the same flag.
  s->reports().rewardReceived.subscribe(
      onThis([](AdsManagerWrapper& w, const std::string&, const engine::AdReward&, const engine::AdInfo&) {
        w.OnRewardedAdReceivedReward();
      }));
  if (s->isRewardedAdReady(RewardedID)) {
    // The callback is stored only when an ad is about to be shown. If none is ready, the passed
    // callback is dropped, an earlier RewardHandle stays in place, and a load is started.
    RewardHandle = std::move(reward);
    s->showRewardedAd(RewardedID);
  } else {
    s->loadRewardedAd(RewardedID);
  }
}

void AdsManagerWrapper::OnRewardedAdReceivedReward() {
  isRewarded = true;
}

void AdsManagerWrapper::OnRewardedAdHidden() {
  if (engine::AdSdk* s = sdk()) s->loadRewardedAd(RewardedID);
}

void AdsManagerWrapper::ShowBanner(engine::AdPosition position) {
  if (!InitSucceded) return;
  engine::AdSdk* s = sdk();
  if (s == nullptr) return;
  s->setBannerWidth(BannerID, 320);
  s->createBanner(BannerID, position);
  s->setBannerExtraParameter(BannerID, "adaptive_banner", "false");
  s->showBanner(BannerID);
}

void AdsManagerWrapper::HideBanner() {
  if (!InitSucceded) return;
  if (engine::AdSdk* s = sdk()) s->hideBanner(BannerID);
}

void AdsManagerWrapper::ShowRectBanner(engine::AdPosition position) {
  if (!InitSucceded) return;
  engine::AdSdk* s = sdk();
  if (s == nullptr) return;
  s->createMRec(RectBannerID, position);
  s->showMRec(RectBannerID);
  const engine::Engine& e = engine();
  rectBannerWanted_ = true;
  rectBannerScene_ = e.sceneHandle() + (e.sceneLoadPending() ? 1 : 0);
}

void AdsManagerWrapper::HideRectBanner() {
  rectBannerWanted_ = false;
  if (!InitSucceded) return;
  if (engine::AdSdk* s = sdk()) s->hideMRec(RectBannerID);
}

void AdsManagerWrapper::ShowAppOpen() {
  if (!InitSucceded) return;
  engine::AdSdk* s = sdk();
  if (s == nullptr) return;
  if (s->isAppOpenAdReady(AppOpenID)) s->showAppOpenAd(AppOpenID);
  // The load is requested whether or not an ad was shown, so a return to the game that found none
  // ready can still prepare one for the next.
  s->loadAppOpenAd(AppOpenID);
}

void AdsManagerWrapper::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus) return;
  // A set AdShown uses up one resume: the flag is cleared and no app-open ad is tried, and the
  // delay check does not run, so its time stays as it was.
  if (Instance->AdShown) {
    Instance->AdShown = false;
    return;
  }
  if (isDealayCompleteForAds()) ShowAppOpen();
}

bool AdsManagerWrapper::isDealayCompleteForAds() {
  // In seconds as doubles: the earliest representable time is too far back for the clock's ticks.
  const double now = std::chrono::duration<double>(utcNow().time_since_epoch()).count();
  const double last = std::chrono::duration<double>(Time1ForAds.time_since_epoch()).count();
  // The comparison is strict: with the last time at 100 s, a call at 130 s fails and one at 131 s
  // passes. Passing also moves the last time to now, so this check changes state and a second call
  // right after it returns false.
  if (now - last > kAppOpenDelaySeconds) {
    setTime1ForAds();
    return true;
  }
  return false;
}

void AdsManagerWrapper::setTime1ForAds() {
  Time1ForAds = utcNow();
}

void AdsManagerWrapper::Log(const std::string& text) {
  engine().log().info(text);
  // The on-screen text is optional and holds only the latest message, while the engine log
  // receives them all.
  if (_log) _log->text = text;
}

void AdsManagerWrapper::OnAdRevenuePaid(const std::string& adUnitId, const engine::AdInfo& impression) {
  AdsBackend* b = backend();
  if (b == nullptr) return;
  if (engine::EventAnalytics* first = b->firstAnalytics()) {
    first->logEvent("ad_impression", {
                                         {"ad_platform", b->settings().adPlatform},
                                         {"ad_source", impression.networkName},
                                         {"ad_unit_name", impression.adUnitId},
                                         {"ad_format", std::string(engine::adFormatLabel(impression.format))},
                                         {"value", impression.revenue},
                                         {"currency", std::string("USD")},
                                     });
  }
  if (engine::AdRevenueAnalytics* second = b->secondAnalytics()) {
    second->trackAdEvent(eventTypeOf(impression.format), impression.networkName, adUnitId,
                         impression.revenue);
  }
}

}  // namespace game
