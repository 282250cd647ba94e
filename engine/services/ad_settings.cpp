#include "engine/services/ad_settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

// An absent key is no problem and leaves out untouched. An empty string counts as a value and
// replaces what was there. The problem line carries only the key's name, since the value may be
// secret.
void readText(const Json& obj, const char* key, const std::string& where, std::string& out,
              std::vector<std::string>& problems) {
  const auto it = obj.find(key);
  if (it == obj.end()) return;
  if (it->is_string()) {
    out = it->get<std::string>();
  } else {
    problems.push_back(where + ": " + key + ": expected a string");
  }
}

void readNumber(const Json& obj, const char* key, const std::string& where, double min, double max,
                double& out, std::vector<std::string>& problems) {
  const auto it = obj.find(key);
  if (it == obj.end()) return;
  if (it->is_number() && it->get<double>() >= min && it->get<double>() <= max) {
    out = it->get<double>();
  } else {
    std::ostringstream s;
    s << where << ": " << key << ": expected a number from " << min << " to " << max;
    problems.push_back(s.str());
  }
}

void readSimulation(const Json& sim, const std::string& where, SimulatedAdConfig& c,
                    std::vector<std::string>& problems) {
  if (!sim.is_object()) {
    problems.push_back(where + ": expected an object");
    return;
  }
  readNumber(sim, "initDelay", where, 0, 600, c.initDelay, problems);
  readNumber(sim, "loadDelay", where, 0, 600, c.loadDelay, problems);
  readNumber(sim, "rewardSeconds", where, 0, 600, c.rewardSeconds, problems);
  readNumber(sim, "closableAfter", where, 0, 5, c.closableAfter, problems);
  // The integer settings go through a double that starts at the current value, so an absent or
  // rejected key writes the same count back. A fraction is cut off: 2.7 becomes 2.
  double reports = c.rewardReportsPerVideo;
  readNumber(sim, "rewardReportsPerVideo", where, 1, 10, reports, problems);
  c.rewardReportsPerVideo = int(reports);
  double seed = double(c.seed);
  // The upper limit is 2^53, up to which a double holds every whole number exactly. The lower
  // limit of 0 keeps the cast to unsigned well defined.
  readNumber(sim, "seed", where, 0, 9007199254740992.0, seed, problems);
  c.seed = uint64_t(seed);
  readText(sim, "networkName", where, c.networkName, problems);
  // A number selects Probability even at the ends, so 1 is stored as Probability 1 and not as
  // Always. A value such as 1.5 or "often" leaves fill unchanged.
  if (const auto it = sim.find("fill"); it != sim.end()) {
    if (it->is_string() && *it == "always") {
      c.fill = {AdFill::Mode::Always, 1};
    } else if (it->is_string() && *it == "never") {
      c.fill = {AdFill::Mode::Never, 0};
    } else if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 1) {
      c.fill = {AdFill::Mode::Probability, it->get<double>()};
    } else {
      problems.push_back(where + ": fill: expected \"always\", \"never\" or a probability from 0 to 1");
    }
  }
}

// Where a text stops parsing: the byte and the setting being read ("simulation: seed").
struct FaultPlace {
  size_t byte = 0;
  std::string setting;
};

class FaultFinder : public nlohmann::json_sax<Json> {
 public:
  FaultPlace place;
  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override {
    path_.push_back({true, ""});
    return true;
  }
  bool key(string_t& k) override {
    if (!path_.empty()) path_.back().key = k;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    path_.push_back({false, ""});
    return true;
  }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    place.byte = position;
    for (const Level& l : path_) {
      if (!l.object || l.key.empty()) continue;
      if (!place.setting.empty()) place.setting += ": ";
      place.setting += l.key;
    }
    return false;
  }

 private:
  struct Level {
    bool object;
    std::string key;
  };
  bool value() {
    if (!path_.empty() && path_.back().object) path_.back().key.clear();
    return true;
  }
  bool close() {
    if (!path_.empty()) path_.pop_back();
    return value();
  }
  std::vector<Level> path_;
};

FaultPlace findFault(const std::string& text) {
  FaultFinder finder;
  try {
    (void)Json::sax_parse(text, &finder);
  } catch (const Json::exception&) {
  }
  return finder.place;
}

// Trims spaces and tabs around each item and drops blank ones: " a, ,b c" gives "a" and "b c".
// Empty text gives an empty list.
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, ',')) {
    const auto b = item.find_first_not_of(" \t");
    const auto e = item.find_last_not_of(" \t");
    if (b != std::string::npos) out.push_back(item.substr(b, e - b + 1));
  }
  return out;
}

}  // namespace

std::string AdSettings::describe() const {
  const int units = int(!interstitialId.empty()) + int(!rewardedId.empty()) + int(!bannerId.empty()) +
                    int(!rectBannerId.empty()) + int(!appOpenId.empty());
  return std::string(sdkKey.empty() ? "no account key" : "account key set") + ", " + std::to_string(units) +
         " of 5 ad units, " + std::to_string(testDevices.size()) + " test devices";
}

std::optional<std::string> processEnvironment(const std::string& name) {
  // A variable that is set but empty yields an empty string, not nullopt, so it still overrides
  // the file. The text is copied because later changes to the environment may invalidate the
  // pointer.
  const char* v = std::getenv(name.c_str());
  if (v == nullptr) return std::nullopt;
  return std::string(v);
}

void readAdSettingsJson(const std::string& text, const std::string& source, AdSettingsResult& result) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    // The parser's message quotes the text near the fault, which may be the key: give the place
    // and the setting only. A number too large for a double lands here too.
    const FaultPlace place = findFault(text);
    std::string what = source + ": not valid JSON (byte " + std::to_string(place.byte) + ")";
    if (!place.setting.empty()) what += " at " + place.setting;
    result.problems.push_back(what + "; using the default settings");
    return;
  }
  if (!root.is_object()) {
    result.problems.push_back(source + ": expected an object");
    return;
  }
  AdSettings& s = result.settings;
  auto& problems = result.problems;
  readText(root, "sdkKey", source, s.sdkKey, problems);
  readText(root, "adPlatform", source, s.adPlatform, problems);
  if (const auto it = root.find("adUnits"); it != root.end()) {
    if (it->is_object()) {
      const std::string where = source + ": adUnits";
      readText(*it, "interstitial", where, s.interstitialId, problems);
      readText(*it, "rewarded", where, s.rewardedId, problems);
      readText(*it, "banner", where, s.bannerId, problems);
      readText(*it, "rectBanner", where, s.rectBannerId, problems);
      readText(*it, "appOpen", where, s.appOpenId, problems);
    } else {
      problems.push_back(source + ": adUnits: expected an object");
    }
  }
  if (const auto it = root.find("testDevices"); it != root.end()) {
    bool ok = it->is_array();
    std::vector<std::string> devices;
    if (ok) {
      for (const auto& d : *it) {
        if (!d.is_string()) {
          ok = false;
          break;
        }
        devices.push_back(d.get<std::string>());
      }
    }
    if (ok) {
      s.testDevices = std::move(devices);
    } else {
      problems.push_back(source + ": testDevices: expected a list of strings");
    }
  }
  if (const auto it = root.find("simulation"); it != root.end()) {
    readSimulation(*it, source + ": simulation", s.simulation, problems);
  }
}

AdSettingsResult loadAdSettings(const std::string& dataDir, const std::string& envPrefix,
                                const EnvironmentLookup& env) {
  AdSettingsResult result;
  if (!dataDir.empty()) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / kAdSettingsFile;
    const std::string name = kAdSettingsFile;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    auto refuse = [&](const std::string& why) {
      result.fileFound = true;
      result.refused = true;
      result.problems.push_back(name + ": " + why + "; no ads this run");
    };
    if (std::filesystem::is_directory(status)) {
      refuse("is a folder, not a file");
    } else if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      refuse("is not a plain file");
    } else if (std::filesystem::is_regular_file(status)) {
      const auto size = std::filesystem::file_size(path, ec);
      if (ec) {
        refuse("cannot be read (" + ec.message() + ")");
      } else if (size > kMaxAdSettingsBytes) {
        refuse("is " + std::to_string(size) + " bytes, more than ad settings may take (" +
               std::to_string(kMaxAdSettingsBytes) + ")");
      } else {
        result.fileFound = true;
        std::ifstream in(path, std::ios::binary);
        std::string text;
        // Read at most one byte past the limit, in case the file grew since it was measured.
        text.resize(size_t(kMaxAdSettingsBytes) + 1);
        in.read(text.data(), std::streamsize(text.size()));
        text.resize(size_t(in.gcount()));
        if (in.bad() || !in.is_open()) {
          refuse("cannot be read");
        } else if (text.size() > kMaxAdSettingsBytes) {
          refuse("grew past " + std::to_string(kMaxAdSettingsBytes) + " bytes while being read");
        } else {
          readAdSettingsJson(text, kAdSettingsFile, result);
        }
      }
    }
  }
  if (result.refused) {
    result.settings = AdSettings{};
    return result;  // no account key from anywhere: the SDK stays off
  }
  if (!env) return result;
  AdSettings& s = result.settings;
  const std::pair<const char*, std::string*> texts[] = {
      {"SDK_KEY", &s.sdkKey},     {"INTERSTITIAL_ID", &s.interstitialId}, {"REWARDED_ID", &s.rewardedId},
      {"BANNER_ID", &s.bannerId}, {"RECT_BANNER_ID", &s.rectBannerId},    {"APP_OPEN_ID", &s.appOpenId},
  };
  for (const auto& [name, field] : texts) {
    if (auto v = env(envPrefix + name)) *field = *v;
  }
  if (auto v = env(envPrefix + "TEST_DEVICES")) s.testDevices = splitList(*v);
  return result;
}

}  // namespace engine
