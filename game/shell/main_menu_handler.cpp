#include "game/shell/main_menu_handler.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"

namespace game {

const engine::TypeInfo& MainMenuHandler::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<MainMenuHandler>("MainMenuHandler")
                                           .field("PatientStraightLeg", &MainMenuHandler::PatientStraightLeg)
                                           .field("logo", &MainMenuHandler::logo)
                                           .field("Doctor", &MainMenuHandler::Doctor)
                                           .field("playButton", &MainMenuHandler::playButton)
                                           .field("developerPage", &MainMenuHandler::developerPage)
                                           .method("play", &MainMenuHandler::play)
                                           .method("moreGames", &MainMenuHandler::moreGames)
                                           .method("logoBgTweenEnd", &MainMenuHandler::logoBgTweenEnd)
                                           .method("doctorTweenEnd", &MainMenuHandler::doctorTweenEnd)
                                           .build();
  return info;
}

void MainMenuHandler::awake() {
  _instance = this;
}

void MainMenuHandler::start() {
  auto& settings = engine().settings();
  // Counts starts of this menu, not just the first: a missing entry reads as 0, so the first visit
  // stores 1 and the next one 2.
  settings.setInt(keys::FirstLaunch, settings.getInt(keys::FirstLaunch, 0) + 1);
  settings.save();
  sm = PersistentSingleton<SoundManager>::Instance;
  sm->playBg(0);
}

void MainMenuHandler::logoBgTweenEnd() {
  // The logo is shown before the tween is looked up, so it appears even when the tween is missing
  // and only an error is logged.
  logo->setActive(true);
  if (auto* tween = logo->getComponent<engine::TweenPosition>()) {
    tween->PlayForward();
  } else {
    engine().log().error("MainMenuHandler.logo has no TweenPosition");
  }
}

void MainMenuHandler::doctorTweenEnd() {
  startRoutine(showPlayButton());
}

engine::Routine MainMenuHandler::showPlayButton() {
  // The wait suspends the routine, not the caller, so doctorTweenEnd returns at once.
  co_await engine::wait(0.5);
  playButton->setActive(true);
}

void MainMenuHandler::play() {
  sm->playButtonAudio();
  // Scene 2 is the build index that ui_handler.cpp names kPatientSelection.
  engine().loadScene(2);
}

void MainMenuHandler::moreGames() {
  sm->playButtonAudio();
  if (developerPage.empty()) {
    engine().log().warning("MainMenuHandler: no developer page link is set");
    return;
  }
  engine().openUrl(developerPage);
}

}  // namespace game
