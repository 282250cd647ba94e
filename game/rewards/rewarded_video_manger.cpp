#include "game/rewards/rewarded_video_manger.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/rewards/reward_codes.h"
#include "game/shell/exit_script.h"
#include "game/shell/ui_handler.h"
#include "game/theatre/foot_handler.h"
#include "game/theatre/hair_transplant.h"
#include "game/theatre/hand_handler.h"
#include "game/theatre/head_handler.h"
#include "game/theatre/nose_handler.h"
#include "game/treatments/media_handler.h"
#include "game/treatments/upgraded_tools.h"
#include "game/ward/emergency.h"
#include "game/ward/game_handler.h"
#include "game/ward/main_activities.h"
#include "game/ward/reception_handler.h"
#include "game/ward/text_generator.h"

namespace game {

namespace {

// Reception and emergency timers are set to this value, not raised by it: 20 seconds left becomes
// 100, not 120.
constexpr int32_t kMoreTimeSeconds = 100;

// Saves straight after the write, so a granted reward does not wait for a later save to reach the
// store.
void storeKey(engine::Engine& e, const char* key, int value) {
  e.settings().setInt(key, value);
  e.settings().save();
}

}  // namespace

const engine::TypeInfo& RewardedVideoManger::reflect() {
  // Built once, on the first call. The scene name "IsLoaded" is bound to checkLoad, the wrapper
  // that drops the bool result, so a scene event ends up in IsLoaded() all the same.
  static const engine::TypeInfo info =
      engine::TypeBuilder<RewardedVideoManger>("RewardedVideoManger")
          .field("watchVideoButton", &RewardedVideoManger::watchVideoButton)
          .field("coins", &RewardedVideoManger::coins)
          .field("RVshown", &RewardedVideoManger::RVshown)
          .method("Show", &RewardedVideoManger::Show)
          .method("CompleteReward", &RewardedVideoManger::CompleteReward)
          .method("IsLoaded", &RewardedVideoManger::checkLoad)
          .method("ShowPanel", &RewardedVideoManger::ShowPanel)
          .method("ShowRewardedVideo", &RewardedVideoManger::ShowRewardedVideo)
          .build();
  return info;
}

void RewardedVideoManger::start() {
  // Each manager that starts replaces the one before it, which is how a late reward finds the
  // current scene's manager.
  instance = this;
  RVshown = false;
}

void RewardedVideoManger::Show() {
  // Only sets the flag; the request to the bridge is made in ShowRewardedVideo.
  RVshown = true;
}

bool RewardedVideoManger::IsLoaded() {
  engine().log().info("Check Load");
  auto* ads = AdsManagerWrapper::Instance.get();
  // A missing bridge counts as no video, so the button is hidden then too.
  watchVideoButton->setActive(ads != nullptr && ads->IsRewardedVideoAvailable());
  return true;
}

void RewardedVideoManger::ShowPanel() {
  engine().setTimeScale(0);
}

void RewardedVideoManger::ShowRewardedVideo() {
  auto* ads = AdsManagerWrapper::Instance.get();
  if (ads == nullptr) {
    engine().log().error("MissingReference: AdsManagerWrapper.Instance (scene " +
                         engine().activeScene().name + ")");
    return;
  }
  // The callback reaches the manager of the scene that is loaded when the reward arrives.
  ads->ShowRewardedVideo([] {
    // The lambda captures nothing and looks the manager up when it runs, so it holds no pointer to
    // a manager whose scene has gone. With no manager present it does nothing.
    if (auto* manager = RewardedVideoManger::instance.get()) manager->CompleteReward();
  });
}

void RewardedVideoManger::CompleteReward() {
  engine::Engine& e = engine();
  e.log().info("Complete Reward start");
  const int32_t code = PersistentSingleton<SoundManager>::Instance->watchVideoCounter;
  switch (code) {
    case reward::NoseTool:
      unlockNoseTool();
      break;
    case reward::HeadTool:
      unlockHeadTool();
      break;
    case reward::SpecialOffer:
      grantSpecialOffer();
      break;
    case reward::Booster:
      storeKey(e, keys::Boost, 1);
      break;
    case reward::ReceptionAutoFill:
      storeKey(e, keys::ReceptionBooster, 1);
      ReceptionHandler::_instance->boosterButton->setActive(false);
      TextGenerator::_instance->generateText();
      break;
    case reward::EmergencyBooster:
      grantEmergencyBooster();
      break;
    case reward::MediaTool:
      unlockNextTool(e.settings());
      if (MediaHandler* media = MediaHandler::_instance.get()) {
        media->congratsPanel->setActive(true);
      } else {
        e.log().error("MissingReference: MediaHandler._instance (scene " + e.activeScene().name + ")");
      }
      break;
    case reward::MoreTime:
      grantMoreTime();
      break;
    default:
      break;
  }
  e.log().info("Complete Reward Complete");
}

// The exit dialog's special offer: the next tool for good, and its congratulation.
void RewardedVideoManger::grantSpecialOffer() {
  engine::Engine& e = engine();
  // Unlocks first, so the tool is granted even when the exit dialog is absent and the method
  // returns early.
  unlockNextTool(e.settings());
  ExitScript* exit = ExitScript::_instance.get();
  if (exit == nullptr) {
    e.log().error("MissingReference: ExitScript._instance (scene " + e.activeScene().name + ")");
    return;
  }
  exit->congratsPanel->setActive(true);
  exit->specialOfferPanel->setActive(false);
}

// The first-aid tools work twice as fast from now on (the rates until the game ends, the key
// for good), and the emergency's booster button goes.
void RewardedVideoManger::grantEmergencyBooster() {
  SoundManager& sm = *PersistentSingleton<SoundManager>::Instance;
  // Doubling works on the current rate, so grants add up within one run: a rate of 0.5 becomes 1,
  // and another grant would make it 2.
  sm.shampooAlpha *= 2;
  sm.sprayAlpha *= 2;
  sm.iceAlpha *= 2;
  sm.sandAlpha *= 2;
  storeKey(engine(), keys::EmergencyBooster, 1);
  Emergency::_instance->boosterButton->setActive(false);
}

void RewardedVideoManger::grantMoreTime() {
  engine::Engine& e = engine();
  // The counter-service screen's time bar, when its offer is up.
  if (MainActivities* counter = MainActivities::_instance.get();
      counter != nullptr && counter->offersMoreTime())
    counter->CompleteReward();
  if (e.sceneByName("GamePlayReceptionAndEmergency").buildIndex == 4) {
    GameHandler& gh = *GameHandler::_instance;
    if (gh.reception->activeInHierarchy()) {
      ReceptionHandler& rh = *ReceptionHandler::_instance;
      rh.receptionActivityTime = kMoreTimeSeconds;
      rh.startTimer();
      rh.moreTimeRewardedVideoPanel->setActive(false);
    } else if (gh.emergency->activeInHierarchy()) {
      Emergency& em = *Emergency::_instance;
      em.emergencyActivityTime = kMoreTimeSeconds;
      em.startTimer();
      em.moreTimeRewardedVideoPanel->setActive(false);
    }
  }
  if (e.sceneByName("GamePlayNose").buildIndex == 5) NoseHandler::_instance->grantMoreTime(kMoreTimeSeconds);
  if (e.sceneByName("GamePlayHand").buildIndex == 8) HandHandler::_instance->grantMoreTime(kMoreTimeSeconds);
  if (e.sceneByName("GamePlayFoot").buildIndex == 7) FootHandler::_instance->grantMoreTime(kMoreTimeSeconds);
  if (e.sceneByName("GamePlayHead").buildIndex == 6) HeadHandler::_instance->grantMoreTime(kMoreTimeSeconds);
}

// Grants one tool per reward: the first of five that is active on screen gets its upgraded picture
// and its stored key. Without a HairTransplant or an UpgradedTools instance it logs and leaves
// before anything is changed.
void RewardedVideoManger::unlockHeadTool() {
  engine::Engine& e = engine();
  HairTransplant* found = HairTransplant::_instance.get();
  if (found == nullptr) {
    e.log().info("Reward code 3: no head surgery screen in this scene; nothing granted");
    return;
  }
  UpgradedTools* sprites = UpgradedTools::_instance.get();
  if (sprites == nullptr) {
    e.log().error("MissingReference: UpgradedTools._instance (scene " + e.activeScene().name + ")");
    return;
  }
  HairTransplant& screen = *found;
  // Ties a tool's scene object to its upgraded picture and its settings key. The pointers lead
  // into the two instances found above and are used only during this call.
  struct Tool {
    const engine::Ref<engine::GameObject>* object;
    const engine::SpriteName* sprite;
    const char* flag;
  };
  // The order decides when several tools are active: with scissor2 and needle2 both showing, the
  // scissor is unlocked and the needle stays as it is.
  const Tool tools[] = {{&screen.iodine2, &sprites->iodine, keys::Iodine},
                        {&screen.scissor2, &sprites->scissor, keys::Scissor},
                        {&screen.cutter2, &sprites->cutter, keys::Cutter},
                        {&screen.needle2, &sprites->needle, keys::Stich},
                        {&screen.trimmer2, &sprites->trimmer, keys::Trimmer}};
  for (const Tool& tool : tools) {
    engine::GameObject* object = tool.object->get();
    if (object == nullptr || !object->activeInHierarchy()) continue;
    // An object without an Image keeps its look, but its key is still stored below.
    if (auto* image = object->getComponent<engine::Image>()) image->sprite = *tool.sprite;
    // Compares the address of the reference field, not the object it names, to recognise the
    // iodine row.
    if (tool.object == &screen.iodine2) {
      // The pouring picture follows the new bottle.
      screen.iodineSprite2 = sprites->iodineSlanted;
      screen.iodineSpriteDefault2 = sprites->iodine;
    }
    // Stored before the HUD is called, so the unlock stands even when there is no UiHandler to
    // refresh.
    storeKey(e, tool.flag, 1);
    if (UiHandler* hud = UiHandler::_instance.get()) {
      hud->lockUnlockToolsHeadSurgery();
    } else {
      e.log().error("MissingReference: UiHandler._instance (scene " + e.activeScene().name + ")");
    }
    return;
  }
  e.log().info("Reward code 3: no locked head tool on display; nothing granted");
}

}  // namespace game
