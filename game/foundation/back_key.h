#pragma once
// The back key of a screen without a handler of its own: the first shown pop-up of `panels`
// is closed the way a tap on its control of `controls` (same index) closes it; with none shown,
// `otherwise` is raised. A screen controller that watches the back key itself turns
// `watchBackKey` off and asks closeShownPanel() first.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class BackKey : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> panels;
  std::vector<engine::Ref<engine::GameObject>> controls;
  engine::EventList otherwise;
  bool watchBackKey = true;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void update() override;

  // Clicks the control of the first shown panel; false when no panel is shown.
  bool closeShownPanel();
  // What the back key does: a shown panel's control, else `otherwise`.
  void press();
  // Saves the settings and ends the game (the first screen's back key).
  void quitGame();
  // Loads the named scene (the screen before, for a screen without a back control).
  void loadScene(const std::string& scene);
};

}  // namespace game
