/*
 * Sets up the reception for the stored character, runs its countdown and switches its panels.
 * start reads the character index and the booster state from the settings, shows the matching card
 * and splash, and leaves a routine to hide the splash. The countdown itself belongs to
 * TimeManager, which receives the seconds and the text to write to.
 */
#include "game/ward/reception_handler.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/ward/fee_submission.h"
#include "game/ward/time_manager.h"

namespace game {

const engine::TypeInfo& ReceptionHandler::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<ReceptionHandler>("ReceptionHandler")
          .field("idCards", &ReceptionHandler::idCards)
          .field("splashScreens", &ReceptionHandler::splashScreens)
          .field("timer", &ReceptionHandler::timer)
          .field("receptionActivityTime", &ReceptionHandler::receptionActivityTime)
          .field("moreTimeRewardedVideoPanel", &ReceptionHandler::moreTimeRewardedVideoPanel)
          .field("levelFailPanel", &ReceptionHandler::levelFailPanel)
          .field("boosterButton", &ReceptionHandler::boosterButton)
          .method("startTimer", &ReceptionHandler::startTimer)
          .method("timesUp", &ReceptionHandler::timesUp)
          .method("turnOnCustomers", &ReceptionHandler::turnOnCustomers)
          .build();
  return info;
}

void ReceptionHandler::awake() {
  _instance = this;
}

void ReceptionHandler::start() {
  sm = PersistentSingleton<SoundManager>::Instance;
  if (auto* sound = sm.get()) {
    sound->playBg(1);
  } else {
    engine().log().error("MissingReference: ReceptionHandler.sm (scene " + engine().activeScene().name + ")");
  }
  // The index must be from 0 to 3 and also fit each list, checked separately: with index 3, three
  // cards and four splashes, only the splash shows.
  const int i = engine().settings().getInt(keys::CharacterIndex);
  if (i >= 0 && i <= 3) {
    const auto index = size_t(i);
    if (index < idCards.size()) idCards[index]->setActive(true);
    if (index < splashScreens.size()) splashScreens[index]->setActive(true);
  }
  startRoutine(turnOfSplash());
  if (engine().settings().getInt(keys::ReceptionBooster) == 1) boosterButton->setActive(false);
}

// Every splash is hidden, so the routine need not know which one start chose.
engine::Routine ReceptionHandler::turnOfSplash() {
  co_await engine::wait(3.5);
  for (auto& s : splashScreens) s->setActive(false);
}

// Slot 1 is the second entry of timeText, so the list needs at least two. If it is short or the
// entry is empty, the error is logged and no countdown starts.
void ReceptionHandler::startTimer() {
  TimeManager& tm = *TimeManager::_instance;
  engine::Text* slot = tm.timeText.size() > 1 ? tm.timeText[1].get() : nullptr;
  if (slot == nullptr) {
    engine().log().error("MissingReference: TimeManager.timeText[1] (scene " + engine().activeScene().name +
                         ")");
    return;
  }
  tm.StartTimeCourtine(receptionActivityTime, slot);
}

void ReceptionHandler::timesUp() {
  moreTimeRewardedVideoPanel->setActive(false);
  levelFailPanel->setActive(true);
}

// The first child of Customers is activated whatever the stored index is; the index is only
// logged.
void ReceptionHandler::turnOnCustomers() {
  engine().log().info("characterIndex = " + std::to_string(engine().settings().getInt(keys::CharacterIndex)));
  engine::GameObject& customers = *FeeSubmission::_instance->Customers;
  if (auto* first = customers.child(0)) first->setActive(true);
}

}  // namespace game
