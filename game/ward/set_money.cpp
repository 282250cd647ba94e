/*
 * Splits an amount of money into notes and coins and lays out copies of the scene's templates for
 * them. GenerateMoney and GenerateSalary start the same routine, which waits a second, lets payOut
 * do the split, logs and lays out step by step, and shows MoneyHand last. payOut touches no scene
 * object, so the arithmetic can be checked without a scene.
 */
#include "game/ward/set_money.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"

namespace game {

// Greedy split, with a holding what is still to be paid. For 88 the steps take 50, 20, 10, 5 and 2
// and leave 1, so ones becomes 1. For 40 the log gets "Fifties : 0" and "Twenties : 2"; a is then
// 0, and the smaller steps neither run nor log.
PayOut payOut(int32_t amount) {
  PayOut p;
  int32_t a = amount < 0 ? 0 : amount;
  auto step = [&](int32_t value, int32_t& n, const char* label) {
    n = a / value;
    p.logLines.push_back(label + std::to_string(n));
    a -= value * n;
  };
  step(50, p.fifties, "Fifties : ");
  if (a > 0) {
    step(20, p.twenties, "Twenties : ");
    if (a > 0) {
      step(10, p.tens, "Ten : ");
      if (a > 0) {
        step(5, p.fives, "fives : ");
        if (a > 0) {
          step(2, p.twos, "twos : ");
          // After the twos a is 0 or 1, so a single coin settles the rest.
          if (a > 0) p.ones = 1;
        }
      }
    }
  }
  return p;
}

const engine::TypeInfo& SetMoney::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<SetMoney>("SetMoney")
                                           .field("fifty", &SetMoney::fifty)
                                           .field("twnty", &SetMoney::twnty)
                                           .field("ten", &SetMoney::ten)
                                           .field("five", &SetMoney::five)
                                           .field("two", &SetMoney::two)
                                           .field("one", &SetMoney::one)
                                           .field("TotalAmount", &SetMoney::TotalAmount)
                                           .field("MoneyHand", &SetMoney::MoneyHand)
                                           .method("GenerateMoney", &SetMoney::GenerateMoney)
                                           .method("GenerateSalary", &SetMoney::GenerateSalary)
                                           .build();
  return info;
}

void SetMoney::GenerateMoney() {
  startRoutine(MoneyGen(TotalAmount));
}

void SetMoney::GenerateSalary(int salary) {
  startRoutine(MoneyGen(salary));
}

// The routine keeps its own copy of amount, so changing TotalAmount during the wait does not alter
// a payment already asked for.
engine::Routine SetMoney::MoneyGen(int32_t amount) {
  co_await engine::wait(1);
  if (amount < 0)
    engine().log().warning("SetMoney: a negative amount (" + std::to_string(amount) + ") pays out nothing");
  const PayOut p = payOut(amount);
  // Each log line comes just before its notes are laid out, as the steps run.
  const std::array<std::pair<const engine::Ref<engine::GameObject>*, int32_t>, 5> steps{
      {{&fifty, p.fifties}, {&twnty, p.twenties}, {&ten, p.tens}, {&five, p.fives}, {&two, p.twos}}};
  // payOut adds its lines in the order of steps and at most five of them, so s is a valid index
  // into both.
  for (size_t s = 0; s < p.logLines.size(); ++s) {
    engine().log().info(p.logLines[s]);
    layOut(*steps[s].first, steps[s].second);
  }
  layOut(one, p.ones);
  MoneyHand->setActive(true);
}

void SetMoney::layOut(const engine::Ref<engine::GameObject>& note, int32_t n) {
  // Tested before the template, so a missing template is reported only when a note of that kind is
  // due.
  if (n <= 0) return;
  if (note.isNone()) {  // a scene without this template still pays out the rest
    engine().log().error(std::string("MissingReference: ") + note.owner() + "." + note.field() + " (scene " +
                         engine().activeScene().name + ")");
    return;
  }
  engine::GameObject& original = *note;
  for (int32_t k = 0; k < n; ++k) {
    engine::GameObject* copy = engine().instantiate(original, original.parent());
    copy->localScale = original.localScale;
    copy->localPosition = original.localPosition;
    copy->setActive(true);
  }
}

}  // namespace game
