#include "game/treatments/shampoo_brush.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "game/foundation/sound_manager.h"
#include "game/treatments/first_aid.h"
#include "game/treatments/hands_holder.h"
#include "game/ward/game_handler.h"
#include "game/ward/ward_run.h"

namespace game {

const engine::TypeInfo& ShampooBrush::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<ShampooBrush>("ShampooBrush").build();
  return info;
}

void ShampooBrush::awake() {
  useWardRunStatics(engine());
  _instance = this;
}

void ShampooBrush::start() {
  tmp3 = {1, 1, 1, 1};
  gh = GameHandler::_instance.get();
  sm = SoundManager::Instance.get();
}

void ShampooBrush::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& stain = other.gameObject();
  if (stain.tag != "Blood") return;
  faceRestart(*gh, true);
  // The brush is at work: its holder's hand goes at the first stroke, not after a stain.
  hideHandHolder(*gh, 1);
  static const SoundManager defaults;
  float a = sm ? sm->shampooAlpha : defaults.shampooAlpha;
  if (emergencyBoosted(engine())) a *= 2;

  auto* stainImage = imageOf(stain, "ShampooBrush");
  engine::GameObject* foam = gameObject().child(0);
  auto* foamImage = foam ? imageOf(*foam, "ShampooBrush foam") : nullptr;
  if (stainImage == nullptr) return;
  tmp = stainImage->color;
  tmp.a -= a;
  stainImage->color = tmp;
  if (foamImage != nullptr) {
    tmp2 = foamImage->color;
    tmp2.a += a;
    foamImage->color = tmp2;
  }
  engine().log().info(stain.name);
  if (tmp.a > 0) {
    SoundManager::effect("scrub");
    return;
  }
  SoundManager::effect("water");  // washed clean

  other.setEnabled(false);
  if (auto* first = stain.child(0)) first->setActive(true);
  startRoutine(cleanReset());
  bubleCounter += 1;
  setStatusBar(*gh, 1, bubleCounter * 0.25f);
  HandsHolder::_instance->ScissorCleanerHand();
  if (bubleCounter == 4) {
    replayPositionTween(gameObject(), "ShampooBrush");
    toolCompletion(*gh);
    engine().log().info("done");
  }
}

engine::Routine ShampooBrush::cleanReset() {
  if (engine::GameObject* foam = gameObject().child(0)) {
    if (auto* image = foam->getComponent<engine::Image>()) image->color = {tmp3.r, tmp3.g, tmp3.b, 0};
  }
  if (auto* collider = getComponent<engine::Collider2D>()) collider->setEnabled(false);
  engine().log().info("OFF");
  co_await engine::wait(1.5);
  // The collider is looked up again after the wait instead of being held across it, as it may be
  // gone by then.
  if (auto* collider = getComponent<engine::Collider2D>()) collider->setEnabled(true);
}

}  // namespace game
