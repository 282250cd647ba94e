#include "game/theatre/scar_tool.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/tool_controller.h"
#include "game/foundation/ui_drag_object.h"
#include "game/theatre/tool_motion.h"

namespace game {

void setToolHandling(engine::GameObject& tool, bool on) {
  setContactBoxes(tool, on);
  if (auto* spring = tool.getComponent<ToolController>()) spring->setEnabled(on);
  if (auto* drag = tool.getComponent<UIDragObject>()) drag->setEnabled(on);
}

void setContactBoxes(engine::GameObject& target, bool on) {
  bool any = false;
  if (auto* box = target.getComponent<engine::Collider2D>()) {
    box->setEnabled(on);
    any = true;
  }
  if (auto* box = target.getComponent<engine::Collider3D>()) {
    box->setEnabled(on);
    any = true;
  }
  if (!any) target.engine().log().error(target.path() + ": no contact box to switch");
}

void returnFromHere(engine::GameObject& tool, int k) {
  tool_motion::restartFromCurrent(tool, k);
}

const engine::TypeInfo& ScarTool::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<ScarTool>("ScarTool")
                                           .field("workSprite", &ScarTool::workSprite)
                                           .method("TakeOver", &ScarTool::TakeOver)
                                           .field("workSound", &ScarTool::workSound)
                                           .method("FlyTo", &ScarTool::FlyTo)
                                           .build();
  return info;
}

void ScarTool::TakeOver() {
  setToolHandling(gameObject(), false);
}

void ScarTool::FlyTo(int k) {
  TakeOver();
  if (!workSound.empty()) SoundManager::effect(workSound);
  if (!workSprite.empty()) {
    if (auto* image = gameObject().getComponent<engine::Image>()) {
      image->sprite = workSprite;
      image->setNativeSize();
    }
  }
  tool_motion::restartFromCurrent(gameObject(), k);
}

}  // namespace game
