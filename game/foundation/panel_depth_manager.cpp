#include "game/foundation/panel_depth_manager.h"

#include "engine/core/type_builder.h"
#include "engine/draw/canvas.h"
#include "engine/draw/sprite_renderer.h"

namespace game {

const engine::TypeInfo& PanelDepthManager::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<PanelDepthManager>("PanelDepthManager")
          .field("SpriteRenderer_Depth_Offset", &PanelDepthManager::SpriteRenderer_Depth_Offset)
          .field("Canvas_Depth_Offset", &PanelDepthManager::Canvas_Depth_Offset)
          .field("inHundreds", &PanelDepthManager::inHundreds)
          .build();
  return info;
}

void PanelDepthManager::start() {
  if (inHundreds) {
    SpriteRenderer_Depth_Offset *= 100;
    Canvas_Depth_Offset *= 100;
  }
  for (auto* sr : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) {
    sr->sortingOrder += SpriteRenderer_Depth_Offset;
  }
  for (auto* c : gameObject().getComponentsInChildren<engine::Canvas>(true))
    c->sortingOrder += Canvas_Depth_Offset;
}

}  // namespace game
