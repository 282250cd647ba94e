#include "game/ward/scholar_ship.h"

#include <random>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/sound_manager.h"
#include "game/ward/customer_properties.h"
#include "game/ward/key_match.h"

namespace game {

namespace {
constexpr int kCustomerSlots = 5;
constexpr const char* kKeySound = "keypress";
}  // namespace

const engine::TypeInfo& ScholarShip::reflect() {
  using S = ScholarShip;
  static const engine::TypeInfo info = engine::TypeBuilder<S>("ScholarShip")
                                           .field("Customers", &S::Customers)
                                           .field("MainScreen", &S::MainScreen)
                                           .field("ChequeOfScholoarShip", &S::ChequeOfScholoarShip)
                                           .field("NameOnCheque", &S::NameOnCheque)
                                           .field("AmountOnCheque", &S::AmountOnCheque)
                                           .field("AccountNo", &S::AccountNo)
                                           .field("NameForCheque", &S::NameForCheque)
                                           .field("LoadingImageForCheque", &S::LoadingImageForCheque)
                                           .field("InputForChequeIsDone", &S::InputForChequeIsDone)
                                           .field("Alphabets", &S::Alphabets)
                                           .field("Numbers", &S::Numbers)
                                           .field("NameC", &S::NameC)
                                           .field("counterForName", &S::counterForName)
                                           .field("CheckInput", &S::CheckInput)
                                           .field("SalaryMoney", &S::SalaryMoney)
                                           .field("OptionWindow", &S::OptionWindow)
                                           .method("InputFromKeyBoard", &S::InputFromKeyBoard)
                                           .method("ChequeCash", &S::ChequeCash)
                                           .method("SoundPlay", &S::SoundPlay)
                                           .build();
  return info;
}

// The loop does not stop at the first active customer: if several are active, the last one with
// CustomerProperties supplies the name and amount. Empty slots and inactive customers are passed
// over.
void ScholarShip::onEnable() {
  counterForName = 0;
  CheckInput = true;
  engine::GameObject& customers = *Customers;
  for (int i = 0; i < kCustomerSlots; ++i) {
    engine::GameObject* child = customers.child(static_cast<size_t>(i));
    if (child == nullptr || !child->activeSelf()) continue;
    const auto* customer = child->getComponent<CustomerProperties>();
    if (customer == nullptr) {
      engine().log().error("ScholarShip: customer " + child->path() + " has no CustomerProperties");
      continue;
    }
    NameC = customer->Name;
    NameOnCheque->text = customer->Name;
    AmountOnCheque->text = std::to_string(GenerateSalary());
  }
}

void ScholarShip::InputFromKeyBoard(engine::GameObject* key) {
  if (key == nullptr) return;
  if (!keyMatches(key->name, NameC, counterForName)) {
    // Only while the name still waits for a letter: a key after the last one is no mistake.
    if (static_cast<size_t>(counterForName) < NameC.size())
      refusal_.refuse(engine(), SoundManager::Instance.get(), *key);
    return;
  }
  NameForCheque->text += key->name;
  counterForName += 1;
  if (auto* sound = SoundManager::Instance.get()) sound->playEffect(kKeySound);
  if (static_cast<size_t>(counterForName) == NameC.size()) InputForChequeIsDone = true;
}

// A keyboard's key presses the shown on-screen key of its name, as a tap on it would; nothing
// when a panel covers the keys, and a "no" when no key has that name.
void ScholarShip::typeFromKeyboard(char c) {
  if (!CheckInput) return;
  if (pressShownKey(engine(), Alphabets.get(), c) == KeyboardPress::NoSuchKey)
    refusal_.refuse(engine(), SoundManager::Instance.get(), std::string(1, c));
}

void ScholarShip::update() {
  for (char c : engine().input().keys) typeFromKeyboard(c);
  refusal_.update(engine());
  if (!InputForChequeIsDone) return;
  engine::Image& bar = *LoadingImageForCheque;
  bar.setFillAmount(bar.fillAmount() + kFillPerFrame);
  if (bar.fillAmount() >= 1.0f) {
    bar.setFillAmount(0);
    InputForChequeIsDone = false;
    OptionWindow->setActive(true);
  }
}

// NameForCheque has to be emptied here, because onEnable resets the counter but not the typed
// text.
void ScholarShip::ChequeCash() {
  NameC.clear();
  NameOnCheque->text.clear();
  AccountNo->text.clear();
  AmountOnCheque->text.clear();
  NameForCheque->text.clear();
  counterForName = 0;
  gameObject().setActive(false);
}

// Draws are repeated until one divides by 5, which keeps the 80 possible amounts equally likely. A
// draw of 403 is thrown away, 405 is kept, and the upper limit 799 makes 795 the highest result.
int32_t ScholarShip::GenerateSalary() {
  std::uniform_int_distribution<int32_t> draw(400, 799);
  int32_t amount = draw(engine().random());
  while (amount % 5 != 0) amount = draw(engine().random());
  return amount;
}

}  // namespace game
