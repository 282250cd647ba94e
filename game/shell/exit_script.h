#pragma once
// The main menu's exit dialog: the back key opens it and a second press closes it; "yes" saves
// the settings and ends the game, "no" returns. From the dialog the special offer unlocks the
// next surgery tool for a rewarded video (reward::SpecialOffer), shown before and after.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class BackKey;

class ExitScript : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> exitPanel{"ExitScript", "exitPanel"};  // may be absent
  engine::Ref<engine::GameObject> noRewardedAvailable{"ExitScript", "noRewardedAvailable"};
  bool isCheck = false;  // the dialog is open
  engine::Ref<engine::GameObject> btn_sound{"ExitScript", "btn_sound"};
  engine::Ref<engine::GameObject> PrivacyBtn{"ExitScript", "PrivacyBtn"};
  engine::Ref<engine::GameObject> specialOfferPanel{"ExitScript", "specialOfferPanel"};
  // The offered tool's pictures, in the next-tool order, on the offer and on the congratulation.
  std::vector<engine::Ref<engine::GameObject>> upgradedToolImages;
  std::vector<engine::Ref<engine::GameObject>> congratsTools;
  engine::Ref<engine::GameObject> congratsPanel{"ExitScript", "congratsPanel"};
  engine::Ref<engine::GameObject> watchVideoButton{"ExitScript", "watchVideoButton"};
  // Pop-ups over the menu (the offer and its panels, the privacy panel) that the back key
  // closes before it toggles the dialog; may be absent.
  engine::Ref<BackKey> popUps{"ExitScript", "popUps"};
  // The dialog's control that opens the offer (optional): hidden when no tool is left to unlock.
  engine::Ref<engine::GameObject> offerControl{"ExitScript", "offerControl"};

  static inline engine::Ref<ExitScript> _instance{"ExitScript", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void update() override;

  void yes();
  void no();
  void specialOffer();
  void watchVideoSpecialOffer();
  void specialOfferCross();

 private:
  void backKey();
  void click();
  // Shows or hides a set reference; an unset one is named in the log and skipped.
  void setShown(const engine::Ref<engine::GameObject>& object, const char* field, bool shown);
  // Shows entry index of list and hides the others (none shown for index -1).
  void showOnly(std::vector<engine::Ref<engine::GameObject>>& list, const char* field, int index);
};

}  // namespace game
