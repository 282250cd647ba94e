#include "game/shell/loading_bar.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"

namespace game {

const engine::TypeInfo& Loading::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<Loading>("Loading", &BaseMenu::reflect())
                                           .field("LoadingImage", &Loading::LoadingImage)
                                           .field("CheckBar", &Loading::CheckBar)
                                           .build();
  return info;
}

void Loading::start() {
  CheckBar = true;
}

void Loading::update() {
  if (!CheckBar) return;
  auto* image = LoadingImage->getComponent<engine::Image>();
  if (image == nullptr) {
    engine().log().error("Loading.LoadingImage has no Image");
    // Clearing the flag makes the error appear once instead of on each frame.
    CheckBar = false;
    return;
  }
  // The step ignores elapsed time: from 0 the sum passes 1 on the 143rd update, so higher frame
  // rates fill faster.
  image->setFillAmount(image->fillAmount() + 0.007f);
}

}  // namespace game
