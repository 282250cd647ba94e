#include "game/ward/xray_noise.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/frame_animation.h"
#include "game/foundation/sound_manager.h"
#include "game/ward/game_handler.h"

namespace game {

const engine::TypeInfo& XrayNoise::reflect() {
  // No field is registered: gh is filled in start(), not from the scene.
  static const engine::TypeInfo info = engine::TypeBuilder<XrayNoise>("XrayNoise").build();
  return info;
}

void XrayNoise::start() {
  gh = GameHandler::_instance.get();
  SoundManager::effect("xray");
  startRoutine(xrayNoiseDelay());
}

engine::Routine XrayNoise::xrayNoiseDelay() {
  co_await engine::wait(1.5);
  engine::GameObject& screen = *gh->Xray;
  if (auto* noise = screen.getComponent<engine::FrameAnimation>()) noise->setEnabled(false);
  if (auto* image = screen.getComponent<engine::Image>()) image->sprite = gh->skeleton;
  // Enabled last, when the picture is already set.
  if (auto* box = gh->XrayMachine->getComponent<engine::Collider2D>()) {
    box->setEnabled(true);
  } else {
    engine().log().error("XrayNoise: GameHandler.XrayMachine has no Collider2D");
  }
}

}  // namespace game
