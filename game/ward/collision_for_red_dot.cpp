#include "game/ward/collision_for_red_dot.h"

#include <array>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/stored_keys.h"
#include "game/ward/emergency.h"
#include "game/ward/game_handler.h"
#include "game/ward/oxygen_mask.h"
#include "game/ward/time_manager.h"

namespace game {

const engine::TypeInfo& CollisionForRedDot::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<CollisionForRedDot>("CollisionForRedDot").build();
  return info;
}

std::optional<CollisionForRedDot::Patient> CollisionForRedDot::patient(int32_t index) {
  static constexpr std::array<Patient, 4> kPatients{{{"ArmSurgery", "GamePlayHead"},
                                                     {"ArmSurgery2", "GamePlayNose"},
                                                     {"ArmSurgery3", "GamePlayFoot"},
                                                     {"ArmSurgery4", "GamePlayHand"}}};
  if (index < 0 || index > 3) return std::nullopt;
  return kPatients[size_t(index)];
}

void CollisionForRedDot::start() {
  gh = GameHandler::_instance.get();
}

void CollisionForRedDot::onTriggerEnter2D(engine::Collider2D& other) {
  const int32_t index = engine().settings().getInt(keys::CharacterIndex);
  const auto p = patient(index);
  if (!p || other.gameObject().tag != p->injuryTag) return;
  // The dots stand in the order of the patient table, so index 2 with tag ArmSurgery3 lights
  // redDot3. The check above has already limited index to 0 to 3.
  engine::Ref<engine::GameObject>* dots[4] = {&gh->redDot, &gh->redDot2, &gh->redDot3, &gh->redDot4};
  (*dots[index])->setActive(true);
  startRoutine(callSurgeryPopup(p->surgeryScene));
}

void CollisionForRedDot::onTriggerExit2D(engine::Collider2D& other) {
  // Switching the detector off at the find ends its contacts too; that is no leaving.
  const auto* box = getComponent<engine::Collider2D>();
  if (box != nullptr && !box->enabled()) return;
  if (other.gameObject().tag == "ArmSurgery") gh->redDot->setActive(false);
}

engine::Routine CollisionForRedDot::callSurgeryPopup(std::string scene) {
  if (auto* box = gh->XrayMachine->getComponent<engine::Collider2D>()) box->setEnabled(false);
  // A level-failed panel ends the hand-off wherever it has got to.
  co_await engine::wait(3);
  if (TimeManager::stageFailed()) co_return;
  engine().log().info("SURGERY POPUP");
  Emergency::_instance->recomendation->setActive(true);
  co_await engine::wait(2.5);
  if (TimeManager::stageFailed()) co_return;
  OxygenMask::_instance->operationTheatre->setActive(true);
  OxygenMask::_instance->otBgExtra->setActive(true);
  co_await engine::wait(4.5);
  if (TimeManager::stageFailed()) co_return;
  engine().loadScene(scene);
}

}  // namespace game
