#pragma once
// The fee desk window: the admission form typed on the on-screen keyboard (its completion sends
// the ward on), the fee with its processing animation, the payment choice and the cheque with
// its transfer bar. Keys are objects named after the one character they type.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/draw/ui_text.h"
#include "game/ward/key_refusal.h"

namespace game {

class GameHandler;
class SoundManager;

class FeeSubmission : public engine::Behaviour {
 public:
  using Obj = engine::Ref<engine::GameObject>;
  using TextRef = engine::Ref<engine::Text>;

  Obj Customers;
  Obj Card;
  TextRef NameOnCard;
  TextRef AgeOnCard;
  TextRef DoctorNameOnCard;
  Obj Cheque;
  TextRef NameOnCheque;
  TextRef AccountNo;
  TextRef AmountOnCheque;
  Obj FirstScreen;
  TextRef Name;
  TextRef Profession;
  TextRef Age;
  TextRef DocName;
  std::vector<Obj> TransparentText;
  Obj SecondScreen;
  TextRef NameForCheque;
  Obj TransferLoadingImage;
  Obj Alphabets;
  Obj Numbers;
  bool CheckFeeCheque = false;
  int32_t counterForName = 0;
  int32_t counterForAge = 0;
  int32_t counterForRelativeContact = 0;
  int32_t counterForDocName = 0;
  int32_t counterForChequeName = 0;
  int32_t Switch = 0;
  std::string NameC;
  std::string AgeC;
  std::string DoctorNameC;
  Obj HandIndication;
  TextRef ProcessingText;
  TextRef AmountText;
  static inline engine::Ref<FeeSubmission> _instance{"FeeSubmission", "_instance"};
  engine::Ref<GameHandler> gh{"FeeSubmission", "gh"};
  bool CheckInput = false;
  Obj Indications;
  Obj OptionWindow;
  Obj Slip;
  engine::Ref<SoundManager> sm{"FeeSubmission", "sm"};
  // The ward's desk shows the patient of "CharacterIndex"; a desk whose owner picks the
  // customer (the counter-service screen) turns this off.
  bool useCharacterIndex = true;
  // Raised when the cheque transfer is through and the desk has closed.
  engine::EventList onChequePaid;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;

  // One key press; every key of both key sets calls it with itself.
  void InputFromKeyBoard(engine::GameObject* Key);
  // Closes the form and brings in the doctor.
  void afterForm();
  // Draws a fee (200 to 695, a multiple of 5) and runs the processing animation.
  void GenerateFee();
  // The payment choice: "Cheque" opens the cheque screen, anything else closes the desk.
  void HideFeeSubmissionOrNot(engine::GameObject* Option);
  // Empties every field and counter and returns to the form screen with the letter keys.
  void ResetAll();

  [[nodiscard]] int32_t lastFee() const { return lastFee_; }
  // Wrong keys pressed on the form and the cheque since the desk was loaded.
  [[nodiscard]] int32_t wrongKeys() const { return refusal_.count(); }

 private:
  // False when the key is not the next character of a field that still expects one.
  bool typeOnForm(const std::string& key);
  bool typeOnCheque(const std::string& key);
  // A keyboard's letter or digit key presses the on-screen key of that name, when a tap could
  // reach it; with the keys on screen but none of that name, it is a wrong key.
  void typeFromKeyboard(char c);
  void showMarker(int index, bool shown);
  void hidePlaceholder(int index);
  engine::Routine Processing(int32_t amount);
  int32_t lastFee_ = 0;
  KeyRefusal refusal_;
  bool keysLive_ = true;  // the keys show as off while they take nothing
  void setKeysLive(bool live);
  bool formDone_ = false;
};

}  // namespace game
