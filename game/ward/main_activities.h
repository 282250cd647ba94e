#pragma once
// MainActivities: the counter-service screen. A level is a queue of customers; each customer
// asks for one activity after another (their CustomerProperties.Activities). An activity runs
// in a fresh copy of its panel (Panels[code]) against a time bar that drains over the
// activity's allowance; an empty bar offers more time for a video once, then fails the level.
// Serving the whole queue completes the level: coins go to "Score", stars by the time left.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/draw/ui_text.h"
#include "game/foundation/base_menu.h"

namespace game {

class CustomerProperties;

// Activity codes of CustomerProperties.Activities, the index into Panels.
enum class CounterActivity : int32_t { Fee = 0, Stamp = 1, Salary = 2, Till = 3, Scholarship = 4 };

// The clock as it reads: minutes with at least two digits, then the whole seconds as they are
// ("00:0", "00:59", "01:0", "10:5").
[[nodiscard]] std::string counterClockText(int32_t minutes, int32_t seconds);
// Stars by the share of the time bar left at the end of the activities, on average: 3 from
// 0.5, 2 from 0.25, else 1.
[[nodiscard]] int32_t counterStars(float averageLeft);

class MainActivities : public BaseMenu {
 public:
  using Obj = engine::Ref<engine::GameObject>;
  using TextRef = engine::Ref<engine::Text>;

  TextRef TimerText{"MainActivities", "TimerText"};
  int32_t counttime = 0;
  bool CheckTime = true;
  float count = 0;
  TextRef CoinsText{"MainActivities", "CoinsText"};
  TextRef CustomerText{"MainActivities", "CustomerText"};
  int32_t customerCounter = 0;
  int32_t CustomersActivityCounter = 0;
  Obj Customers{"MainActivities", "Customers"};  // one child per level (named as its button)
  bool CheckTimebar = false;
  Obj TimeBarImage{"MainActivities", "TimeBarImage"};
  TextRef TextForBar{"MainActivities", "TextForBar"};
  std::vector<Obj> Panels;  // activity panel templates, by activity code
  Obj slipPaidImage{"MainActivities", "slipPaidImage"};
  Obj Slip{"MainActivities", "Slip"};
  Obj SlipIndication{"MainActivities", "SlipIndication"};
  Obj LevelCompleteWindow{"MainActivities", "LevelCompleteWindow"};
  TextRef LevelNo{"MainActivities", "LevelNo"};
  TextRef ServedCustomers{"MainActivities", "ServedCustomers"};
  TextRef EarnedCoins{"MainActivities", "EarnedCoins"};
  Obj StarOne{"MainActivities", "StarOne"};
  Obj StarTwo{"MainActivities", "StarTwo"};
  Obj StarThree{"MainActivities", "StarThree"};
  Obj ParticlesOne{"MainActivities", "ParticlesOne"};
  Obj ParticlesTwo{"MainActivities", "ParticlesTwo"};
  Obj ParticleThree{"MainActivities", "ParticleThree"};
  Obj LevelFailedWindow{"MainActivities", "LevelFailedWindow"};
  TextRef LevelFailNo{"MainActivities", "LevelFailNo"};
  TextRef FailToServedCustomers{"MainActivities", "FailToServedCustomers"};
  TextRef FailToEarnedCoins{"MainActivities", "FailToEarnedCoins"};
  int32_t CheckRateUsCall = 0;
  int32_t counterForPauseDialogue = 0;
  int32_t CountSalary = 0;
  Obj UpgradePass{"MainActivities", "UpgradePass"};
  Obj UpgradeFail{"MainActivities", "UpgradeFail"};
  Obj NextPass{"MainActivities", "NextPass"};
  Obj NextPass2{"MainActivities", "NextPass2"};
  Obj RetryFail{"MainActivities", "RetryFail"};
  Obj RetryFail2{"MainActivities", "RetryFail2"};
  Obj RewardedPanel{"MainActivities", "RewardedPanel"};
  bool isRVShown = false;

  // Beside the screen's own fields: the level picker, the play area, the pause panel, the
  // parent of the running activity's panel, the customer's request (one tappable icon per
  // activity code and its words), the queue's pictures (picture i is customer i of the level),
  // and per activity code the seconds it may take and its words.
  Obj LevelSelection{"MainActivities", "LevelSelection"};
  Obj PlayArea{"MainActivities", "PlayArea"};
  Obj PausePanel{"MainActivities", "PausePanel"};
  Obj Activity{"MainActivities", "Activity"};
  Obj RequestIcons{"MainActivities", "RequestIcons"};
  TextRef RequestText{"MainActivities", "RequestText"};
  Obj Queue{"MainActivities", "Queue"};
  // The level list's guide hand (a Hint): it points at the last level that is open.
  Obj LevelHand{"MainActivities", "LevelHand"};
  std::vector<float> ActivitySeconds;
  std::vector<std::string> ActivityWords;

  static inline engine::Ref<MainActivities> _instance{"MainActivities", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  // After the routines: a guide hand shown by one this frame is on its note before it is drawn.
  void lateUpdate() override;
  void fixedUpdate() override;

  // Back key: pauses a running level (again: resumes), else one screen back.
  void OnBackBtnPress() override;

  // A level button: the level named as the button starts with its first customer.
  void StartLevel(engine::GameObject* LevelButton);
  void OnCustomerActivity();
  void NextActivityorCustomer() { OnCustomerActivity(); }
  // The running activity is done (its panel's last step calls this).
  void ActivityDone();
  void GiveSalaryCashToCustomer(engine::GameObject* Money);
  void PlayFirstTweenOfSlip(engine::GameObject* slip);
  void GiveSlipToCustomer(engine::GameObject* slip);
  void ResetSlip(engine::GameObject* slip);
  void ResetStamp(engine::GameObject* Stamp);
  void PlayStampSound();
  void PauseButtonPressed();
  void ResumeButtonPressed();
  void ShowPanel();
  bool IsLoaded();
  // The more-time watch control: stores the more-time reward code and asks for the video (the
  // control also calls the rewarded-video manager's ShowRewardedVideo).
  void watchVideoMoreTime();
  void CompleteReward();
  void OnNo();
  void SetLevelFailedWindow();
  void ReTry();
  void NextLevel();
  void Home();
  void Show() {}
  void PlaySound() {}
  void PlaySoundMoney() {}

  // For tests and the reward dispatch.
  [[nodiscard]] bool levelRunning() const { return level_ != nullptr && !ended_; }
  [[nodiscard]] int32_t earnedCoins() const { return earned_; }
  [[nodiscard]] int32_t askedAmount() const { return amount_; }
  [[nodiscard]] engine::GameObject* runningPanel() const { return panel_.get(); }
  [[nodiscard]] float timeBarFill() const;
  // The more-time offer is up (what the more-time reward grants here).
  [[nodiscard]] bool offersMoreTime() const;

 private:
  void checkLoad() { (void)IsLoaded(); }
  engine::Routine ActivityRoutine();
  engine::Routine ClockRoutine();
  engine::Routine StampRoutine(engine::GameObject* stamp);
  engine::Routine StampSoundRoutine();
  void backToPicker();
  void pointAtNextLevel();
  void showCustomer();
  void openPanel(CounterActivity code);
  void closePanel();
  void setBarFill(float fill);
  void failLevel();
  void completeLevel();
  void showCoins();
  [[nodiscard]] CustomerProperties* customer(int32_t index) const;
  [[nodiscard]] int32_t customerCount() const;
  [[nodiscard]] int32_t currentCode() const;
  [[nodiscard]] float allowance(int32_t code) const;
  void missing(const char* what) const;

  engine::Ref<engine::GameObject> level_{"MainActivities", "level"};
  engine::Ref<engine::GameObject> panel_{"MainActivities", "panel"};
  struct Slot {
    engine::Vec3 position, scale;
  };
  std::vector<Slot> queueSlots_;
  // The stamp panel's slip parts in its template (the fields follow each copy).
  Obj templateSlip_, templatePaid_, templateSlipHand_;
  int32_t activityIndex_ = 0;  // within the customer's list
  int32_t code_ = -1;          // the running activity, -1 between activities
  int32_t amount_ = 0;         // salary or till bill of the running activity
  int32_t earned_ = 0;
  float leftSum_ = 0;
  bool ended_ = false;
  bool banked_ = false;  // the level's coins are in "Score"
  bool paused_ = false;
  engine::RoutineId clock_{};
};

}  // namespace game
