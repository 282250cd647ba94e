#pragma once
// HubLink: a hub control that opens the screen of `state`. While the hub has no screen for that
// state yet, `coming` (a "coming soon" label) is shown beside the control, and a tap shows the
// map's note in its place instead of doing nothing.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_text.h"
#include "game/foundation/game_state.h"

namespace game {

class HubLink : public engine::Behaviour {
 public:
  GameState state = GameState::StartScene;
  engine::Ref<engine::GameObject> coming{"HubLink", "coming"};  // optional
  engine::Ref<engine::GameObject> note{"HubLink", "note"};      // optional: shown for 2 s on a tap
  engine::Ref<engine::Text> noteText{"HubLink", "noteText"};    // optional: what the note says

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;

  // The hub has a screen for `state`.
  [[nodiscard]] bool available() const;
  // Pushes `state`, or shows the "coming" note.
  void Open();
  void HideNote();
};

}  // namespace game
