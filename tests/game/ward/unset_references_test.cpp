// The money pieces on scenes that leave their references unset: each mistake is one clear error
// naming the class and the field, and the game goes on.
#include <gtest/gtest.h>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/systems.h"
#include "game/ward/card_detact.h"
#include "game/ward/scholar_ship.h"
#include "game/ward/set_money.h"
#include "tests/support/recorder.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct Bare {
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  std::unique_ptr<engine::MotionSystems> systems = engine::installMotionSystems(e);
  Bare() { e.log().setEcho(false); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step({}, kFrame);
  }
};

TEST(FeeDeskMoney, UnsetReferencesAreNamedErrorsNotCrashes) {
  Bare b;
  game::SetMoney* pay = nullptr;
  engine::GameObject* oneTemplate = nullptr;
  b.scenes.add(0, "Desk", [&](engine::Engine& en) {
    // A reader with nothing set, touched by the card.
    auto* reader = en.createObject("Reader");
    reader->addComponent<engine::Collider2D>();
    reader->addComponent<game::CardDetact>();
    en.createObject("Card")->addComponent<engine::Collider2D>();
    // A scholarship window with nothing set.
    en.createObject("Scholarship")->addComponent<game::ScholarShip>();
    // A pay-out with only the 1 coin and the hand.
    auto* payOut = en.createObject("PayOut");
    pay = payOut->addComponent<game::SetMoney>();
    oneTemplate = en.createObject("One", payOut);
    oneTemplate->setActive(false);
    auto* hand = en.createObject("Hand", payOut);
    hand->setActive(false);
    pay->one = oneTemplate;
    pay->MoneyHand = hand;
  });
  ASSERT_TRUE(b.e.loadSceneNow("Desk"));
  b.frames(3);
  EXPECT_TRUE(b.e.log().contains("MissingReference: CardDetact.CardForMachine (scene Desk)"));
  EXPECT_TRUE(b.e.log().contains("MissingReference: ScholarShip.Customers (scene Desk)"));

  pay->GenerateSalary(3);  // a 2 coin (no template) and a 1 coin
  b.frames(70);
  EXPECT_TRUE(b.e.log().contains("MissingReference: SetMoney.two (scene Desk)"));
  int ones = 0;
  for (const auto& c : b.e.findByPath("PayOut")->children()) ones += c->name == "One" && c->activeSelf();
  EXPECT_EQ(ones, 1) << "the rest is still paid out";
  EXPECT_TRUE(b.e.findByPath("PayOut/Hand")->activeSelf());
  b.frames(5);  // and the frames go on
}

}  // namespace
