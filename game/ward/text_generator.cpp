#include "game/ward/text_generator.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/rewards/reward_codes.h"
#include "game/ward/fee_submission.h"

namespace engine {

namespace {

using Lists = std::vector<std::string> game::mystring::*;
// Pairs each JSON key with its member. validate, apply and toText loop over this table, so a new
// list needs an entry here before any of them handles it.
constexpr std::pair<const char*, Lists> kLists[] = {{"Name", &game::mystring::Name},
                                                    {"Proffession", &game::mystring::Proffession},
                                                    {"Age", &game::mystring::Age},
                                                    {"DoctorName", &game::mystring::DoctorName}};

}  // namespace

// Returns nullopt when the value is acceptable, otherwise a message. An error inside a list gets
// its key in front, so the reader sees which list is at fault. Missing keys are not an error.
std::optional<std::string> FieldCodec<game::mystring>::validate(const nlohmann::json& j,
                                                                const FieldContext& ctx) {
  if (!j.is_object()) return std::string("expected {\"Name\": [...], \"Age\": [...], \"DoctorName\": [...]}");
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const auto& [name, member] : kLists) known = known || key == name;
    if (!known) return "unknown key \"" + key + "\" (Name, Proffession, Age, DoctorName)";
    if (auto err = FieldCodec<std::vector<std::string>>::validate(value, ctx)) return key + ": " + *err;
  }
  return std::nullopt;
}

void FieldCodec<game::mystring>::apply(game::mystring& v, const nlohmann::json& j, FieldContext& ctx) {
  // Cleared first, so a key left out of the JSON gives an empty list and not the previous content.
  v = {};
  for (const auto& [name, member] : kLists) {
    if (j.contains(name)) FieldCodec<std::vector<std::string>>::apply(v.*member, j[name], ctx);
  }
}

std::string FieldCodec<game::mystring>::toText(const game::mystring& v) {
  std::string out;
  for (const auto& [name, member] : kLists) {
    out += (out.empty() ? "" : " ") + std::string(name) + "=" +
           FieldCodec<std::vector<std::string>>::toText(v.*member);
  }
  return out;
}

}  // namespace engine

namespace game {

namespace {

constexpr double kLetterSeconds = 0.2;
constexpr double kBeforeAfterForm = 1;

// The empty text is static because callers keep the address of the result; a temporary would be
// gone by the time it is read.
const std::string& first(const std::vector<std::string>& list) {
  static const std::string none;
  return list.empty() ? none : list.front();
}

}  // namespace

const engine::TypeInfo& TextGenerator::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<TextGenerator>("TextGenerator")
          .field("customers", &TextGenerator::customers)
          .field("watchVideoAutoFillPanel", &TextGenerator::watchVideoAutoFillPanel)
          .field("noRewardPanel", &TextGenerator::noRewardPanel)
          .field("watchVideoAutoFillButton", &TextGenerator::watchVideoAutoFillButton)
          .method("booster", &TextGenerator::booster)
          .method("watchVideoAutoFill", &TextGenerator::watchVideoAutoFill)
          .method("generateText", &TextGenerator::generateText)
          .build();
  return info;
}

void TextGenerator::awake() {
  _instance = this;
}

void TextGenerator::booster() {
  auto* ads = AdsManagerWrapper::Instance.get();
  if (ads != nullptr && ads->IsRewardedVideoAvailable()) {
    watchVideoAutoFillButton->setActive(true);
    watchVideoAutoFillPanel->setActive(true);
  } else {
    watchVideoAutoFillButton->setActive(false);
    noRewardPanel->setActive(true);
  }
}

void TextGenerator::watchVideoAutoFill() {
  askForVideo(reward::ReceptionAutoFill);
}

void TextGenerator::generateText() {
  const int i = engine().settings().getInt(keys::CharacterIndex);
  // An index outside 0 to 3, or beyond the records filled in, types nothing and leaves the form as
  // it is.
  if (i < 0 || i > 3 || size_t(i) >= customers.size()) return;
  startRoutine(displayAutoText(customers[size_t(i)]));
}

// customer is taken by value on purpose: the pointers in fields point into this copy, which lives
// as long as the routine and so outlasts the waits. With "SAM", "34" and "WEST" there are 9
// characters, so typing takes 1.8 s and the form completes at about 2.8 s.
engine::Routine TextGenerator::displayAutoText(mystring customer) {
  FeeSubmission& desk = *FeeSubmission::_instance;
  typing_ = true;
  desk.Name->text.clear();
  desk.Age->text.clear();
  desk.DocName->text.clear();
  const std::pair<const std::string*, FeeSubmission::TextRef> fields[] = {
      {&first(customer.Name), desk.Name},
      {&first(customer.Age), desk.Age},
      {&first(customer.DoctorName), desk.DocName}};
  for (const auto& [text, into] : fields) {
    for (char c : *text) {
      // The wait comes before the letter, so the form stays blank for the first 0.2 s. An empty
      // text costs no time.
      co_await engine::wait(kLetterSeconds);
      into->text += c;
    }
  }
  co_await engine::wait(kBeforeAfterForm);
  // Cleared before afterForm, so code run from there already sees isTyping() as false.
  typing_ = false;
  FeeSubmission::_instance->afterForm();
}

}  // namespace game
