#include "game/shell/ui_handler.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/services/ad_sdk.h"
#include "game/foundation/back_key.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/rewards/reward_codes.h"
#include "game/treatments/media_handler.h"
#include "game/treatments/upgraded_tools.h"
#include "game/ward/time_manager.h"
#include "game/ward/ward_run.h"

namespace game {

namespace {
constexpr int kLevelWinSound = 6;
// This and kMainMenu are build indexes passed to loadScene, so they must follow the order of
// scenes in the build.
constexpr int kPatientSelection = 2;
constexpr int kMainMenu = 1;
}  // namespace

const engine::TypeInfo& UiHandler::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<UiHandler>("UiHandler")
          .field("levelWinPanel", &UiHandler::levelWinPanel)
          .field("levelFailPanel", &UiHandler::levelFailPanel)
          .field("pausePanel", &UiHandler::pausePanel)
          .field("rateUsPanel", &UiHandler::rateUsPanel)
          .field("pauseCounter", &UiHandler::pauseCounter)
          .field("gamePage", &UiHandler::gamePage)
          .field("watchBackKey", &UiHandler::watchBackKey)
          .field("popUps", &UiHandler::popUps)
          .field("locks", &UiHandler::locks)
          .field("iodine2", &UiHandler::iodine2)
          .field("scissor2", &UiHandler::scissor2)
          .field("cutter2", &UiHandler::cutter2)
          .field("clipperOne2", &UiHandler::clipperOne2)
          .field("clipperTwo2", &UiHandler::clipperTwo2)
          .field("stitchesTool2", &UiHandler::stitchesTool2)
          .field("needle2", &UiHandler::needle2)
          .field("trimmer2", &UiHandler::trimmer2)
          .method("pauseButton", &UiHandler::pauseButton)
          .method("resume", &UiHandler::resume)
          .method("play", &UiHandler::play)
          .method("target", &UiHandler::target)
          .method("levelWin", &UiHandler::levelWin)
          .method("levelFail", &UiHandler::levelFail)
          .method("next", &UiHandler::next)
          .method("retry", &UiHandler::retry)
          .method("home", &UiHandler::home)
          .method("homeFail", &UiHandler::homeFail)
          .method("yes", &UiHandler::yes)
          .method("no", &UiHandler::no)
          .method("lockUnlockTools", &UiHandler::lockUnlockTools)
          .method("lockUnlockToolsHeadSurgery", &UiHandler::lockUnlockToolsHeadSurgery)
          .method("watchVideoUpgradeTools", &UiHandler::watchVideoUpgradeTools)
          .method("watchVideoUpgradeToolsHeadSurgery", &UiHandler::watchVideoUpgradeToolsHeadSurgery)
          .method("watchVideoBoosters", &UiHandler::watchVideoBoosters)
          .method("watchVideoSpecial", &UiHandler::watchVideoSpecial)
          .build();
  return info;
}

void UiHandler::awake() {
  _instance = this;
}

void UiHandler::start() {
  isPaused = false;
  for (auto* b : gameObject().getComponentsInChildren<engine::Button>(true)) {
    if (!b->onClick.hasCall("UiHandler", "pauseButton")) continue;
    engine::Ref<engine::Button> control{"UiHandler", "pauseControls"};
    control = b;
    pauseControls_.push_back(control);
  }
  ut = UpgradedTools::_instance;
  sm = PersistentSingleton<SoundManager>::Instance;
  engine::Engine& e = engine();
  const int nose = e.sceneByName("GamePlayNose").buildIndex;
  const int foot = e.sceneByName("GamePlayFoot").buildIndex;
  const int hand = e.sceneByName("GamePlayHand").buildIndex;
  const int head = e.sceneByName("GamePlayHead").buildIndex;
  if (nose == 5 || hand == 8 || foot == 7) {
    lockUnlockTools();
  } else if (head == 6) {
    lockUnlockToolsHeadSurgery();
  }
}

void UiHandler::update() {
  if (!pauseControls_.empty()) {
    const bool live = !outcomeShown();
    for (const auto& c : pauseControls_) {
      if (engine::Button* b = c.get()) b->interactable = live;
    }
  }
  if (watchBackKey && engine().backKeyDown()) onBackKey();
}

void UiHandler::onBackKey() {
  auto shown = [](const engine::Ref<engine::GameObject>& panel) {
    // Tolerates an unset reference, and a panel under a hidden parent does not count as shown.
    return panel.get() != nullptr && panel->activeInHierarchy();
  };
  // One press does one thing: the first matching branch wins. Both closeShownPanel conditions do
  // the closing themselves, which is why their bodies are empty. The rate window is tested before
  // the win window because levelWin can open both, and the first press should close only the rate
  // window.
  if (BackKey* keys = popUps.get(); keys != nullptr && keys->closeShownPanel()) {
    // one of the scene's pop-ups closed as its own control closes it
  } else if (shown(rateUsPanel)) {
    no();
  } else if (shown(pausePanel)) {
    resume();
  } else if (MediaHandler* media = MediaHandler::_instance.get();
             media != nullptr && media->closeShownPanel()) {
    // the offer or the congratulation closed, the level-complete window opened
  } else if (shown(levelWinPanel)) {
    home();
  } else if (shown(levelFailPanel)) {
    homeFail();
  } else {
    pauseButton();
  }
}

void UiHandler::click() {
  // A click without a sound manager is only silent: the control still does its work.
  if (SoundManager* sound = sm.get()) {
    sound->playButtonAudio();
  } else {
    missing("sm");
  }
}

bool UiHandler::outcomeShown() const {
  auto shown = [](const engine::Ref<engine::GameObject>& panel) {
    return panel.get() != nullptr && panel->activeInHierarchy();
  };
  return shown(levelWinPanel) || shown(levelFailPanel) || shown(rateUsPanel) || TimeManager::stageFailed();
}

void UiHandler::pauseButton() {
  // Over an outcome window the pause does nothing: its own controls lead on.
  if (outcomeShown()) return;
  isPaused = true;
  click();
  ++pauseCounter;
  pausePanel->setActive(true);
  engine().setTimeScale(0);
}

void UiHandler::resume() {
  isPaused = false;
  click();
  pausePanel->setActive(false);
  engine().setTimeScale(1);
}

void UiHandler::play() {
  click();
  engine().setTimeScale(1);
}

void UiHandler::target() {
  // Stops time without setting isPaused or opening the pause panel; play sets the scale back to 1.
  engine().setTimeScale(0);
}

void UiHandler::levelWin() {
  if (SoundManager* sound = sm.get()) {
    sound->playSingleAudio(kLevelWinSound);
  } else {
    missing("sm");
  }
  // The rate window comes in the level-complete window's place; closing it shows that window.
  if (engine().settings().getInt(keys::rate) != 1) {
    winAfterRate_ = true;
    rateUsPanel->setActive(true);
    return;
  }
  levelWinPanel->setActive(true);
}

void UiHandler::closeRateWindow() {
  rateUsPanel->setActive(false);
  if (winAfterRate_) {
    winAfterRate_ = false;
    levelWinPanel->setActive(true);
  }
}

void UiHandler::levelFail() {
  levelFailPanel->setActive(true);
}

void UiHandler::yes() {
  click();
  engine().settings().setInt(keys::rate, 1);
  engine().settings().save();
  if (gamePage.empty()) {
    engine().log().warning("UiHandler: no game page link is set");
  } else {
    engine().openUrl(gamePage);
  }
  closeRateWindow();
}

void UiHandler::no() {
  click();
  closeRateWindow();
}

void UiHandler::clearRunCounters() {
  // Static, so it touches no HUD state and can be called without an instance.
  clearWardRunCounters();
  // The operating theatre's process-wide run counters are cleared here, after the ward's.
}

void UiHandler::next() {
  clearRunCounters();
  click();
  engine().loadScene(kPatientSelection);
}

void UiHandler::retry() {
  clearRunCounters();
  click();
  isPaused = false;
  engine().setTimeScale(1);  // retried from the pause panel, the level starts running
  // Loading the active scene by its own name starts the level afresh.
  engine().loadScene(engine().activeScene().name);
}

void UiHandler::home() {
  clearRunCounters();
  click();
  // Home can be reached with the time scale at 0, and the scale is not tied to the scene being
  // left.
  engine().setTimeScale(1);
  engine().loadScene(kMainMenu);
  // Exactly one pause skips the ads: a count of 0 or 2 requests the interstitial and the banner, a
  // count of 1 requests neither.
  if (pauseCounter == 1) return;
  if (auto* ads = AdsManagerWrapper::Instance.get()) {
    ads->ShowInterstitial();
    ads->ShowRectBanner(engine::AdPosition::BottomRight);
  }
}

// Leaves as home does, but requests no ads whatever the pause count.
void UiHandler::homeFail() {
  clearRunCounters();
  click();
  engine().setTimeScale(1);
  engine().loadScene(kMainMenu);
}

// Names the field and the active scene, since the same HUD serves several scenes with different
// references set.
void UiHandler::missing(const std::string& field) const {
  engine().log().error("MissingReference: UiHandler." + field + " (scene " + engine().activeScene().name +
                       ")");
}

// Opens what the stored flags have unlocked: for each entry whose flag is 1 it hides the lock icon
// and enables the colliders of the listed tools. It only ever unlocks, so a flag that is not 1
// leaves icon and tools as the scene set them.
void UiHandler::applyLocks(const std::vector<LockEntry>& table) {
  const engine::SettingsStore& settings = engine().settings();
  for (const LockEntry& entry : table) {
    if (settings.getInt(entry.flag) != 1) continue;
    // The index is checked before the reference, so a scene with fewer icons logs an error instead
    // of reading past the end. The tools below are still enabled.
    if (entry.lock < locks.size() && locks[entry.lock].get() != nullptr) {
      locks[entry.lock]->setActive(false);
    } else {
      missing("locks[" + std::to_string(entry.lock) + "]");
    }
    for (const auto& [name, field] : entry.tools) {
      engine::GameObject* tool = field->get();
      engine::Collider2D* box = tool == nullptr ? nullptr : tool->getComponent<engine::Collider2D>();
      if (box == nullptr) {
        // The message tells an unset tool from one that is set but has no collider; either way the
        // loop goes on to the next tool.
        missing(tool == nullptr ? std::string(name) : std::string(name) + " (its 2D box collider)");
        continue;
      }
      box->setEnabled(true);
    }
  }
}

void UiHandler::lockUnlockTools() {
  // The numbers are positions in locks and must match the icon order in the scene. One flag can
  // free two tools, as Clipper does, or only an icon, as BoneCutter and Trimmer do.
  applyLocks({
      {keys::Iodine, 0, {{"iodine2", &iodine2}}},
      {keys::Scissor, 1, {{"scissor2", &scissor2}}},
      {keys::Cutter, 2, {{"cutter2", &cutter2}}},
      {keys::Clipper, 3, {{"clipperOne2", &clipperOne2}, {"clipperTwo2", &clipperTwo2}}},
      {keys::Stich, 4, {{"stitchesTool2", &stitchesTool2}}},
      {keys::BoneCutter, 5, {}},
      {keys::Trimmer, 6, {}},
  });
}

void UiHandler::lockUnlockToolsHeadSurgery() {
  // The head scene has its own icon order: Stich is at 3 and Trimmer at 4, where the other table
  // has 4 and 6. Using the wrong table would hide the wrong icons.
  applyLocks({
      {keys::Iodine, 0, {{"iodine2", &iodine2}}},
      {keys::Scissor, 1, {{"scissor2", &scissor2}}},
      {keys::Cutter, 2, {{"cutter2", &cutter2}}},
      {keys::Stich, 3, {{"needle2", &needle2}}},
      {keys::Trimmer, 4, {{"trimmer2", &trimmer2}}},
  });
}

void UiHandler::watchVideoUpgradeTools() {
  askForVideo(reward::NoseTool, sm);
}
void UiHandler::watchVideoUpgradeToolsHeadSurgery() {
  askForVideo(reward::HeadTool, sm);
}
void UiHandler::watchVideoBoosters() {
  askForVideo(reward::Booster, sm);
}
void UiHandler::watchVideoSpecial() {
  askForVideo(reward::SpecialOffer, sm);
}

}  // namespace game
