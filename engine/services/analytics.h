#pragma once
// Analytics: two kinds of sink the game reports ad revenue to, and implementations that write
// one JSON object per line to a file, so a developer can see what would have been sent.
//
//   analytics-1.jsonl  {"event":"ad_impression","params":{"ad_platform":...,"value":0.01,...}}
//   analytics-2.jsonl  {"type":"INTER","network":...,"ad_unit":...,"revenue":0.01}
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Log;

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

// A general event tracker: named events with named parameters.
class EventAnalytics {
 public:
  virtual ~EventAnalytics() = default;
  virtual void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

enum class AdEventType : uint8_t { Inter, Rewarded, Banner, MRec, AppOpen };
[[nodiscard]] const char* adEventTypeName(AdEventType type);  // "INTER", "REWARDED", ...

// An ad-revenue tracker: typed ad events.
class AdRevenueAnalytics {
 public:
  virtual ~AdRevenueAnalytics() = default;
  virtual void trackAdEvent(AdEventType type, const std::string& network, const std::string& adUnitId,
                            double revenue) = 0;
};

// Appends lines to a file, creating its folder; reports a failure to the log once.
class JsonLinesFile {
 public:
  JsonLinesFile(std::string path, Log* log);
  void append(const std::string& line);
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
  Log* log_;
  bool failed_ = false;
};

class JsonLinesEventAnalytics : public EventAnalytics {
 public:
  JsonLinesEventAnalytics(std::string path, Log* log = nullptr) : file_(std::move(path), log) {}
  void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

 private:
  JsonLinesFile file_;
};

class JsonLinesAdRevenueAnalytics : public AdRevenueAnalytics {
 public:
  JsonLinesAdRevenueAnalytics(std::string path, Log* log = nullptr) : file_(std::move(path), log) {}
  void trackAdEvent(AdEventType type, const std::string& network, const std::string& adUnitId,
                    double revenue) override;

 private:
  JsonLinesFile file_;
};

// The two file names inside the data folder.
inline constexpr const char* kEventAnalyticsFile = "analytics-1.jsonl";
inline constexpr const char* kAdRevenueAnalyticsFile = "analytics-2.jsonl";

}  // namespace engine
