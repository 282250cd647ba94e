#pragma once
// A guide hand for the admission form: when the player has typed nothing right for a while, or
// has just pressed a wrong key, the hand points at the key of the next character to copy from
// the patient's card, and the hint on the hand names that key. On the desk's cheque screen, and on a
// scholarship cheque, it points at the next letter of the name to write. It stays away while something covers
// the keys or the auto-fill types.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class FeeSubmission;
class ScholarShip;

class KeyGuide : public engine::Behaviour {
 public:
  engine::Ref<FeeSubmission> desk;
  engine::Ref<ScholarShip> scholarship;  // may be absent
  engine::Ref<engine::GameObject> hand;  // carries a Hint
  engine::Vec2 offset{18, -40};          // from the key's centre
  float idleSeconds = 2;                 // without progress before the hand shows
  // While one of these is shown (a splash, a panel over the keys) the hand stays hidden.
  std::vector<engine::Ref<engine::GameObject>> blockers;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void lateUpdate() override;

  // The key of the next character to type, or none when the form is complete or not open.
  [[nodiscard]] engine::GameObject* nextKey() const;

 private:
  int lastProgress_ = -1;
  int lastWrongKeys_ = 0;
  double idle_ = 0;
};

}  // namespace game
