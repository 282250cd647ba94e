#pragma once
// The rewarded-video manager of a scene that offers videos: the watch controls store a reward
// code in the sound manager and ask for the video here; CompleteReward grants what the code
// names, in the scene the player is in.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class RewardedVideoManger : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> watchVideoButton;
  int32_t coins = 0;
  bool RVshown = false;

  // Published when it first runs.
  static inline engine::Ref<RewardedVideoManger> instance{"RewardedVideoManger", "instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;

  void Show();
  // The reward callback: runs once for every video watched to its reward.
  void CompleteReward();
  // Shows watchVideoButton when a video is ready, hides it otherwise; always true.
  bool IsLoaded();
  // Stops the game (time scale 0).
  void ShowPanel();
  // The watch controls' wiring: asks the advertising bridge for the rewarded video, with
  // CompleteReward as its reward callback.
  void ShowRewardedVideo();

 private:
  void checkLoad() { (void)IsLoaded(); }
  void grantEmergencyBooster();
  void grantSpecialOffer();
  void grantMoreTime();
  // Code 2: the locked tool on display in the nose, foot and hand surgery screen
  // (nose_tool_reward.cpp).
  void unlockNoseTool();
  // Code 3: the locked tool on display in the head surgery screen.
  void unlockHeadTool();
};

}  // namespace game
