#include "engine/services/analytics.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {

const char* adEventTypeName(AdEventType type) {
  switch (type) {
    case AdEventType::Inter:
      return "INTER";
    case AdEventType::Rewarded:
      return "REWARDED";
    case AdEventType::Banner:
      return "BANNER";
    case AdEventType::MRec:
      return "MREC";
    case AdEventType::AppOpen:
      return "APPOPEN";
  }
  return "?";
}

JsonLinesFile::JsonLinesFile(std::string path, Log* log) : path_(std::move(path)), log_(log) {}

// An empty path turns writing off. The file is reopened on each call and flushed before success is
// reported. A folder that can't be created shows up as a failed open.
void JsonLinesFile::append(const std::string& line) {
  if (path_.empty()) return;
  const std::filesystem::path p(path_);
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::app | std::ios::binary);
  if (out) out << line << '\n';
  if (out && out.flush()) return;
  if (!failed_ && log_ != nullptr) log_->warning("Analytics: cannot write " + path_);
  // Never reset, so the warning comes once per object, though later calls still try to write.
  failed_ = true;
}

void JsonLinesEventAnalytics::logEvent(const std::string& name,
                                       const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : parameters) {
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  }
  nlohmann::ordered_json line;
  line["event"] = name;
  line["params"] = std::move(params);
  file_.append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesAdRevenueAnalytics::trackAdEvent(AdEventType type, const std::string& network,
                                               const std::string& adUnitId, double revenue) {
  nlohmann::ordered_json line;
  line["type"] = adEventTypeName(type);
  line["network"] = network;
  line["ad_unit"] = adUnitId;
  line["revenue"] = revenue;
  file_.append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace engine
