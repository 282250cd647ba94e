#include "game/theatre/start_game_scene.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/menu_manager.h"
#include "game/theatre/hub_screens.h"

namespace game {

const engine::TypeInfo& StartGameScene::reflect() {
  using S = StartGameScene;
  static const engine::TypeInfo info = engine::TypeBuilder<S>("StartGameScene", &BaseMenu::reflect())
                                           .field("eyeBlink", &S::eyeBlink)
                                           .field("oxygen", &S::oxygen)
                                           .method("OnPlayButtonPress", &S::OnPlayButtonPress)
                                           .method("OnStoryButtonPress", &S::OnStoryButtonPress)
                                           .method("OnQuitButtonPress", &S::OnQuitButtonPress)
                                           .method("EyeBlinkIn", &S::EyeBlinkIn)
                                           .method("EyeyBlinkOut", &S::EyeyBlinkOut)
                                           .method("OxygenFadeIn", &S::OxygenFadeIn)
                                           .method("OxygenFadeOut", &S::OxygenFadeOut)
                                           .build();
  return info;
}

void StartGameScene::start() {
  Game_Manager::Instance->isBack = true;
  EyeyBlinkOut();
  OxygenFadeOut();
}

void StartGameScene::onEnable() {
  shownFrame_ = hub::frameNow(*this);
  // Back from a screen above (the map, the stories): the key is armed again.
  if (Game_Manager* gm = Game_Manager::Instance.get()) gm->isBack = true;
}

void StartGameScene::update() {
  if (!hub::backKeyForTop(*this, shownFrame_)) return;
  Game_Manager& gm = *Game_Manager::Instance;
  if (!gm.isBack) return;
  gm.isBack = false;
  OnBackBtnPress();
}

void StartGameScene::OnBackBtnPress() {
  engine().log().info("StartGameScene: back to the main menu");
  engine().loadScene("MainMenu");
}

void StartGameScene::OnPlayButtonPress() {
  engine().log().info("Button Play is pressed !!!");
  if (MenuManager* m = hub::menus("StartGameScene")) m->PushMenu(GameState::LevelSelectionScene);
}

void StartGameScene::OnStoryButtonPress() {
  if (MenuManager* m = hub::menus("StartGameScene")) m->PushMenu(GameState::StoryOne);
}

void StartGameScene::OnQuitButtonPress() {
  if (MenuManager* m = hub::menus("StartGameScene")) m->PushMenu(GameState::ExitPopUp);
}

void StartGameScene::EyeyBlinkOut() {
  cancelInvoke("EyeyBlinkOut");
  eyeBlink->setActive(false);
  invoke("EyeBlinkIn", 1.5);
}

void StartGameScene::EyeBlinkIn() {
  cancelInvoke("EyeBlinkIn");
  eyeBlink->setActive(true);
  invoke("EyeyBlinkOut", 0.5);
}

void StartGameScene::OxygenFadeOut() {
  cancelInvoke("OxygenFadeOut");
  oxygen->crossFadeAlpha(0, 0.5f);
  invoke("OxygenFadeIn", 1);
}

void StartGameScene::OxygenFadeIn() {
  cancelInvoke("OxygenFadeIn");
  oxygen->crossFadeAlpha(1, 0.5f);
  invoke("OxygenFadeOut", 1);
}

}  // namespace game
