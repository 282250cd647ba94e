#pragma once
// Every reward code: what a rewarded video grants once it is watched to its reward. A watch
// control stores its code as the pending reward (the sound manager's watchVideoCounter, kept
// across scenes) with askForVideo; RewardedVideoManger::CompleteReward grants what the stored
// code names, in the scene the player is in. No code spells a reward by its number.
#include <cstdint>

#include "engine/core/ref.h"

namespace game {

class SoundManager;

namespace reward {

// The locked tool on display in the nose, foot or hand operating screen, for good.
inline constexpr int32_t NoseTool = 2;
// The locked tool on display in the head operating screen, for good.
inline constexpr int32_t HeadTool = 3;
// The exit dialog's special offer: the next locked tool, and its congratulation.
inline constexpr int32_t SpecialOffer = 4;
// The operating screens' booster (stored as Boost).
inline constexpr int32_t Booster = 5;
// The reception's auto-fill of the admission form (stored as ReceptionBooster).
inline constexpr int32_t ReceptionAutoFill = 6;
// The emergency's booster: every first-aid tool works twice as fast.
inline constexpr int32_t EmergencyBooster = 7;
// The media scene's offer: the next locked tool, and its congratulation.
inline constexpr int32_t MediaTool = 8;
// The countdown's more time (ward and operating screens).
inline constexpr int32_t MoreTime = 9;

}  // namespace reward

// A watch control's ask: code becomes the pending reward, and the scene's rewarded-video manager
// marks its video as asked for (RewardedVideoManger::Show; MissingReference where the scene has
// none). The video itself comes from the control's wiring (RewardedVideoManger.ShowRewardedVideo).
// sound: the sound manager the caller holds (the process-wide one by default).
void askForVideo(int32_t code);
void askForVideo(int32_t code, const engine::Ref<SoundManager>& sound);

}  // namespace game
