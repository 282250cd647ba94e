#pragma once
// The reception booster: after a rewarded video it types the patient's name, age and doctor's
// name into the admission form, 0.2 s a character, and completes the form 1 s later.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

// One patient's texts, filled in the scene; entry 0 of Name, Age and DoctorName is typed.
struct mystring {
  std::vector<std::string> Name;
  std::vector<std::string> Proffession;
  std::vector<std::string> Age;
  std::vector<std::string> DoctorName;
};

class TextGenerator : public engine::Behaviour {
 public:
  std::vector<mystring> customers;
  engine::Ref<engine::GameObject> watchVideoAutoFillPanel;
  engine::Ref<engine::GameObject> noRewardPanel;
  engine::Ref<engine::GameObject> watchVideoAutoFillButton;

  static inline engine::Ref<TextGenerator> _instance{"TextGenerator", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;

  // The booster button: the offer when a video is ready, the no-video panel otherwise.
  void booster();
  // The offer's watch control: asks for a video with reward::ReceptionAutoFill.
  void watchVideoAutoFill();
  // The granted auto-fill: types the chosen patient's record.
  void generateText();
  // The auto-fill is typing the form now.
  [[nodiscard]] bool isTyping() const { return typing_; }

 private:
  engine::Routine displayAutoText(mystring customer);
  bool typing_ = false;
};

}  // namespace game

namespace engine {

// Scene syntax: {"Name": ["SAM"], "Proffession": [], "Age": ["34"], "DoctorName": ["WEST"]};
// every key may be left out.
template <>
struct FieldCodec<game::mystring> {
  static constexpr const char* name = "mystring";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext& ctx);
  static void apply(game::mystring& v, const nlohmann::json& j, FieldContext& ctx);
  static std::string toText(const game::mystring& v);
};

}  // namespace engine
