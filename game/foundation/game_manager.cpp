#include "game/foundation/game_manager.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/foundation_statics.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/stored_keys.h"

namespace game {

const engine::TypeInfo& Game_Manager::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<Game_Manager>("Game_Manager")
          .field("initialState", &Game_Manager::initialState)
          .field("Stack_Peek", &Game_Manager::Stack_Peek)
          .field("GamePlayCount", &Game_Manager::GamePlayCount)
          .field("Call_Rate_Us", &Game_Manager::Call_Rate_Us)
          .field("counterOne", &Game_Manager::counterOne)
          .field("counterTwo", &Game_Manager::counterTwo)
          .field("counterThree", &Game_Manager::counterThree)
          .field("counterFour", &Game_Manager::counterFour)
          .field("lifeCounter", &Game_Manager::lifeCounter)
          .field("peopleCounter", &Game_Manager::peopleCounter)
          .field("lifeCounterTwo", &Game_Manager::lifeCounterTwo)
          .field("isClipperOne", &Game_Manager::isClipperOne)
          .field("isClipperTwo", &Game_Manager::isClipperTwo)
          .field("isBackFromNoseSurgeryZoom", &Game_Manager::isBackFromNoseSurgeryZoom)
          .field("isPlasticOne", &Game_Manager::isPlasticOne)
          .field("isPlasticTwo", &Game_Manager::isPlasticTwo)
          .field("isInjectionOne", &Game_Manager::isInjectionOne)
          .field("isInJectionTwo", &Game_Manager::isInJectionTwo)
          .field("isInJectionThree", &Game_Manager::isInJectionThree)
          .field("countcuts", &Game_Manager::countcuts)
          .field("CheckXray", &Game_Manager::CheckXray)
          .field("CheckStatus", &Game_Manager::CheckStatus)
          .field("isBack", &Game_Manager::isBack)
          .field("globalCounter", &Game_Manager::globalCounter)
          .method("OnGameStateChanged", &Game_Manager::OnGameStateChanged)
          .build();
  return info;
}

void Game_Manager::awake() {
  // Has to come before the assignment: on meeting a new engine, useEngine() clears the statics,
  // Instance included, so the reverse order would leave Instance null.
  detail::useEngine(engine());
  Instance = this;
}

void Game_Manager::start() {
  // Values these fields held before start() are lost. isBack, globalCounter, GamePlayCount and
  // Call_Rate_Us are left out and keep theirs.
  counterOne = counterTwo = counterThree = counterFour = lifeCounter = 0;
  peopleCounter = 0;
  // The one counter here that does not begin at zero; it also differs from the header's initial
  // value, so it reads 0 until start() has run.
  lifeCounterTwo = 3;
  isClipperOne = isClipperTwo = false;
  isBackFromNoseSurgeryZoom = false;
  isPlasticOne = isPlasticTwo = false;
  isInjectionOne = isInJectionTwo = isInJectionThree = false;
  countcuts = 0;
  CheckXray = false;
  CheckStatus = 0;

  auto& settings = engine().settings();
  for (const char* key : keys::gameManagerDefaults) {
    // Only absent keys are written, so stored progress survives a scene load: a saved 5 stays 5, a
    // missing key becomes 0.
    if (!settings.hasKey(key)) settings.setInt(key, 0);
  }
  settings.save();
}

void Game_Manager::onEnable() {
  listener_ = GameStateChanged.add([this] { OnGameStateChanged(); });
}

void Game_Manager::onDisable() {
  GameStateChanged.remove(listener_);
}

void Game_Manager::OnGameStateChanged() {
  Stack_Peek = Singleton<MenuManager>::Instance()->NavigationStackPeek();
}

}  // namespace game
