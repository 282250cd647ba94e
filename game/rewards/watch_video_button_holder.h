/*
 * Gathers references to buttons and panels in one component, so that other code can reach them
 * through a single static reference. It holds no logic of its own: showing and hiding is left to
 * its users, who can rely on _instance only after awake has run.
 */
#pragma once
// watchVideoButtonHolder: the watch-video buttons and panels of the surgery screens, which those
// screens show or hide by video availability; published through _instance when created.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class watchVideoButtonHolder : public engine::Behaviour {
 public:
  // Being static inline, this is one shared reference for the whole program, although it is
  // defined in a header.
  static inline engine::Ref<watchVideoButtonHolder> _instance{"watchVideoButtonHolder", "_instance"};
  // The two strings repeat the class and field names, which reflect() lists as well, so a rename
  // has to cover both places.
  engine::Ref<engine::GameObject> watchVideoBoosterButton{"watchVideoButtonHolder",
                                                          "watchVideoBoosterButton"};
  engine::Ref<engine::GameObject> watchVideoBoosterPanel{"watchVideoButtonHolder", "watchVideoBoosterPanel"};
  engine::Ref<engine::GameObject> watchVideoUpgradeButton{"watchVideoButtonHolder",
                                                          "watchVideoUpgradeButton"};
  engine::Ref<engine::GameObject> watchVideoUpgradePanel{"watchVideoButtonHolder", "watchVideoUpgradePanel"};
  engine::Ref<engine::GameObject> watchVideoHeadUpgradeButton{"watchVideoButtonHolder",
                                                              "watchVideoHeadUpgradeButton"};
  engine::Ref<engine::GameObject> watchVideoHeadUpgradePanel{"watchVideoButtonHolder",
                                                             "watchVideoHeadUpgradePanel"};
  // Unlike the booster, upgrade and head upgrade panels, this one has no button paired with it.
  engine::Ref<engine::GameObject> noRewardedPanel{"watchVideoButtonHolder", "noRewardedPanel"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
};

}  // namespace game
