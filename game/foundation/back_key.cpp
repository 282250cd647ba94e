/*
 * Turns a back key press into a click on the close control of a shown panel, or into the
 * `otherwise` event. update() polls the key and calls press(), which relies on the result of
 * closeShownPanel() to choose between the two.
 */
#include "game/foundation/back_key.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/input/ui_button.h"

namespace game {

const engine::TypeInfo& BackKey::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<BackKey>("BackKey")
                                           .field("panels", &BackKey::panels)
                                           .field("controls", &BackKey::controls)
                                           .field("otherwise", &BackKey::otherwise)
                                           .field("watchBackKey", &BackKey::watchBackKey)
                                           .method("press", &BackKey::press)
                                           .method("quitGame", &BackKey::quitGame)
                                           .method("loadScene", &BackKey::loadScene)
                                           .build();
  return info;
}

void BackKey::update() {
  if (watchBackKey && engine().backKeyDown()) press();
}

bool BackKey::closeShownPanel() {
  engine::Engine& e = engine();
  for (size_t i = 0; i < panels.size(); ++i) {
    engine::GameObject* panel = panels[i].get();
    // Empty references and panels hidden through a parent are passed over, so list order decides
    // which of several shown panels closes.
    if (panel == nullptr || !panel->activeInHierarchy()) continue;
    // The lists may differ in length: with three panels and two controls, index 2 gets a null
    // control and lands in the error branch.
    engine::GameObject* control = i < controls.size() ? controls[i].get() : nullptr;
    engine::Button* button = control != nullptr ? control->getComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
      e.log().error("BackKey.controls[" + std::to_string(i) + "] of " + gameObject().path() +
                    ": no control with a Button for the shown " + panel->path() + " (scene " +
                    e.activeScene().name + ")");
      // A shown panel without a usable button does not end the search; if no later one works
      // either, the result is false and press() raises `otherwise`.
      continue;
    }
    button->onClick.invoke(e);
    return true;
  }
  return false;
}

void BackKey::press() {
  if (!closeShownPanel()) otherwise.invoke(engine());
}

void BackKey::quitGame() {
  engine::Engine& e = engine();
  // Saving comes before quit(), and its result is dropped, so a failed save does not keep the game
  // open.
  e.log().info("Quit: the settings are saved and the game ends");
  (void)e.settings().save();
  e.quit();
}

void BackKey::loadScene(const std::string& scene) {
  engine().loadScene(scene);
}

}  // namespace game
