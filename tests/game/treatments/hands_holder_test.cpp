// The hand rack on a small code-built rack: what a script cannot reach (a stored patient outside
// 0 to 3, a second press of a tool button mid-tool, the run's counters cleared by the exits).
#include "game/treatments/hands_holder.h"

#include <gtest/gtest.h>

#include "engine/contacts/collider.h"
#include "game/foundation/stored_keys.h"
#include "game/ward/ward_run.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace {

// Builds a ward scene around one HandsHolder with five hands and five thorns in each list, then
// calls its step methods directly and reads back the shown hand, the open thorn and the counters.
// The counters are static and outlive a scene, so the constructor stores the patient and clears
// them before it loads. Patient 1 works the plain lists and patient 2 the F lists.
struct Rack : foundation_test::World {
  game::HandsHolder* rack = nullptr;
  // Filled in the same order as the holder's own lists, so index i here is step i there.
  std::vector<engine::GameObject*> hands, handsF, thorns, thornsF;

  explicit Rack(int patient) {
    store->setInt(game::keys::CharacterIndex, patient);
    game::clearWardRunCounters();
    scenes.add(4, "GamePlayReceptionAndEmergency", [this](engine::Engine& en) {
      auto* root = en.createObject("Rack");
      auto list = [&](const char* name, std::vector<engine::GameObject*>& out, bool collider) {
        std::vector<engine::Ref<engine::GameObject>> refs;
        for (int i = 0; i < 5; ++i) {
          auto* o = en.createObject(std::string(name) + std::to_string(i), root);
          if (collider) {
            // Only target 0 starts open; a later one found enabled must have been opened by a
            // step.
            o->addComponent<engine::Collider2D>()->setEnabled(i == 0);
          } else {
            // Hands start hidden, so a shown hand is the holder's doing.
            o->setActive(false);
          }
          out.push_back(o);
          refs.emplace_back();
          refs.back() = o;
        }
        return refs;
      };
      // Built detached and attached only after its four lists are filled, so it never joins the
      // scene half set up.
      auto holder = en.makeDetachedObject("HandsHolder");
      rack = holder->addComponent<game::HandsHolder>();
      rack->PluckerHands = list("Hand", hands, false);
      rack->PluckerHandsFemale = list("HandF", handsF, false);
      rack->PluckerThrons = list("Thorn", thorns, true);
      rack->PluckerThronsFemale = list("ThornF", thornsF, true);
      en.attachRoot(holder);
    });
    EXPECT_TRUE(e.loadSceneNow("GamePlayReceptionAndEmergency"));
    frame();
  }
  [[nodiscard]] static bool on(engine::GameObject* o) {
    return o->getComponent<engine::Collider2D>()->enabled();
  }
};

TEST(HandsHolder, APatientOutsideTheFourMovesNoHandAndOpensNoTarget) {
  // Just below the range, just above it, and well beyond it.
  for (int patient : {-1, 4, 7}) {
    Rack r(patient);
    r.rack->pluckerFirstHand();
    r.rack->PluckerHand();
    r.rack->PluckerHand();
    for (int i = 0; i < 5; ++i) {
      EXPECT_FALSE(r.hands[i]->activeSelf()) << patient;
      EXPECT_FALSE(r.handsF[i]->activeSelf()) << patient;
      // Compares with the starting state: target 0 is still open and the other four are still
      // closed.
      EXPECT_EQ(r.on(r.thorns[i]), i == 0) << patient;
      EXPECT_EQ(r.on(r.thornsF[i]), i == 0) << patient;
    }
    EXPECT_EQ(game::HandsHolder::PluckerHandCounter, 0);
    EXPECT_EQ(game::HandsHolder::PluckerHandCounterFemale, 0);
  }
}

TEST(HandsHolder, StepsOpenTheNextTargetAndTheLastLeavesNoHand) {
  Rack r(1);
  r.rack->pluckerFirstHand();
  EXPECT_TRUE(r.hands[0]->activeSelf());
  // Step n hides hand n - 1, shows hand n and opens thorn n; the first pass moves from hand 0 to
  // hand 1 and enables thorn 1.
  for (int step = 1; step <= 4; ++step) {
    r.rack->PluckerHand();
    EXPECT_FALSE(r.hands[step - 1]->activeSelf());
    EXPECT_TRUE(r.hands[step]->activeSelf());
    EXPECT_TRUE(r.on(r.thorns[step]));
  }
  r.rack->PluckerHand();  // the fifth thorn: no sixth step
  for (auto* h : r.hands) EXPECT_FALSE(h->activeSelf());
  // Four calls in the loop and one after it make 5, one past the last index 4, so the counter no
  // longer points into the lists.
  EXPECT_EQ(game::HandsHolder::PluckerHandCounter, 5);
  EXPECT_EQ(game::HandsHolder::PluckerHandCounterFemale, 0);
  for (auto* h : r.handsF) EXPECT_FALSE(h->activeSelf());
}

TEST(HandsHolder, PressingTheToolAgainMidToolShowsNoStaleFirstHand) {
  Rack r(2);
  r.rack->pluckerFirstHand();
  r.rack->PluckerHand();
  r.rack->PluckerHand();
  r.rack->pluckerFirstHand();  // the button pressed a second time
  // Two steps had moved the shown hand from 0 to 2, and the repeated press must respect that place
  // instead of starting over.
  EXPECT_FALSE(r.handsF[0]->activeSelf());
  EXPECT_TRUE(r.handsF[2]->activeSelf());
}

TEST(HandsHolder, TheExitsClearEveryStepCounterOfTheRun) {
  Rack r(3);
  r.rack->PluckerHand();
  EXPECT_THROW(r.rack->ScissorCleanerHand(), engine::MissingReference) << "no scissor lists on this rack";
  // Set by hand, because this rack has no sand lists to step through; the clear has to reach this
  // counter too.
  game::HandsHolder::SandHandCounter = 1;
  game::clearWardRunCounters();
  for (int32_t c : {game::HandsHolder::PluckerHandCounter, game::HandsHolder::PluckerHandCounterFemale,
                    game::HandsHolder::ScissorHandCounter, game::HandsHolder::ScissorHandCounterFemale,
                    game::HandsHolder::BandageHandCounter, game::HandsHolder::BandageHandCounterFemale,
                    game::HandsHolder::SprayHandCounter, game::HandsHolder::SprayHandCounterFemale,
                    game::HandsHolder::IceHandCounter, game::HandsHolder::IceHandCounterFemale,
                    game::HandsHolder::SandHandCounter, game::HandsHolder::SandHandCounterFemale}) {
    EXPECT_EQ(c, 0);
  }
}

}  // namespace
