#include "game/rewards/reward_codes.h"

#include "game/foundation/singleton.h"
#include "game/foundation/sound_manager.h"
#include "game/rewards/rewarded_video_manger.h"

namespace game {

void askForVideo(int32_t code) {
  askForVideo(code, PersistentSingleton<SoundManager>::Instance);
}

void askForVideo(int32_t code, const engine::Ref<SoundManager>& sound) {
  sound->watchVideoCounter = code;
  RewardedVideoManger::instance->Show();
}

}  // namespace game
