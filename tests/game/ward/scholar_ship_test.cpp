// The scholarship cheque window on the fixture scene: the payee's name typed with real key taps,
// case-sensitive keys, the transfer bar, cashing; and the keyboard's matching rule itself.
#include "game/ward/scholar_ship.h"

#include <gtest/gtest.h>

#include "game/ward/key_match.h"
#include "tests/game/ward/fee_desk_fixture.h"

namespace {

using ward_testing::FeeDesk;

TEST(KeyMatch, OneCharacterCaseAndAllWithinTheText) {
  struct Case {
    std::string key, expected;
    int index;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"T", "Tom", 0, true}, {"t", "Tom", 0, false},  {"o", "Tom", 1, true}, {"O", "Tom", 1, false},
      {"m", "Tom", 2, true}, {"m", "Tom", 3, false},  {"T", "", 0, false},   {"To", "Tom", 0, false},
      {"", "Tom", 0, false}, {"T", "Tom", -1, false}, {"7", "27", 1, true},  {"2", "27", 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::keyMatches(c.key, c.expected, c.index), c.matches)
        << "key \"" << c.key << "\" at " << c.index << " of \"" << c.expected << "\"";
  }
}

TEST(ScholarShip, AmountsAreMultiplesOfFiveFrom400To795) {
  FeeDesk d;
  auto& window = d.component<game::ScholarShip>("Canvas/Scholarship");
  int lo = 10000, hi = 0;
  for (int k = 0; k < 3000; ++k) {
    const int a = window.GenerateSalary();
    ASSERT_EQ(a % 5, 0) << a;
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  EXPECT_EQ(lo, 400);
  EXPECT_EQ(hi, 795);
}

TEST(ScholarShip, TheNameTypedByKeyTapsStartsTheTransferAndCashingClosesTheWindow) {
  FeeDesk d;
  d.play("frames 2\nexpect text Canvas/Scholarship/Cheque/NameOnCheque \"Tom\"\n");
  auto& window = d.component<game::ScholarShip>("Canvas/Scholarship");
  EXPECT_EQ(window.NameC, "Tom") << "the shown customer is the payee";
  const std::string amount = d.component<engine::Text>("Canvas/Scholarship/Cheque/AmountOnCheque").text;
  ASSERT_FALSE(amount.empty());
  EXPECT_EQ(std::stoi(amount) % 5, 0);

  // Wrong keys (a lower-case t for the capital, an x) type nothing.
  const std::string keys = "Canvas/Scholarship/Alphabets/";
  d.play("tap " + keys + "t\ntap " + keys + "T\ntap " + keys + "x\ntap " + keys + "t\ntap " + keys +
         "o\nexpect text Canvas/Scholarship/Cheque/NameForCheque \"To\"\n");
  EXPECT_FALSE(window.InputForChequeIsDone);
  EXPECT_EQ(window.counterForName, 2);

  // The last letter starts the bar: 0.008 a frame, full after 125 frames, then the option window.
  auto& bar = d.component<engine::Image>("Canvas/Scholarship/Transfer/Fill");
  EXPECT_EQ(bar.fillAmount(), 0.0f);
  d.play("tap " + keys + "m\n");
  EXPECT_TRUE(window.InputForChequeIsDone);
  EXPECT_NEAR(bar.fillAmount(), 0.008f, 1e-6);  // the press's own frame fills the first step
  // Keys after the name is complete are ignored.
  d.play("tap " + keys + "m\ntap " + keys +
         "T\nexpect text Canvas/Scholarship/Cheque/NameForCheque \"Tom\"\n");
  d.play("frames 119\nexpect hidden Canvas/Scholarship/OptionWindow\n");
  EXPECT_NEAR(bar.fillAmount(), 0.992f, 1e-4);
  d.play("frames 1\nexpect shown Canvas/Scholarship/OptionWindow\n");
  EXPECT_EQ(bar.fillAmount(), 0.0f);
  EXPECT_FALSE(window.InputForChequeIsDone);

  d.play(
      "tap Canvas/Scholarship/OptionWindow/Cash\nexpect hidden Canvas/Scholarship\n"
      "expect text Canvas/Scholarship/Cheque/NameOnCheque \"\"\n"
      "expect text Canvas/Scholarship/Cheque/NameForCheque \"\"\n"
      "expect text Canvas/Scholarship/Cheque/AmountOnCheque \"\"\n");
  EXPECT_EQ(window.NameC, "");
  EXPECT_EQ(window.counterForName, 0);

  // Opened again (the option window still up), it takes the payee again and starts from the first letter.
  d.at("Canvas/Scholarship/OptionWindow").setActive(false);
  d.at("Customers/Customer0").setActive(false);
  d.at("Customers/Customer3").setActive(true);
  d.at("Canvas/Scholarship").setActive(true);
  d.play("frames 1\nexpect text Canvas/Scholarship/Cheque/NameOnCheque \"Lena\"\n");
  EXPECT_EQ(window.NameC, "Lena");
  EXPECT_EQ(window.counterForName, 0);
  d.play("tap " + keys + "T\nexpect text Canvas/Scholarship/Cheque/NameForCheque \"\"\n");
}

}  // namespace
