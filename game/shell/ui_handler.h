#pragma once
// The level-outcome HUD of the surgery scenes and the media scene: pause, the level-win and
// level-fail windows, the rate window, the lock icons of the surgery tools, the watch-video
// controls, and next / retry / home, which clear every run counter on the way out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/ui_button.h"

namespace game {

class BackKey;
class SoundManager;
class UpgradedTools;

class UiHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> levelWinPanel{"UiHandler", "levelWinPanel"};
  engine::Ref<engine::GameObject> levelFailPanel{"UiHandler", "levelFailPanel"};
  engine::Ref<engine::GameObject> pausePanel{"UiHandler", "pausePanel"};
  engine::Ref<engine::GameObject> rateUsPanel{"UiHandler", "rateUsPanel"};
  engine::Ref<UpgradedTools> ut{"UiHandler", "ut"};
  engine::Ref<SoundManager> sm{"UiHandler", "sm"};
  // Set while the game is paused by the HUD; read by the drag widgets; reset with the
  // foundation statics.
  static inline bool isPaused = false;
  int32_t pauseCounter = 0;

  // The store link of the game's own page (scene setting; http or https).
  std::string gamePage;
  // The HUD answers the back key (closes its pop-up, else pauses). Off in scenes whose screens
  // watch the back key themselves.
  bool watchBackKey = true;
  // The scene's own pop-ups (a time-out offer, a no-video panel), closed by the back key before
  // the HUD's rules apply; may be absent.
  engine::Ref<BackKey> popUps{"UiHandler", "popUps"};

  // The operating screen's lock icons and the second-variant tools whose colliders they guard
  // (set by the surgery scene that holds them). Nose, foot and hand: seven icons for "Iodine",
  // "Scissor", "Cutter", "Clipper", "Stich", "BoneCutter", "Trimmer"; head: five for "Iodine",
  // "Scissor", "Cutter", "Stich", "Trimmer".
  std::vector<engine::Ref<engine::GameObject>> locks;
  engine::Ref<engine::GameObject> iodine2{"UiHandler", "iodine2"};
  engine::Ref<engine::GameObject> scissor2{"UiHandler", "scissor2"};
  engine::Ref<engine::GameObject> cutter2{"UiHandler", "cutter2"};
  engine::Ref<engine::GameObject> clipperOne2{"UiHandler", "clipperOne2"};
  engine::Ref<engine::GameObject> clipperTwo2{"UiHandler", "clipperTwo2"};
  engine::Ref<engine::GameObject> stitchesTool2{"UiHandler", "stitchesTool2"};
  engine::Ref<engine::GameObject> needle2{"UiHandler", "needle2"};
  engine::Ref<engine::GameObject> trimmer2{"UiHandler", "trimmer2"};

  static inline engine::Ref<UiHandler> _instance{"UiHandler", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;
  void update() override;

  // What the back key does in a scene with this HUD: the scene's pop-ups close first, then the
  // rate window, the pause panel, the media offers; the level windows lead home as their home
  // controls do; otherwise the game pauses.
  void onBackKey();

  void pauseButton();
  void resume();
  void play();
  void target();

  void levelWin();
  void levelFail();

  void next();
  void retry();
  void home();
  void homeFail();

  void yes();
  void no();

  void lockUnlockTools();
  void lockUnlockToolsHeadSurgery();

  void watchVideoUpgradeTools();
  void watchVideoUpgradeToolsHeadSurgery();
  void watchVideoBoosters();
  void watchVideoSpecial();

  // Every process-wide counter of a run, back to 0: the ward's and the operating theatre's.
  static void clearRunCounters();

  // A level-complete, level-failed or rate window is up (the pause does nothing then, and its
  // control shows as off).
  [[nodiscard]] bool outcomeShown() const;

 private:
  struct LockEntry {
    const char* flag;
    size_t lock;
    std::vector<std::pair<const char*, engine::Ref<engine::GameObject>*>> tools;  // field name, field
  };
  void applyLocks(const std::vector<LockEntry>& table);
  void missing(const std::string& field) const;
  void click();
  void closeRateWindow();
  bool winAfterRate_ = false;  // the rate window stands in for the level-complete window
  std::vector<engine::Ref<engine::Button>> pauseControls_;  // the HUD's controls that pause
};

}  // namespace game
