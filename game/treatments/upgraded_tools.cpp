/*
 * Claims the process-wide sprite holder and walks the tool unlock order kept in the settings
 * store. The two jobs share no state: the holder carries sprites, while the free functions read
 * and write the flags listed in keys::nextToolOrder. unlockNextTool takes its choice from
 * firstLockedTool, so both agree on which tool comes next.
 */
#include "game/treatments/upgraded_tools.h"

#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/core/type_builder.h"
#include "game/foundation/stored_keys.h"

namespace game {

const engine::TypeInfo& UpgradedTools::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<UpgradedTools>("UpgradedTools")
                                           .field("iodine", &UpgradedTools::iodine)
                                           .field("iodineSlanted", &UpgradedTools::iodineSlanted)
                                           .field("cutter", &UpgradedTools::cutter)
                                           .field("scissor", &UpgradedTools::scissor)
                                           .field("clipper1", &UpgradedTools::clipper1)
                                           .field("clipper2", &UpgradedTools::clipper2)
                                           .field("clip", &UpgradedTools::clip)
                                           .field("needle", &UpgradedTools::needle)
                                           .field("boneCutter1", &UpgradedTools::boneCutter1)
                                           .field("boneCutter2", &UpgradedTools::boneCutter2)
                                           .field("lazer", &UpgradedTools::lazer)
                                           .field("glueGun", &UpgradedTools::glueGun)
                                           .field("trimmer", &UpgradedTools::trimmer)
                                           .build();
  return info;
}

// The test against this lets the registered holder pass if it starts again. A later copy leaves
// before touching _instance, and its whole game object goes, with any other component on it.
void UpgradedTools::start() {
  if (UpgradedTools* first = _instance.get(); first != nullptr && first != this) {
    engine().destroy(&gameObject());
    return;
  }
  _instance = this;
  engine().dontDestroyOnLoad(&gameObject());
}

// Any stored value but 1 counts as locked. The scan stops at the first gap, so flags 1, 0, 1 give
// position 1 even though a later tool is unlocked.
int firstLockedTool(const engine::SettingsStore& settings) {
  for (size_t i = 0; i < keys::nextToolOrder.size(); ++i) {
    if (settings.getInt(keys::nextToolOrder[i]) != 1) return int(i);
  }
  return -1;
}

const char* unlockNextTool(engine::SettingsStore& settings) {
  const int next = firstLockedTool(settings);
  if (next < 0) return nullptr;
  const char* flag = keys::nextToolOrder[size_t(next)];
  settings.setInt(flag, 1);
  settings.save();
  return flag;
}

}  // namespace game
