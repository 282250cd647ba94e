#include "game/ward/fee_submission.h"

#include <random>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/input/pointer_targets.h"
#include "engine/input/ui_button.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/ward/customer_properties.h"
#include "game/ward/game_handler.h"
#include "game/ward/text_generator.h"

namespace game {

namespace {

// Added to the bar once per update: 1 / 0.008 gives about 125 frames to fill it, so the time
// depends on the frame rate.
constexpr float kTransferStep = 0.008f;
constexpr int kKeySound = 5;

// The key matches character index of expected, case and all. A key after the last character
// (or on an empty expected text) matches nothing.
bool matches(const std::string& key, const std::string& expected, int32_t index) {
  if (index < 0 || size_t(index) >= expected.size()) return false;
  // The key's name has to be a single character, so a space in the expected text needs a key
  // object named with one space.
  return key.size() == 1 && key[0] == expected[size_t(index)];
}

// The field still waits for character index.
bool expects(const std::string& expected, int32_t index) {
  return index >= 0 && size_t(index) < expected.size();
}

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
  t->text = s;
}

}  // namespace

const engine::TypeInfo& FeeSubmission::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<FeeSubmission>("FeeSubmission")
          .field("Customers", &FeeSubmission::Customers)
          .field("Card", &FeeSubmission::Card)
          .field("NameOnCard", &FeeSubmission::NameOnCard)
          .field("AgeOnCard", &FeeSubmission::AgeOnCard)
          .field("DoctorNameOnCard", &FeeSubmission::DoctorNameOnCard)
          .field("Cheque", &FeeSubmission::Cheque)
          .field("NameOnCheque", &FeeSubmission::NameOnCheque)
          .field("AccountNo", &FeeSubmission::AccountNo)
          .field("AmountOnCheque", &FeeSubmission::AmountOnCheque)
          .field("FirstScreen", &FeeSubmission::FirstScreen)
          .field("Name", &FeeSubmission::Name)
          .field("Profession", &FeeSubmission::Profession)
          .field("Age", &FeeSubmission::Age)
          .field("DocName", &FeeSubmission::DocName)
          .field("TransparentText", &FeeSubmission::TransparentText)
          .field("SecondScreen", &FeeSubmission::SecondScreen)
          .field("NameForCheque", &FeeSubmission::NameForCheque)
          .field("TransferLoadingImage", &FeeSubmission::TransferLoadingImage)
          .field("Alphabets", &FeeSubmission::Alphabets)
          .field("Numbers", &FeeSubmission::Numbers)
          .field("CheckFeeCheque", &FeeSubmission::CheckFeeCheque)
          .field("counterForName", &FeeSubmission::counterForName)
          .field("counterForAge", &FeeSubmission::counterForAge)
          .field("counterForRelativeContact", &FeeSubmission::counterForRelativeContact)
          .field("counterForDocName", &FeeSubmission::counterForDocName)
          .field("counterForChequeName", &FeeSubmission::counterForChequeName)
          .field("Switch", &FeeSubmission::Switch)
          .field("NameC", &FeeSubmission::NameC)
          .field("AgeC", &FeeSubmission::AgeC)
          .field("DoctorNameC", &FeeSubmission::DoctorNameC)
          .field("HandIndication", &FeeSubmission::HandIndication)
          .field("ProcessingText", &FeeSubmission::ProcessingText)
          .field("AmountText", &FeeSubmission::AmountText)
          .field("CheckInput", &FeeSubmission::CheckInput)
          .field("Indications", &FeeSubmission::Indications)
          .field("OptionWindow", &FeeSubmission::OptionWindow)
          .field("Slip", &FeeSubmission::Slip)
          .field("useCharacterIndex", &FeeSubmission::useCharacterIndex)
          .field("onChequePaid", &FeeSubmission::onChequePaid)
          .method("InputFromKeyBoard", &FeeSubmission::InputFromKeyBoard)
          .method("afterForm", &FeeSubmission::afterForm)
          .method("GenerateFee", &FeeSubmission::GenerateFee)
          .method("HideFeeSubmissionOrNot", &FeeSubmission::HideFeeSubmissionOrNot)
          .method("ResetAll", &FeeSubmission::ResetAll)
          .build();
  return info;
}

void FeeSubmission::awake() {
  for (auto& placeholder : TransparentText) placeholder->setActive(true);
  _instance = this;
}

void FeeSubmission::onEnable() {
  CheckFeeCheque = false;
  CheckInput = true;
  counterForName = counterForAge = counterForDocName = counterForChequeName = 0;
  Switch = 0;
  formDone_ = false;
  engine::GameObject& customers = *Customers;
  const int i = engine().settings().getInt(keys::CharacterIndex);
  if (useCharacterIndex && i >= 0 && i <= 3) {
    if (auto* c = customers.child(size_t(i))) c->setActive(true);
  }
  showMarker(Switch, true);
  engine().log().info("customer data loaded");
  for (size_t k = 0; k <= 4; ++k) {
    engine::GameObject* c = customers.child(k);
    if (c == nullptr || !c->activeSelf()) continue;
    auto* props = c->getComponent<CustomerProperties>();
    if (props == nullptr) {
      engine().log().error("FeeSubmission.Customers: " + c->path() + " has no CustomerProperties");
      continue;
    }
    setText(NameOnCard, props->Name);
    setText(AgeOnCard, props->Age);
    setText(DoctorNameOnCard, props->DoctorName);
    NameC = props->Name;
    AgeC = props->Age;
    DoctorNameC = props->DoctorName;
  }
}

void FeeSubmission::start() {
  gh = GameHandler::_instance;
  sm = PersistentSingleton<SoundManager>::Instance;
}

void FeeSubmission::showMarker(int index, bool shown) {
  if (auto* marker = Indications->child(size_t(index))) marker->setActive(shown);
}

void FeeSubmission::hidePlaceholder(int index) {
  // A negative index turns into a huge size_t and fails this test too, so it is ignored like one
  // past the end.
  if (size_t(index) < TransparentText.size()) TransparentText[size_t(index)]->setActive(false);
}

void FeeSubmission::InputFromKeyBoard(engine::GameObject* Key) {
  if (Key == nullptr || !CheckInput) return;
  // While the auto-fill types the form, the keys do nothing.
  if (const TextGenerator* autoFill = TextGenerator::_instance.get();
      autoFill != nullptr && autoFill->isTyping())
    return;
  const std::string key = Key->name;
  bool typed = false, expected = false;
  if (FirstScreen->activeSelf()) expected = true, typed = typeOnForm(key) || typed;
  if (SecondScreen->activeSelf()) expected = true, typed = typeOnCheque(key) || typed;
  if (expected && !typed) refusal_.refuse(engine(), sm.get(), *Key);
}

void FeeSubmission::typeFromKeyboard(char c) {
  if (!CheckInput) return;
  if (const TextGenerator* autoFill = TextGenerator::_instance.get();
      autoFill != nullptr && autoFill->isTyping())
    return;
  for (engine::GameObject* keys : {Alphabets.get(), Numbers.get()}) {
    switch (pressShownKey(engine(), keys, c)) {
      case KeyboardPress::Pressed:
        return;
      case KeyboardPress::NoSuchKey:
        refusal_.refuse(engine(), sm.get(), std::string(1, c));
        return;
      case KeyboardPress::Unreachable:
        break;
    }
  }
}

void FeeSubmission::setKeysLive(bool live) {
  keysLive_ = live;
  for (engine::GameObject* keys : {Alphabets.get(), Numbers.get()}) {
    if (keys == nullptr) continue;
    for (auto* b : keys->getComponentsInChildren<engine::Button>(true)) b->interactable = live;
  }
}

bool FeeSubmission::typeOnForm(const std::string& key) {
  engine().log().info("Key " + key);
  switch (Switch) {
    case 0:
      hidePlaceholder(0);
      if (!matches(key, NameC, counterForName)) return !expects(NameC, counterForName);
      if (auto* sound = sm.get()) {
        sound->playSingleAudio(kKeySound);
      } else {
        engine().log().error("MissingReference: FeeSubmission.sm (scene " + engine().activeScene().name +
                             ")");
      }
      Name->text += key;
      ++counterForName;
      if (size_t(counterForName) == NameC.size()) {
        Alphabets->setActive(false);
        Numbers->setActive(true);
        showMarker(0, false);
        Switch = 1;
        showMarker(1, true);
      }
      return true;
    case 1:
      hidePlaceholder(1);
      if (!matches(key, AgeC, counterForAge)) return !expects(AgeC, counterForAge);
      Age->text += key;
      ++counterForAge;
      if (size_t(counterForAge) == AgeC.size()) {
        Numbers->setActive(false);
        Alphabets->setActive(true);
        showMarker(1, false);
        Switch = 2;
        showMarker(2, true);
      }
      return true;
    case 2:
      hidePlaceholder(2);
      if (!matches(key, DoctorNameC, counterForDocName)) return !expects(DoctorNameC, counterForDocName);
      DocName->text += key;
      ++counterForDocName;
      if (size_t(counterForDocName) == DoctorNameC.size()) {
        engine().log().info("Form Complete");
        afterForm();
      }
      return true;
    default:
      return true;
  }
}

bool FeeSubmission::typeOnCheque(const std::string& key) {
  if (!matches(key, NameC, counterForChequeName)) return !expects(NameC, counterForChequeName);
  NameForCheque->text += key;
  ++counterForChequeName;
  if (size_t(counterForChequeName) == NameC.size()) CheckFeeCheque = true;
  return true;
}

void FeeSubmission::afterForm() {
  // Once per form: a second call would restart the doctor's walk.
  if (formDone_) return;
  formDone_ = true;
  GameHandler& ward = *GameHandler::_instance;
  ward.form->setActive(false);
  ward.customerInfo->setActive(false);
  ward.tokenMachine->setActive(true);
  ward.nurseHand->setActive(true);
  engine::GameObject& doctor = *ward.doctor;
  if (auto* walk = doctor.getComponent<engine::TweenPosition>()) {
    walk->ResetToBeginning();
    walk->PlayForward();
  } else {
    engine().log().error("GameHandler.doctor has no TweenPosition");
  }
}

void FeeSubmission::GenerateFee() {
  // Both ends are included and draws are repeated until one divides by 5: 437 is thrown away, 435
  // is kept. The fee thus lies between 200 and 695, with its 100 possible values equally likely.
  std::uniform_int_distribution<int32_t> draw(200, 699);
  int32_t fee = draw(engine().random());
  while (fee % 5 != 0) fee = draw(engine().random());
  lastFee_ = fee;
  startRoutine(Processing(fee));
}

// Takes 5 s in all: the dots come after 1, 2 and 3 s, the amount replaces them after 4 s on screen
// and cheque, and the options open after 5 s.
engine::Routine FeeSubmission::Processing(int32_t amount) {
  ProcessingText->text = "Processing";
  co_await engine::wait(1);
  for (int i = 0; i < 3; ++i) {
    ProcessingText->text += ".";
    co_await engine::wait(1);
  }
  ProcessingText->text.clear();
  AmountText->text = std::to_string(amount);
  AmountOnCheque->text = std::to_string(amount);
  co_await engine::wait(1);
  OptionWindow->setActive(true);
}

void FeeSubmission::HideFeeSubmissionOrNot(engine::GameObject* Option) {
  // Anything but an object named exactly "Cheque", null included, closes the desk.
  if (Option != nullptr && Option->name == "Cheque") {
    Cheque->setActive(true);
    Card->setActive(false);
    FirstScreen->setActive(false);
    SecondScreen->setActive(true);
    CheckInput = true;
    Alphabets->setActive(true);
    Numbers->setActive(false);
    return;
  }
  ResetAll();
  gameObject().setActive(false);
}

void FeeSubmission::update() {
  // Before the desk takes input, while the auto-fill types and once the cheque's name is
  // written, the keys take nothing: they show as off (and a tap on them raises nothing).
  const TextGenerator* autoFill = TextGenerator::_instance.get();
  const bool chequeWritten =
      SecondScreen.get() != nullptr && SecondScreen->activeSelf() && !expects(NameC, counterForChequeName);
  const bool live = CheckInput && (autoFill == nullptr || !autoFill->isTyping()) && !chequeWritten;
  if (live != keysLive_) setKeysLive(live);
  for (char c : engine().input().keys) typeFromKeyboard(c);
  refusal_.update(engine());
  if (!CheckFeeCheque) return;
  auto* bar = TransferLoadingImage->getComponent<engine::Image>();
  if (bar == nullptr) {
    engine().log().error("FeeSubmission.TransferLoadingImage has no Image");
    CheckFeeCheque = false;
    return;
  }
  bar->setFillAmount(bar->fillAmount() + kTransferStep);
  if (bar->fillAmount() >= 1.0f) {
    CheckFeeCheque = false;
    ResetAll();
    gameObject().setActive(false);
    onChequePaid.invoke(engine());
  }
}

// Restores the first screen and empties the texts and the bar. Switch and counterForChequeName are
// left to onEnable, so the desk has to be enabled anew before the next customer can be served.
void FeeSubmission::ResetAll() {
  for (auto* t : {&NameOnCard, &AgeOnCard, &DoctorNameOnCard, &NameOnCheque, &AccountNo, &NameForCheque,
                  &Name, &Age, &DocName, &AmountText}) {
    (*t)->text.clear();
  }
  NameC.clear();
  AgeC.clear();
  DoctorNameC.clear();
  counterForName = counterForAge = counterForDocName = 0;
  SecondScreen->setActive(false);
  FirstScreen->setActive(true);
  Alphabets->setActive(true);
  Numbers->setActive(false);
  if (auto* bar = TransferLoadingImage->getComponent<engine::Image>()) bar->setFillAmount(0);
  Cheque->setActive(false);
}

}  // namespace game
