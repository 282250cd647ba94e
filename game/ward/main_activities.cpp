#include "game/ward/main_activities.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/input/ui_button.h"
#include "engine/motion/frame_animation.h"
#include "engine/motion/tween.h"
#include "game/foundation/hint.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/rewards/rewarded_video_manger.h"
#include "game/ward/collect_monez.h"
#include "game/ward/customer_properties.h"
#include "game/ward/fee_submission.h"
#include "game/ward/level_properties.h"
#include "game/ward/scholar_ship.h"
#include "game/ward/set_money.h"

namespace game {

namespace {

constexpr int32_t kPanelCount = 5;
constexpr int32_t kMoreTimeCode = 9;
constexpr float kMoreTimeFill = 0.7f;
constexpr float kDefaultSeconds = 30;
constexpr int32_t kCoinsPerActivity = 10;
constexpr int32_t kCoinsForSpeed = 10;  // times the share of the bar left

// A whole number from lo to hi that is a multiple of 5.
int32_t drawMultipleOfFive(engine::Engine& e, int32_t lo, int32_t hi) {
  std::uniform_int_distribution<int32_t> draw(lo / 5, hi / 5);
  return draw(e.random()) * 5;
}

// The object in copy that sits where original sits in its template.
engine::GameObject* counterpart(const engine::GameObject& templ, engine::GameObject& copy,
                                const engine::GameObject* original) {
  if (original == nullptr) return nullptr;
  if (original == &templ) return &copy;
  std::string path;
  for (const engine::GameObject* o = original; o != &templ; o = o->parent()) {
    if (o == nullptr) return nullptr;  // not inside the template
    path = path.empty() ? o->name : o->name + "/" + path;
  }
  return copy.find(path);
}

// The first shown note or coin (a child tagged with a money value) under cash, or none.
// The note or coin to hand over next: in the first holder that has any, the one on top of its
// pile (drawn last, so the one a tap there lands on).
engine::GameObject* firstMoney(const engine::GameObject& cash) {
  for (const auto& holder : cash.children()) {
    if (!holder->activeSelf()) continue;
    const auto& notes = holder->children();
    for (auto note = notes.rbegin(); note != notes.rend(); ++note) {
      if ((*note)->activeSelf() && !(*note)->isDestroyed() && moneyValue((*note)->tag) > 0)
        return note->get();
    }
  }
  return nullptr;
}

}  // namespace

std::string counterClockText(int32_t minutes, int32_t seconds) {
  const std::string m = std::to_string(minutes);
  return (m.size() < 2 ? "0" + m : m) + ":" + std::to_string(seconds);
}

int32_t counterStars(float averageLeft) {
  if (averageLeft >= 0.5f) return 3;
  if (averageLeft >= 0.25f) return 2;
  return 1;
}

const engine::TypeInfo& MainActivities::reflect() {
  using M = MainActivities;
  static const engine::TypeInfo info = engine::TypeBuilder<M>("MainActivities", &BaseMenu::reflect())
                                           .field("TimerText", &M::TimerText)
                                           .field("counttime", &M::counttime)
                                           .field("CheckTime", &M::CheckTime)
                                           .field("count", &M::count)
                                           .field("CoinsText", &M::CoinsText)
                                           .field("CustomerText", &M::CustomerText)
                                           .field("customerCounter", &M::customerCounter)
                                           .field("CustomersActivityCounter", &M::CustomersActivityCounter)
                                           .field("Customers", &M::Customers)
                                           .field("CheckTimebar", &M::CheckTimebar)
                                           .field("TimeBarImage", &M::TimeBarImage)
                                           .field("TextForBar", &M::TextForBar)
                                           .field("Panels", &M::Panels)
                                           .field("slipPaidImage", &M::slipPaidImage)
                                           .field("Slip", &M::Slip)
                                           .field("SlipIndication", &M::SlipIndication)
                                           .field("LevelCompleteWindow", &M::LevelCompleteWindow)
                                           .field("LevelNo", &M::LevelNo)
                                           .field("ServedCustomers", &M::ServedCustomers)
                                           .field("EarnedCoins", &M::EarnedCoins)
                                           .field("StarOne", &M::StarOne)
                                           .field("StarTwo", &M::StarTwo)
                                           .field("StarThree", &M::StarThree)
                                           .field("ParticlesOne", &M::ParticlesOne)
                                           .field("ParticlesTwo", &M::ParticlesTwo)
                                           .field("ParticleThree", &M::ParticleThree)
                                           .field("LevelFailedWindow", &M::LevelFailedWindow)
                                           .field("LevelFailNo", &M::LevelFailNo)
                                           .field("FailToServedCustomers", &M::FailToServedCustomers)
                                           .field("FailToEarnedCoins", &M::FailToEarnedCoins)
                                           .field("CheckRateUsCall", &M::CheckRateUsCall)
                                           .field("counterForPauseDialogue", &M::counterForPauseDialogue)
                                           .field("CountSalary", &M::CountSalary)
                                           .field("UpgradePass", &M::UpgradePass)
                                           .field("UpgradeFail", &M::UpgradeFail)
                                           .field("NextPass", &M::NextPass)
                                           .field("NextPass2", &M::NextPass2)
                                           .field("RetryFail", &M::RetryFail)
                                           .field("RetryFail2", &M::RetryFail2)
                                           .field("RewardedPanel", &M::RewardedPanel)
                                           .field("isRVShown", &M::isRVShown)
                                           .field("LevelSelection", &M::LevelSelection)
                                           .field("PlayArea", &M::PlayArea)
                                           .field("PausePanel", &M::PausePanel)
                                           .field("Activity", &M::Activity)
                                           .field("RequestIcons", &M::RequestIcons)
                                           .field("RequestText", &M::RequestText)
                                           .field("Queue", &M::Queue)
                                           .field("LevelHand", &M::LevelHand)
                                           .field("ActivitySeconds", &M::ActivitySeconds)
                                           .field("ActivityWords", &M::ActivityWords)
                                           .method("StartLevel", &M::StartLevel)
                                           .method("OnCustomerActivity", &M::OnCustomerActivity)
                                           .method("NextActivityorCustomer", &M::NextActivityorCustomer)
                                           .method("ActivityDone", &M::ActivityDone)
                                           .method("GiveSalaryCashToCustomer", &M::GiveSalaryCashToCustomer)
                                           .method("PlayFirstTweenOfSlip", &M::PlayFirstTweenOfSlip)
                                           .method("GiveSlipToCustomer", &M::GiveSlipToCustomer)
                                           .method("ResetSlip", &M::ResetSlip)
                                           .method("ResetStamp", &M::ResetStamp)
                                           .method("PlayStampSound", &M::PlayStampSound)
                                           .method("PauseButtonPressed", &M::PauseButtonPressed)
                                           .method("ResumeButtonPressed", &M::ResumeButtonPressed)
                                           .method("ShowPanel", &M::ShowPanel)
                                           .method("IsLoaded", &M::checkLoad)
                                           .method("watchVideoMoreTime", &M::watchVideoMoreTime)
                                           .method("CompleteReward", &M::CompleteReward)
                                           .method("OnNo", &M::OnNo)
                                           .method("SetLevelFailedWindow", &M::SetLevelFailedWindow)
                                           .method("ReTry", &M::ReTry)
                                           .method("NextLevel", &M::NextLevel)
                                           .method("Home", &M::Home)
                                           .method("Show", &M::Show)
                                           .method("PlaySound", &M::PlaySound)
                                           .method("PlaySoundMoney", &M::PlaySoundMoney)
                                           .build();
  return info;
}

void MainActivities::awake() {
  _instance = this;
  templateSlip_ = Slip;
  templatePaid_ = slipPaidImage;
  templateSlipHand_ = SlipIndication;
  // The queue's places are where the scene puts the pictures.
  if (engine::GameObject* queue = Queue.get()) {
    for (const auto& picture : queue->children())
      queueSlots_.push_back({picture->localPosition, picture->localScale});
  }
}

void MainActivities::onEnable() {
  backToPicker();
}

void MainActivities::start() {
  showCoins();
  CheckTimebar = false;
  CountSalary = customerCounter = CustomersActivityCounter = 0;
  CustomerText->text = std::to_string(customerCounter + 1);
}

void MainActivities::missing(const char* what) const {
  engine().log().error(std::string("MainActivities: ") + what + " (scene " + engine().activeScene().name +
                       ")");
}

void MainActivities::showCoins() {
  CoinsText->text = std::to_string(engine().settings().getInt(keys::Score) + (banked_ ? 0 : earned_));
}

// The screen as it opens: the level picker, nothing running.
void MainActivities::backToPicker() {
  stopAllRoutines();
  closePanel();
  level_ = nullptr;
  code_ = -1;
  ended_ = false;
  banked_ = false;
  CheckTimebar = false;
  if (paused_ || engine().time().timeScale == 0) engine().setTimeScale(1);
  paused_ = false;
  for (Obj* o : {&PlayArea, &LevelCompleteWindow, &LevelFailedWindow, &RewardedPanel, &PausePanel}) {
    if (engine::GameObject* g = o->get()) g->setActive(false);
  }
  if (engine::GameObject* picker = LevelSelection.get()) picker->setActive(true);
}

void MainActivities::OnBackBtnPress() {
  if (PausePanel.get() != nullptr && PausePanel->activeSelf()) {
    ResumeButtonPressed();
    return;
  }
  if (levelRunning()) {
    // The more-time offer stays until answered; otherwise the back key pauses.
    if (RewardedPanel.get() == nullptr || !RewardedPanel->activeSelf()) PauseButtonPressed();
    return;
  }
  BaseMenu::OnBackBtnPress();
}

CustomerProperties* MainActivities::customer(int32_t index) const {
  engine::GameObject* level = level_.get();
  if (level == nullptr || index < 0) return nullptr;
  engine::GameObject* c = level->child(size_t(index));
  return c == nullptr ? nullptr : c->getComponent<CustomerProperties>();
}

int32_t MainActivities::customerCount() const {
  engine::GameObject* level = level_.get();
  return level == nullptr ? 0 : int32_t(level->childCount());
}

int32_t MainActivities::currentCode() const {
  const CustomerProperties* c = customer(customerCounter);
  if (c == nullptr || size_t(activityIndex_) >= c->Activities.size()) return -1;
  const int32_t code = c->Activities[size_t(activityIndex_)];
  return code >= 0 && code < int32_t(Panels.size()) ? code : -1;
}

float MainActivities::allowance(int32_t code) const {
  if (code >= 0 && size_t(code) < ActivitySeconds.size() && ActivitySeconds[size_t(code)] > 0)
    return ActivitySeconds[size_t(code)];
  return kDefaultSeconds;
}

float MainActivities::timeBarFill() const {
  engine::GameObject* bar = TimeBarImage.get();
  auto* image = bar == nullptr ? nullptr : bar->getComponent<engine::Image>();
  return image == nullptr ? 0 : image->fillAmount();
}

void MainActivities::setBarFill(float fill) {
  engine::GameObject& bar = *TimeBarImage;
  if (auto* image = bar.getComponent<engine::Image>()) {
    image->setFillAmount(fill);
  } else {
    missing("TimeBarImage has no Image");
  }
}

void MainActivities::StartLevel(engine::GameObject* LevelButton) {
  if (LevelButton == nullptr) return;
  engine::GameObject* level = Customers->findDescendant(LevelButton->name);
  if (level == nullptr || level->parent() != Customers.get()) {
    missing(("no customers for level " + LevelButton->name).c_str());
    return;
  }
  backToPicker();
  level_ = level;
  customerCounter = CustomersActivityCounter = CountSalary = 0;
  activityIndex_ = 0;
  earned_ = 0;
  leftSum_ = 0;
  isRVShown = false;
  CheckTime = true;
  counttime = 0;
  count = 0;
  TimerText->text = counterClockText(0, 0);
  LevelSelection->setActive(false);
  PlayArea->setActive(true);
  engine::GameObject& bar = *TimeBarImage;
  bar.setActive(false);
  if (engine::GameObject* frame = bar.parent()) frame->setActive(false);
  if (engine::GameObject* queue = Queue.get()) {
    for (size_t i = 0; i < queue->childCount(); ++i) {
      engine::GameObject* picture = queue->child(i);
      if (i < queueSlots_.size()) {
        picture->localPosition = queueSlots_[i].position;
        picture->localScale = queueSlots_[i].scale;
      }
      picture->setActive(int32_t(i) < customerCount());
    }
  }
  engine().log().info("Counter level " + level->name + ": " + std::to_string(customerCount()) + " customers");
  showCoins();
  showCustomer();
}

// The customer at the counter and what they ask for now.
void MainActivities::showCustomer() {
  while (customerCounter < customerCount() && currentCode() < 0) {  // nothing (more) to ask
    ++customerCounter;
    activityIndex_ = 0;
  }
  if (customerCounter >= customerCount()) {
    completeLevel();
    return;
  }
  CustomerText->text =
      "Customer " + std::to_string(customerCounter + 1) + "/" + std::to_string(customerCount());
  const int32_t code = currentCode();
  const CustomerProperties* c = customer(customerCounter);
  const std::string words = size_t(code) < ActivityWords.size() ? ActivityWords[size_t(code)] : "";
  RequestText->text = c->Name + ": " + words;
  engine::GameObject& icons = *RequestIcons;
  icons.setActive(true);
  for (size_t i = 0; i < icons.childCount(); ++i) {
    engine::GameObject* icon = icons.child(i);
    icon->setActive(int32_t(i) == code);
    if (int32_t(i) != code) continue;
    if (auto* image = icon->getComponent<engine::Image>()) image->color.a = 0.6f;
    if (auto* button = icon->getComponent<engine::Button>()) button->setEnabled(true);
    for (const auto& hand : icon->children()) hand->setActive(true);
  }
}

void MainActivities::OnCustomerActivity() {
  if (!levelRunning() || code_ >= 0 || currentCode() < 0) return;
  if (CheckTime) {
    CheckTime = false;
    clock_ = startRoutine(ClockRoutine());
  }
  engine().log().info("OnCustomerActivity");
  engine::GameObject& bar = *TimeBarImage;
  if (!bar.activeSelf()) {
    if (engine::GameObject* frame = bar.parent()) frame->setActive(true);
    bar.setActive(true);
  }
  code_ = currentCode();
  if (engine::GameObject* icon = RequestIcons->child(size_t(code_))) {
    if (auto* button = icon->getComponent<engine::Button>()) button->setEnabled(false);
    for (const auto& hand : icon->children()) hand->setActive(false);
  }
  setBarFill(1);
  openPanel(CounterActivity(code_));
  CheckTimebar = true;
  engine().log().info("TimeImageBar Fixed Update");
  engine().log().info("TimeImageBar Fixed Update Customer " + std::to_string(customerCounter));
}

void MainActivities::openPanel(CounterActivity code) {
  closePanel();
  const size_t i = size_t(code);
  engine::GameObject* templ = i < Panels.size() ? Panels[i].get() : nullptr;
  if (templ == nullptr) {
    missing(("Panels[" + std::to_string(i) + "] is not set").c_str());
    return;
  }
  engine::GameObject* copy = engine().instantiate(*templ, Activity.get());
  copy->localPosition = templ->localPosition;
  panel_ = copy;
  // The desk and the scholarship window read the customer at the counter.
  engine::GameObject& level = *level_;
  for (size_t k = 0; k < level.childCount(); ++k) level.child(k)->setActive(int32_t(k) == customerCounter);
  auto* desk = copy->getComponentInChildren<FeeSubmission>(true);
  if (desk != nullptr) desk->Customers = &level;
  auto* scholarship = copy->getComponentInChildren<ScholarShip>(true);
  if (scholarship != nullptr) scholarship->Customers = &level;
  amount_ = 0;
  if (code == CounterActivity::Salary || code == CounterActivity::Till) {
    const CustomerProperties* asking = customer(customerCounter);
    const size_t k = size_t(activityIndex_);
    if (asking != nullptr && k < asking->Amounts.size() && asking->Amounts[k] > 0) {
      amount_ = asking->Amounts[k];
    } else {
      amount_ = code == CounterActivity::Salary ? drawMultipleOfFive(engine(), 100, 295)
                                                : drawMultipleOfFive(engine(), 20, 95);
    }
  }
  if (engine::GameObject* amount = copy->findDescendant("Amount")) {
    if (auto* t = amount->getComponent<engine::Text>()) t->text = std::to_string(amount_);
  }
  if (code == CounterActivity::Stamp) {
    Slip = counterpart(*templ, *copy, templateSlip_.get());
    slipPaidImage = counterpart(*templ, *copy, templatePaid_.get());
    SlipIndication = counterpart(*templ, *copy, templateSlipHand_.get());
  }
  const CustomerProperties* c = customer(customerCounter);
  engine().log().info("Counter activity " + std::to_string(i) + " for " + (c ? c->Name : std::string("?")) +
                      (amount_ > 0 ? ", amount " + std::to_string(amount_) : std::string()));
  copy->setActive(true);
  if (code == CounterActivity::Fee && desk != nullptr) desk->GenerateFee();
  if (amount_ > 0) {
    if (auto* money = copy->getComponentInChildren<SetMoney>()) money->GenerateSalary(amount_);
  }
  if (code == CounterActivity::Stamp && Slip.get() != nullptr) PlayFirstTweenOfSlip(Slip.get());
  CountSalary = 0;
}

void MainActivities::closePanel() {
  if (engine::GameObject* p = panel_.get()) engine().destroy(p);
  panel_ = nullptr;
}

void MainActivities::pointAtNextLevel() {
  engine::GameObject* hand = LevelHand.get();
  auto* hint = hand == nullptr ? nullptr : hand->getComponent<Hint>();
  if (hint == nullptr || !hand->activeInHierarchy()) return;
  engine::GameObject* last = nullptr;
  for (auto* level : LevelSelection->getComponentsInChildren<engine::Button>()) {
    if (level->interactable && level->gameObject().getComponent<LEVELPROPERTIES>() != nullptr)
      last = &level->gameObject();
  }
  if (last == nullptr || hint->subject.get() == last) return;
  hint->subject = last;
  const engine::Vec3 at = last->position();
  hand->setPosition({at.x + 150, at.y - 50, at.z});
}

void MainActivities::update() {
  BaseMenu::update();
  pointAtNextLevel();
  engine::GameObject* p = panel_.get();
  if (p == nullptr || code_ < 0) return;
  const auto code = CounterActivity(code_);
  if (code == CounterActivity::Till) {
    auto* till = p->getComponentInChildren<CollectMonez>();
    if (till != nullptr && till->count >= amount_) ActivityDone();
  }
}

void MainActivities::lateUpdate() {
  engine::GameObject* p = panel_.get();
  if (p == nullptr || code_ < 0) return;
  const auto code = CounterActivity(code_);
  if (code != CounterActivity::Till && code != CounterActivity::Salary) return;
  // The guide hand points at the next note or coin to hand over.
  engine::GameObject* cash = p->findDescendant("Cash");
  engine::GameObject* next = cash == nullptr ? nullptr : firstMoney(*cash);
  if (next == nullptr) return;
  for (auto* hint : p->getComponentsInChildren<Hint>()) {
    hint->subject = next;
    const engine::Vec3 at = next->position();
    hint->gameObject().setPosition({at.x + 30, at.y - 45, at.z});
  }
}

void MainActivities::fixedUpdate() {
  if (!CheckTimebar) return;
  const float fill = timeBarFill() - float(engine().time().fixedDeltaTime) / allowance(code_);
  setBarFill(std::max(fill, 0.0f));
  if (timeBarFill() > 0) return;
  CheckTimebar = false;
  IsLoaded();
  auto* ads = AdsManagerWrapper::Instance.get();
  const bool video = ads != nullptr && ads->IsRewardedVideoAvailable();
  if (isRVShown || !video) {
    failLevel();
    return;
  }
  ShowPanel();
}

void MainActivities::ActivityDone() {
  if (!levelRunning() || code_ < 0) return;
  const float left = timeBarFill();
  leftSum_ += left;
  earned_ += kCoinsPerActivity + int32_t(std::lround(kCoinsForSpeed * left));
  CheckTimebar = false;
  engine().log().info("Activity done: " + std::to_string(code_) + " (" + std::to_string(int(left * 100)) +
                      "% left)");
  code_ = -1;
  closePanel();
  showCoins();
  startRoutine(ActivityRoutine());
}

engine::Routine MainActivities::ActivityRoutine() {
  co_await engine::wait(1);
  ++CustomersActivityCounter;
  setBarFill(1);
  engine::GameObject& bar = *TimeBarImage;
  bar.setActive(false);
  if (engine::GameObject* frame = bar.parent()) frame->setActive(false);
  ++activityIndex_;
  if (currentCode() < 0) {  // this customer is served: the queue moves up
    if (engine::GameObject* queue = Queue.get()) {
      if (auto* served = queue->child(size_t(customerCounter))) served->setActive(false);
      for (int32_t k = customerCounter + 1; k < int32_t(queue->childCount()); ++k) {
        const size_t slot = size_t(k - customerCounter - 1);
        if (slot >= queueSlots_.size()) continue;
        engine::TweenPosition::Begin(*queue->child(size_t(k)), 0.6f, queueSlots_[slot].position);
        engine::TweenScale::Begin(*queue->child(size_t(k)), 0.6f, queueSlots_[slot].scale);
      }
    }
    ++customerCounter;
    activityIndex_ = 0;
  }
  showCustomer();
}

engine::Routine MainActivities::ClockRoutine() {
  while (true) {
    co_await engine::wait(1);
    TimerText->text = counterClockText(counttime, int32_t(count));
    count += 1;
    if (count >= 60) {
      count = 0;
      ++counttime;
    }
    const bool windowShown = (LevelFailedWindow.get() != nullptr && LevelFailedWindow->activeSelf()) ||
                             (LevelCompleteWindow.get() != nullptr && LevelCompleteWindow->activeSelf());
    if (windowShown || CheckRateUsCall == 1) {
      engine().log().info("Stop Timer");
      co_return;
    }
  }
}

void MainActivities::GiveSalaryCashToCustomer(engine::GameObject* Money) {
  if (Money == nullptr) return;
  CountSalary += moneyValue(Money->tag);
  engine().destroy(Money);
  SoundManager::effect("scrub");  // a note handed over
  engine().log().info("Count Salary :" + std::to_string(CountSalary));
  if (code_ == int32_t(CounterActivity::Salary) && amount_ > 0 && CountSalary >= amount_) ActivityDone();
}

void MainActivities::PlayFirstTweenOfSlip(engine::GameObject* slip) {
  if (slip == nullptr) return;
  if (auto* t = engine::tweenAt<engine::TweenPosition>(*slip, 0)) {
    t->ResetToBeginning();
    t->PlayForward();
  }
}

void MainActivities::GiveSlipToCustomer(engine::GameObject* slip) {
  if (slip == nullptr) return;
  // One give per slip: the next stamp makes it a control again.
  if (auto* button = slip->getComponent<engine::Button>()) button->setEnabled(false);
  if (auto* t = engine::tweenAt<engine::TweenPosition>(*slip, 1)) {
    t->setEnabled(true);
    t->PlayForward();
  }
  SoundManager::effect("whoosh");
}

void MainActivities::ResetSlip(engine::GameObject* slip) {
  if (slip == nullptr) return;
  for (engine::Tweener* t : std::initializer_list<engine::Tweener*>{
           engine::tweenAt<engine::TweenPosition>(*slip, 0), engine::tweenAt<engine::TweenPosition>(*slip, 1),
           engine::tweenAt<engine::TweenScale>(*slip, 0)}) {
    if (t == nullptr) continue;
    t->ResetToBeginning();
    t->setEnabled(false);
  }
  if (auto* button = slip->getComponent<engine::Button>()) button->setEnabled(false);
  for (size_t k = 0; k < 2; ++k) {
    if (auto* c = slip->child(k)) c->setActive(false);
  }
  slip->setActive(false);
}

void MainActivities::ResetStamp(engine::GameObject* Stamp) {
  if (Stamp == nullptr) return;
  startRoutine(StampRoutine(Stamp));
}

engine::Routine MainActivities::StampRoutine(engine::GameObject* stamp) {
  engine::Ref<engine::GameObject> held{"MainActivities", "ResetStamp"};
  held = stamp;
  co_await engine::wait(2);
  if (held.get() == nullptr || Slip.get() == nullptr) co_return;  // the activity ended meanwhile
  slipPaidImage->setActive(true);
  SoundManager::effect("drop");  // the stamp comes down
  engine::GameObject& slip = *Slip;
  if (auto* button = slip.getComponent<engine::Button>()) button->setEnabled(true);
  engine::GameObject& s = *held;
  if (auto* button = s.getComponent<engine::Button>()) button->setEnabled(false);
  if (auto* t = s.getComponent<engine::TweenPosition>()) t->ResetToBeginning();
  if (auto* a = s.getComponent<engine::FrameAnimation>()) {
    a->ResetToFirstFrame();
    a->setEnabled(false);
  }
  co_await engine::wait(0.5);
  if (engine::GameObject* hand = SlipIndication.get()) hand->setActive(true);
}

void MainActivities::PlayStampSound() {
  startRoutine(StampSoundRoutine());
}

engine::Routine MainActivities::StampSoundRoutine() {
  co_await engine::wait(1);
}

void MainActivities::PauseButtonPressed() {
  if (counterForPauseDialogue == 0) counterForPauseDialogue = 1;
  engine().setTimeScale(0);
  paused_ = true;
  if (engine::GameObject* p = PausePanel.get()) p->setActive(true);
}

void MainActivities::ResumeButtonPressed() {
  if (engine::GameObject* p = PausePanel.get()) p->setActive(false);
  paused_ = false;
  engine().setTimeScale(1);
}

void MainActivities::ShowPanel() {
  RewardedPanel->setActive(true);
  engine().setTimeScale(0);  // the bar and the clock wait for the answer
}

bool MainActivities::IsLoaded() {
  engine().log().info("Check Load");
  return true;
}

void MainActivities::watchVideoMoreTime() {
  if (auto* sm = PersistentSingleton<SoundManager>::Instance.get()) {
    sm->watchVideoCounter = kMoreTimeCode;
  } else {
    missing("no SoundManager for the reward code");
  }
  if (auto* manager = RewardedVideoManger::instance.get()) manager->Show();
}

bool MainActivities::offersMoreTime() const {
  return levelRunning() && RewardedPanel.get() != nullptr && RewardedPanel->activeInHierarchy();
}

void MainActivities::CompleteReward() {
  if (!levelRunning()) return;
  engine().setTimeScale(1);
  setBarFill(kMoreTimeFill);
  engine::GameObject& bar = *TimeBarImage;
  if (auto* effect = bar.child(0)) effect->setActive(true);
  if (auto* pulse = bar.getComponent<engine::TweenScale>()) {
    pulse->ResetToBeginning();
    pulse->PlayForward();
  }
  RewardedPanel->setActive(false);
  isRVShown = true;
  CheckTimebar = code_ >= 0;
  engine().log().info("Counter: more time");
}

void MainActivities::OnNo() {
  RewardedPanel->setActive(false);
  failLevel();
  isRVShown = true;
  engine().setTimeScale(1);
}

void MainActivities::failLevel() {
  CheckTimebar = false;
  ended_ = true;
  code_ = -1;
  for (int32_t i = 0; i < kPanelCount && size_t(i) < Panels.size(); ++i) {
    if (engine::GameObject* p = Panels[size_t(i)].get()) p->setActive(false);
  }
  closePanel();
  RewardedPanel->setActive(false);
  RequestIcons->setActive(false);
  engine().log().info("LEVEL FAILED");
  SetLevelFailedWindow();
}

void MainActivities::SetLevelFailedWindow() {
  FailToEarnedCoins->text = "Earned Coins " + std::to_string(0);
  if (engine::GameObject* level = level_.get()) LevelFailNo->text = "Level " + level->name;
  FailToServedCustomers->text =
      "Served " + std::to_string(customerCounter) + "/" + std::to_string(customerCount());
  UpgradeFail->setActive(false);
  RetryFail->setActive(false);
  RetryFail2->setActive(true);
  LevelFailedWindow->setActive(true);
}

void MainActivities::completeLevel() {
  ended_ = true;
  CheckTimebar = false;
  RequestIcons->setActive(false);
  engine::GameObject& level = *level_;
  const int32_t activities = std::max(CustomersActivityCounter, 1);
  const int32_t stars = counterStars(leftSum_ / float(activities));
  engine::SettingsStore& s = engine().settings();
  s.setInt(keys::Score, s.getInt(keys::Score) + earned_);
  s.setInt(keys::stars(level.name), std::max(s.getInt(keys::stars(level.name)), stars));
  engine::GameObject& all = *Customers;
  for (size_t k = 0; k + 1 < all.childCount(); ++k) {
    if (all.child(k) == &level) s.setInt(keys::Level(all.child(k + 1)->name), 1);
  }
  // The map's next key, once the key before it is there.
  if (s.getInt(keys::levelTwoSurgery) == 1) s.setInt(keys::levelThree, 1);
  s.save();
  engine().log().info("Counter level " + level.name + " complete: " + std::to_string(stars) + " stars, " +
                      std::to_string(earned_) + " coins");
  LevelNo->text = "Level " + level.name;
  ServedCustomers->text = "Served " + std::to_string(customerCounter) + "/" + std::to_string(customerCount());
  EarnedCoins->text = "Earned Coins " + std::to_string(earned_);
  const Obj* starObjects[] = {&StarOne, &StarTwo, &StarThree};
  const Obj* particles[] = {&ParticlesOne, &ParticlesTwo, &ParticleThree};
  for (int32_t i = 0; i < 3; ++i) {
    if (engine::GameObject* star = starObjects[i]->get()) star->setActive(i < stars);
    if (engine::GameObject* p = particles[i]->get()) p->setActive(i < stars);
  }
  UpgradePass->setActive(false);
  NextPass->setActive(true);
  LevelCompleteWindow->setActive(true);
  banked_ = true;
  showCoins();
}

void MainActivities::ReTry() {
  engine::GameObject* level = level_.get();
  if (level == nullptr) return;
  StartLevel(level);
}

void MainActivities::NextLevel() {
  Home();
}

void MainActivities::Home() {
  backToPicker();
  Singleton<MenuManager>::Instance()->PopMenuToState(GameState::LevelSelectionScene);
}

}  // namespace game
