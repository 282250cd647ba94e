#pragma once
// SetMoney: pays an amount out as notes and coins, laid on the templates' places, one second
// after it is asked, then shows the guide hand.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

// How an amount is laid out: fifties first, then twenties, tens, fives and twos, each step only
// while something is left; what the twos leave is one 1 coin. The log lines name the steps taken.
struct PayOut {
  int32_t fifties = 0, twenties = 0, tens = 0, fives = 0, twos = 0, ones = 0;
  std::vector<std::string> logLines;
};
// A negative amount pays out nothing (as 0).
[[nodiscard]] PayOut payOut(int32_t amount);

class SetMoney : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> fifty{"SetMoney", "fifty"};
  engine::Ref<engine::GameObject> twnty{"SetMoney", "twnty"};
  engine::Ref<engine::GameObject> ten{"SetMoney", "ten"};
  engine::Ref<engine::GameObject> five{"SetMoney", "five"};
  engine::Ref<engine::GameObject> two{"SetMoney", "two"};
  engine::Ref<engine::GameObject> one{"SetMoney", "one"};
  int32_t TotalAmount = 0;
  engine::Ref<engine::GameObject> MoneyHand{"SetMoney", "MoneyHand"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // Pays out TotalAmount.
  void GenerateMoney();
  // Pays out salary.
  void GenerateSalary(int salary);

 private:
  engine::Routine MoneyGen(int32_t amount);
  // n copies of the template, each on the template's parent, place and scale, shown.
  void layOut(const engine::Ref<engine::GameObject>& note, int32_t n);
};

}  // namespace game
