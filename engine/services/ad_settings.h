#pragma once
// The publisher's advertising settings: the account key, the five ad unit ids, the test devices,
// and the simulated SDK's behaviour. They come from `ads.json` in the data folder and from
// environment variables (which win), never from code.
//
//   {"sdkKey": "...",
//    "adUnits": {"interstitial": "...", "rewarded": "...", "banner": "...",
//                "rectBanner": "...", "appOpen": "..."},
//    "testDevices": ["..."],
//    "adPlatform": "...",
//    "simulation": {"initDelay": 1, "loadDelay": 1.5, "fill": "always" | "never" | 0.7,
//                   "seed": 1, "rewardSeconds": 5, "closableAfter": 5, "rewardReportsPerVideo": 1}}
//
//   <PREFIX>SDK_KEY, <PREFIX>INTERSTITIAL_ID, <PREFIX>REWARDED_ID, <PREFIX>BANNER_ID,
//   <PREFIX>RECT_BANNER_ID, <PREFIX>APP_OPEN_ID, <PREFIX>TEST_DEVICES (comma-separated);
//   the game names the prefix (e.g. "MYGAME_ADS_").
//
// The account key is a secret: problems name the setting, never its value, and describe()
// only says whether it is set.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/simulated_ad_sdk.h"

namespace engine {

struct AdSettings {
  std::string sdkKey;
  std::string interstitialId, rewardedId, bannerId, rectBannerId, appOpenId;
  std::vector<std::string> testDevices;
  std::string adPlatform = "SimMediation";  // the mediation SDK's maker, for analytics
  SimulatedAdConfig simulation;

  // "account key set, 5 of 5 ad units, 2 test devices": safe for logs.
  [[nodiscard]] std::string describe() const;
};

struct AdSettingsResult {
  AdSettings settings;
  std::vector<std::string> problems;  // each names the file or variable and the setting
  bool fileFound = false;
  // ads.json was there but refused (too large, a folder, unreadable): no ads this run.
  bool refused = false;
};

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
[[nodiscard]] std::optional<std::string> processEnvironment(const std::string& name);

inline constexpr const char* kAdSettingsFile = "ads.json";
// An ad settings file holds a key, five ids and a list of test devices: anything larger is refused.
inline constexpr unsigned long long kMaxAdSettingsBytes = 256 * 1024;

// dataDir empty: environment only. A bad file or value is reported and left at its default.
// A file that cannot be taken at all (see `refused`) leaves every setting empty, so no ad is shown.
[[nodiscard]] AdSettingsResult loadAdSettings(const std::string& dataDir, const std::string& envPrefix,
                                              const EnvironmentLookup& env = processEnvironment);
// The same from a JSON text (the file's contents); `source` names it in problems.
void readAdSettingsJson(const std::string& text, const std::string& source, AdSettingsResult& result);

}  // namespace engine
