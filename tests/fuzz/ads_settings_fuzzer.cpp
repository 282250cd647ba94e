// Feeds arbitrary bytes to the ad settings reader as ads.json. Whatever the text, reading it must
// not throw (an optional settings file never stops a launch), every value taken must lie in its
// range, and no problem may quote the account key.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/ad_settings.h"

namespace {

void require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  engine::AdSettingsResult r;
  engine::readAdSettingsJson(input, "ads.json", r);
  const engine::SimulatedAdConfig& c = r.settings.simulation;
  require(c.initDelay >= 0 && c.initDelay <= 600 && c.loadDelay >= 0 && c.loadDelay <= 600);
  require(c.rewardSeconds >= 0 && c.rewardSeconds <= 600 && c.closableAfter >= 0 && c.closableAfter <= 5);
  require(c.rewardReportsPerVideo >= 1 && c.rewardReportsPerVideo <= 10);
  require(c.fill.probability >= 0 && c.fill.probability <= 1);
  // A key of the messages' own words ("r a probab") would match them by chance: only a key with a
  // character no message holds is looked for.
  const std::string& key = r.settings.sdkKey;
  if (key.size() >= 6 && key.find_first_of("#$%&*@^|~") != std::string::npos) {
    for (const std::string& p : r.problems) require(p.find(key) == std::string::npos);
  }
  return 0;
}
