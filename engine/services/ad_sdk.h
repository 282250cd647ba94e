#pragma once
// The advertising mediation SDK as the game sees it: consent, account key, test devices,
// initialization, loading / readiness / showing of the full-screen formats, banners and
// rectangle banners at named positions, and the SDK's reports.
//
// A real SDK may raise its reports from another thread; implementations here raise them on
// the main thread from their own per-frame step, never from inside an operation.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class AdFormat : uint8_t { Interstitial, Rewarded, Banner, RectBanner, AppOpen };

// The SDK's named screen positions.
enum class AdPosition : uint8_t {
  TopLeft,
  TopCenter,
  TopRight,
  CenterLeft,
  Centered,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

// The format as impression data names it: "INTER", "REWARDED", "BANNER", "MREC", "APPOPEN".
[[nodiscard]] const char* adFormatLabel(AdFormat format);
// Readable name for screens and logs: "Interstitial", "Rewarded video", ...
[[nodiscard]] const char* adFormatTitle(AdFormat format);

// Impression data of one ad.
struct AdInfo {
  std::string adUnitId;
  std::string networkName;
  AdFormat format = AdFormat::Interstitial;
  double revenue = 0;  // USD
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// A report the SDK raises; any number of handlers, called in subscription order.
template <class... Args>
class AdSignal {
 public:
  using Handler = std::function<void(Args...)>;

  uint64_t subscribe(Handler handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void unsubscribe(uint64_t id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  void clear() { handlers_.clear(); }
  [[nodiscard]] size_t subscriberCount() const { return handlers_.size(); }

  // Handlers added or removed while raising take effect on the next raise.
  void raise(const Args&... args) const {
    const auto snapshot = handlers_;
    for (const auto& h : snapshot) {
      if (h.second) h.second(args...);
    }
  }

 private:
  std::vector<std::pair<uint64_t, Handler>> handlers_;
  uint64_t lastId_ = 0;
};

// The reports of one ad format.
struct AdFormatReports {
  AdSignal<AdInfo> loaded;
  AdSignal<std::string, std::string> loadFailed;  // ad unit id, reason
  AdSignal<AdInfo> displayed;
  AdSignal<AdInfo> closed;
  AdSignal<std::string, AdInfo> revenuePaid;  // ad unit id, impression data
};

struct AdReports {
  AdSignal<> initialized;
  AdFormatReports interstitial, rewarded, appOpen, banner, rectBanner;
  AdSignal<std::string, AdReward, AdInfo> rewardReceived;  // rewarded: ad unit id, reward, impression

  [[nodiscard]] AdFormatReports& of(AdFormat format);
};

class AdSdk {
 public:
  AdSdk() = default;
  AdSdk(const AdSdk&) = delete;
  AdSdk& operator=(const AdSdk&) = delete;
  virtual ~AdSdk() = default;

  // Privacy, account and start-up.
  virtual void setHasUserConsent(bool consent) = 0;
  virtual void setSdkKey(const std::string& key) = 0;  // a secret: implementations never log it
  virtual void setTestDeviceAdvertisingIds(const std::vector<std::string>& ids) = 0;
  virtual void initializeSdk() = 0;  // reports initialized when done

  // Full-screen formats.
  virtual void loadInterstitial(const std::string& adUnitId) = 0;
  [[nodiscard]] virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void showInterstitial(const std::string& adUnitId) = 0;
  virtual void loadRewardedAd(const std::string& adUnitId) = 0;
  [[nodiscard]] virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void showRewardedAd(const std::string& adUnitId) = 0;
  virtual void loadAppOpenAd(const std::string& adUnitId) = 0;
  [[nodiscard]] virtual bool isAppOpenAdReady(const std::string& adUnitId) const = 0;
  virtual void showAppOpenAd(const std::string& adUnitId) = 0;

  // Banner.
  virtual void setBannerWidth(const std::string& adUnitId, float width) = 0;
  virtual void createBanner(const std::string& adUnitId, AdPosition position) = 0;
  virtual void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void showBanner(const std::string& adUnitId) = 0;
  virtual void hideBanner(const std::string& adUnitId) = 0;

  // Rectangle banner (medium rectangle).
  virtual void createMRec(const std::string& adUnitId, AdPosition position) = 0;
  virtual void showMRec(const std::string& adUnitId) = 0;
  virtual void hideMRec(const std::string& adUnitId) = 0;

  // Reports: initialized, loaded / failed, displayed, closed, reward, revenue.
  [[nodiscard]] AdReports& reports() { return reports_; }

 private:
  AdReports reports_;
};

}  // namespace engine
