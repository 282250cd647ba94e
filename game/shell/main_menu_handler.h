#pragma once
// The main menu: the title's intro, the play and more-games controls.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
}

namespace game {

class SoundManager;

class MainMenuHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> PatientStraightLeg;
  engine::Ref<engine::GameObject> logo;
  engine::Ref<engine::GameObject> Doctor;
  engine::Ref<engine::GameObject> playButton;
  engine::Ref<SoundManager> sm{"MainMenuHandler", "sm"};
  std::string developerPage;  // the store link of the developer page (scene setting)

  static inline engine::Ref<MainMenuHandler> _instance{"MainMenuHandler", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;
  void play();
  void moreGames();
  void logoBgTweenEnd();
  void doctorTweenEnd();

 private:
  engine::Routine showPlayButton();
};

}  // namespace game
