#pragma once
// ScholarShip: the scholarship-cheque window. On opening it takes the shown customer's name and
// draws an amount; the player writes the name on the cheque with the letter keys; the transfer
// bar then fills (0.008 a frame) and the option window shows; ChequeCash clears and closes it.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "game/ward/key_refusal.h"

namespace game {

class ScholarShip : public engine::Behaviour {
 public:
  static constexpr float kFillPerFrame = 0.008f;

  engine::Ref<engine::GameObject> Customers{"ScholarShip", "Customers"};
  engine::Ref<engine::GameObject> MainScreen{"ScholarShip", "MainScreen"};                      // not used
  engine::Ref<engine::GameObject> ChequeOfScholoarShip{"ScholarShip", "ChequeOfScholoarShip"};  // not used
  engine::Ref<engine::Text> NameOnCheque{"ScholarShip", "NameOnCheque"};
  engine::Ref<engine::Text> AmountOnCheque{"ScholarShip", "AmountOnCheque"};
  engine::Ref<engine::Text> AccountNo{"ScholarShip", "AccountNo"};
  engine::Ref<engine::Text> NameForCheque{"ScholarShip", "NameForCheque"};
  engine::Ref<engine::Image> LoadingImageForCheque{"ScholarShip", "LoadingImageForCheque"};
  bool InputForChequeIsDone = false;
  engine::Ref<engine::GameObject> Alphabets{"ScholarShip", "Alphabets"};  // not switched here
  engine::Ref<engine::GameObject> Numbers{"ScholarShip", "Numbers"};      // not switched here
  std::string NameC;
  int32_t counterForName = 0;
  bool CheckInput = false;                                                    // not read
  engine::Ref<engine::GameObject> SalaryMoney{"ScholarShip", "SalaryMoney"};  // not read
  engine::Ref<engine::GameObject> OptionWindow{"ScholarShip", "OptionWindow"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;
  void update() override;

  // One key press: the key object itself.
  void InputFromKeyBoard(engine::GameObject* key);
  // Clears the cheque and hides the window.
  void ChequeCash();
  // A freshly drawn amount: a multiple of 5 from 400 to 795.
  [[nodiscard]] int32_t GenerateSalary();
  void SoundPlay() {}  // no effect
  // Wrong letters pressed on the cheque since the scene was loaded.
  [[nodiscard]] int32_t wrongKeys() const { return refusal_.count(); }

 private:
  void typeFromKeyboard(char c);
  KeyRefusal refusal_;
};

}  // namespace game
