// The admission form's keys, the fee and its processing, the payment choice, the cheque and the
// desk reset, on the small code-built ward.
#include "game/ward/fee_submission.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/input/ui_button.h"
#include "tests/game/ward/ward_fixture.h"

namespace {

using ward_test::Ward;

// Works the desk through key presses and payment choices, and reads the outcome from texts, shown
// objects, sound counts and the log. Switch tells which field takes the keys: 0 the name, 1 the
// age, 2 the doctor's name. A key counts only if it equals the next expected character, which the
// field's counter points at. Fee processing is timed in seconds, the cheque's bar in frames.
// Closing the desk clears the form and the expected name, and activating it copies the patient in
// again.
TEST(FeeSubmission, OpeningCopiesTheChosenPatientOntoTheCard) {
  for (int i : {0, 1, 2}) {
    Ward w;
    // Must be set before load(), because the desk copies the patient while the scene opens.
    w.characterIndex = i;
    ASSERT_TRUE(w.load());
    const auto& p = ward_test::patients()[size_t(i)];
    EXPECT_EQ(w.text("Ward/reception/Desk/PatientCard/Name"), p.name);
    EXPECT_EQ(w.text("Ward/reception/Desk/PatientCard/Age"), p.age);
    EXPECT_EQ(w.text("Ward/reception/Desk/PatientCard/Doctor"), p.doctor);
    EXPECT_EQ(w.desk().NameC, p.name);
    EXPECT_TRUE(w.shown("Ward/reception/Desk/FirstScreen/Indications/Marker0"));
    EXPECT_TRUE(w.e.log().contains("customer data loaded"));
  }
  Ward none;
  // There is no record at index 7, so the card has to stay blank.
  none.characterIndex = 7;
  ASSERT_TRUE(none.load());
  EXPECT_EQ(none.desk().NameC, "");
  EXPECT_EQ(none.text("Ward/reception/Desk/PatientCard/Name"), "");
}

TEST(FeeSubmission, RightKeysTypeWrongKeysOnlyHideThePlaceholder) {
  Ward w;
  ASSERT_TRUE(w.load());
  w.frames(1);
  const std::string name = "Ward/reception/Desk/FirstScreen/Name";
  w.press("t");  // lower case never matches an upper-case T
  EXPECT_EQ(w.text(name), "");
  EXPECT_FALSE(w.shown("Ward/reception/Desk/FirstScreen/Placeholder0"));
  // T fits, x fails against the expected o and loses no ground, then o and m finish the name: four
  // presses, three letters, three sounds.
  for (const char* k : {"T", "x", "o", "m"}) w.press(k);
  EXPECT_EQ(w.text(name), "Tom");
  EXPECT_EQ(w.plays("fx5"), 3u) << "one key sound per typed letter";
  EXPECT_EQ(w.desk().Switch, 1);
  EXPECT_FALSE(w.shown("Ward/reception/Desk/Keys/Alphabets"));
  EXPECT_TRUE(w.shown("Ward/reception/Desk/Keys/Numbers"));
  EXPECT_FALSE(w.shown("Ward/reception/Desk/FirstScreen/Indications/Marker0"));
  EXPECT_TRUE(w.shown("Ward/reception/Desk/FirstScreen/Indications/Marker1"));
  EXPECT_TRUE(w.e.log().contains("Key x"));

  // The first 4 fails because 3 is expected; the same key fits once 3 has been typed.
  for (const char* k : {"4", "3", "4"}) w.press(k);
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/Age"), "34");
  EXPECT_EQ(w.desk().Switch, 2);
  EXPECT_TRUE(w.shown("Ward/reception/Desk/Keys/Alphabets"));
  EXPECT_TRUE(w.shown("Ward/reception/Desk/FirstScreen/Indications/Marker2"));
  EXPECT_EQ(w.plays("fx5"), 3u) << "the age and the doctor's name type silently";

  // Two of the three letters of Lee, so the form must still be open.
  for (const char* k : {"L", "e"}) w.press(k);
  EXPECT_FALSE(w.e.log().contains("Form Complete"));
  EXPECT_TRUE(w.shown("Ward/reception/Form"));
  w.press("e");
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/DocName"), "Lee");
  EXPECT_TRUE(w.e.log().contains("Form Complete"));
  EXPECT_FALSE(w.shown("Ward/reception/Form"));
  EXPECT_FALSE(w.shown("Ward/reception/CustomerInfo"));
  EXPECT_TRUE(w.shown("Ward/reception/TokenMachine"));
  EXPECT_TRUE(w.shown("Ward/reception/NurseHand"));
  EXPECT_TRUE(w.obj("Ward/reception/Doctor")->getComponent<engine::TweenPosition>()->isPlaying());
  // Completing the form leaves this marker on, whereas finishing the name switched Marker0 off.
  EXPECT_TRUE(w.shown("Ward/reception/Desk/FirstScreen/Indications/Marker2"));

  w.press("e");  // after the last character: ignored
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/DocName"), "Lee");
  // The extra key must not run the completion a second time.
  EXPECT_EQ(w.e.log().count("Form Complete"), 1u);
}

TEST(FeeSubmission, KeysOnAnEmptyOrExhaustedExpectationDoNothing) {
  Ward w;
  w.characterIndex = 3;  // a patient record with empty texts
  ASSERT_TRUE(w.load());
  w.frames(1);
  // With an expected text of length 0, counter 0 is already at its end, so no key can match.
  for (const char* k : {"T", "o", "A"}) w.press(k);
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/Name"), "");
  EXPECT_EQ(w.desk().counterForName, 0);
  // A counter already past the expected text (set from outside) reads nothing past its end.
  w.desk().NameC = "T";
  // 5 lies well beyond the length 1 of T, so testing only whether the counter equals the length
  // would not stop this key.
  w.desk().counterForName = 5;
  w.press("T");
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/Name"), "");
  EXPECT_EQ(w.desk().counterForName, 5);
  EXPECT_FALSE(w.e.log().contains("Form Complete"));
}

TEST(FeeSubmission, FeeIsAMultipleOfFiveFrom200To695) {
  Ward w;
  ASSERT_TRUE(w.load());
  std::set<int> seen;
  // With even draws each fee comes up about 40 times in 4000, so missing one by chance is next to
  // impossible.
  for (int i = 0; i < 4000; ++i) {
    w.desk().GenerateFee();
    const int fee = w.desk().lastFee();
    ASSERT_GE(fee, 200);
    ASSERT_LE(fee, 695);
    ASSERT_EQ(fee % 5, 0) << fee;
    seen.insert(fee);
  }
  // (695 - 200) / 5 + 1 = 100 possible fees.
  EXPECT_EQ(seen.size(), 100u) << "every multiple of five in range comes up";
}

TEST(FeeSubmission, ProcessingCountsItsDotsAndShowsTheOptionsAtFiveSeconds) {
  Ward w;
  ASSERT_TRUE(w.load());
  w.frames(1);
  w.desk().GenerateFee();
  const std::string processing = "Ward/reception/Desk/Processing";
  EXPECT_EQ(w.text(processing), "Processing");
  const char* expected[] = {"Processing.", "Processing..", "Processing..."};
  // Seconds 1 to 3 each add a dot, second 4 clears the text and writes the fee on desk and cheque,
  // and second 5 opens the options.
  for (const char* e : expected) {
    w.seconds(1);
    EXPECT_EQ(w.text(processing), e);
  }
  // The fee is drawn as soon as GenerateFee runs, but it stays unseen until the processing text is
  // gone.
  EXPECT_EQ(w.text("Ward/reception/Desk/Amount"), "");
  w.seconds(1);
  EXPECT_EQ(w.text(processing), "");
  const std::string fee = std::to_string(w.desk().lastFee());
  EXPECT_EQ(w.text("Ward/reception/Desk/Amount"), fee);
  EXPECT_EQ(w.text("Ward/reception/Desk/Cheque/Amount"), fee);
  EXPECT_FALSE(w.shown("Ward/reception/Desk/OptionWindow"));
  w.seconds(1);
  EXPECT_TRUE(w.shown("Ward/reception/Desk/OptionWindow"));
}

TEST(FeeSubmission, TheCardClosesTheDeskAtOnce) {
  Ward w;
  ASSERT_TRUE(w.load());
  w.frames(1);
  // One typed letter moves the counter to 1, so the zero below proves a reset.
  w.press("T");
  // The object passed in decides the outcome: the card closes the desk here, while the cheque in
  // the next test keeps it open.
  w.desk().HideFeeSubmissionOrNot(w.obj("Ward/reception/Desk/OptionWindow/Card"));
  EXPECT_FALSE(w.shown("Ward/reception/Desk"));
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/Name"), "");
  EXPECT_EQ(w.desk().counterForName, 0);
  EXPECT_EQ(w.desk().NameC, "");
}

TEST(FeeSubmission, TheChequeWaitsForTheNameThenFillsItsBarIn125Frames) {
  Ward w;
  ASSERT_TRUE(w.load());
  w.frames(1);
  auto* key = w.obj("Ward/reception/Desk/Keys/Alphabets/T")->addComponent<engine::Button>();
  w.desk().HideFeeSubmissionOrNot(w.obj("Ward/reception/Desk/OptionWindow/Cheque"));
  w.frames(1);
  EXPECT_TRUE(key->interactable) << "the keys are live while the name is to be written";
  EXPECT_TRUE(w.shown("Ward/reception/Desk/Cheque"));
  EXPECT_FALSE(w.shown("Ward/reception/Desk/Card"));
  EXPECT_FALSE(w.shown("Ward/reception/Desk/FirstScreen"));
  EXPECT_TRUE(w.shown("Ward/reception/Desk/SecondScreen"));
  EXPECT_TRUE(w.shown("Ward/reception/Desk/Keys/Alphabets"));
  for (const char* k : {"T", "m", "o"}) w.press(k);
  EXPECT_EQ(w.text("Ward/reception/Desk/SecondScreen/NameForCheque"), "To");
  EXPECT_FALSE(w.desk().CheckFeeCheque);
  w.frames(30);
  EXPECT_TRUE(w.shown("Ward/reception/Desk")) << "the desk stays open until the name is written";
  w.press("m");
  EXPECT_TRUE(w.desk().CheckFeeCheque);
  w.frames(1);
  EXPECT_FALSE(key->interactable) << "once the name is written the keys show as off";
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/Name"), "") << "the cheque writes only on the cheque";
  auto* bar = w.obj("Ward/reception/Desk/SecondScreen/Transfer")->getComponent<engine::Image>();
  w.frames(123);
  EXPECT_TRUE(w.shown("Ward/reception/Desk"));
  EXPECT_NEAR(bar->fillAmount(), 0.992f, 1e-4);
  w.frames(1);
  EXPECT_FALSE(w.shown("Ward/reception/Desk"));
  EXPECT_FALSE(w.desk().CheckFeeCheque);
  EXPECT_EQ(bar->fillAmount(), 0.f);
  EXPECT_FALSE(w.shown("Ward/reception/Desk/Cheque"));
  EXPECT_FALSE(w.shown("Ward/reception/Desk/SecondScreen"));
  EXPECT_TRUE(w.obj("Ward/reception/Desk/FirstScreen")->activeSelf());
}

TEST(FeeSubmission, ReopeningStartsTheFormAgainFromTheName) {
  Ward w;
  ASSERT_TRUE(w.load());
  w.frames(1);
  for (const char* k : {"T", "o", "m", "3"}) w.press(k);
  // A null choice resets the form as well; by now the name was complete and the age had its first
  // digit.
  w.desk().HideFeeSubmissionOrNot(nullptr);
  w.obj("Ward/reception/Desk")->setActive(true);
  EXPECT_EQ(w.desk().Switch, 0);
  EXPECT_EQ(w.desk().counterForAge, 0);
  EXPECT_EQ(w.desk().NameC, "Tom");
  EXPECT_TRUE(w.shown("Ward/reception/Desk/Keys/Alphabets"));
  EXPECT_FALSE(w.shown("Ward/reception/Desk/Keys/Numbers"));
  // T can only match if the name counter went back to 0, and the text is T alone only if the old
  // Tom was cleared.
  w.press("T");
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/Name"), "T");
}

}  // namespace
