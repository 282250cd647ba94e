// The hub's level map for each state of the stored level keys, as the player meets it: the real
// Hub scene, the start screen's play control tapped through the driver, then what the map shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/contacts/collider.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/hint.h"
#include "game/foundation/sprite_button.h"
#include "tests/game/theatre/surgery_fixture.h"

namespace {

using surgery_test::StoredInts;
using surgery_test::SurgeryScene;

const std::string kMap = "Screens/LevelSelectionScene";

struct MapState {
  const char* name;
  StoredInts keys;
  std::vector<bool> areasOpen;       // the four level areas' colliders
  std::vector<bool> locksShown;      // locks two to four
  int pulsingLock;                   // 2..4, or 0 for none
  std::vector<std::string> doctors;  // the doctor figures shown 2 s after the map opens
  int handOnArea;                    // 1..4, or 0: the area whose guide hand shows
};

StoredInts keysUpTo(int n) {
  const char* order[] = {"levelTwo",  "levelTwoSurgery",  "levelThree", "levelThreeSurgery",
                         "levelFour", "levelFourSurgery", "levelFive"};
  StoredInts k;
  for (int i = 0; i < n; ++i) k[order[i]] = 1;
  return k;
}

const MapState kStates[] = {
    {"fresh", {}, {true, false, false, false}, {true, true, true}, 0, {"IdleOne"}, 1},
    {"levelTwo", keysUpTo(1), {true, false, false, false}, {true, true, true}, 2, {"IdleOne"}, 0},
    {"levelTwoSurgery", keysUpTo(2), {true, true, false, false}, {false, true, true}, 0, {"WalkingOne"}, 2},
    {"levelThree", keysUpTo(3), {true, true, false, false}, {false, true, true}, 3, {"IdleTwo"}, 0},
    // the walk to level three has two legs: WalkingThree, then WalkingFour on its arrival
    {"levelThreeSurgery",
     keysUpTo(4),
     {true, true, true, false},
     {false, false, true},
     0,
     {"WalkingFour"},
     3},
    {"levelFour", keysUpTo(5), {true, true, true, false}, {false, false, true}, 4, {"IdleFour"}, 0},
    {"only levelFour",
     {{"levelFour", 1}},
     {true, true, true, false},
     {false, false, true},
     4,
     {"IdleFour"},
     0},
    {"levelFourSurgery", keysUpTo(6), {true, true, true, true}, {false, false, false}, 0, {"WalkingFive"}, 4},
    {"levelFive", keysUpTo(7), {true, true, true, true}, {false, false, false}, 0, {"IdleSix"}, 4},
};

const char* kAreas[] = {"LevelOne", "LevelTwo", "LevelThree", "LevelFour"};
const char* kLocks[] = {"LockTwo", "LockThree", "LockFour"};
const char* kDoctors[] = {"IdleOne",     "WalkingOne", "IdleTwo",     "WalkingThree", "IdleThree",
                          "WalkingFour", "IdleFour",   "WalkingFive", "IdleSix"};

TEST(HubMap, EachKeyStateShowsItsAreasLocksDoctorAndHint) {
  for (const MapState& s : kStates) {
    SCOPED_TRACE(s.name);
    SurgeryScene t("Hub", s.keys);
    ASSERT_TRUE(t.booted);
    ASSERT_TRUE(t.play("frames 1\ntap Screens/StartScene/Play\nwait 2.6\n")) << t.driver.failure();
    ASSERT_TRUE(t.at(kMap).activeInHierarchy());
    for (int i = 0; i < 4; ++i) {
      auto* area = t.at(kMap + "/Areas/" + kAreas[i]).getComponent<engine::Collider2D>();
      EXPECT_EQ(area->enabled(), s.areasOpen[static_cast<size_t>(i)]) << kAreas[i];
      EXPECT_EQ(t.at(kMap + "/Areas/" + kAreas[i] + "/Hand").activeSelf(), s.handOnArea == i + 1)
          << kAreas[i];
    }
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& lock = t.at(kMap + "/Locks/" + kLocks[i]);
      EXPECT_EQ(lock.activeSelf(), s.locksShown[static_cast<size_t>(i)]) << kLocks[i];
      const bool pulsing = s.pulsingLock == i + 2;
      // a lock hidden by its level's opening may keep its button armed: nobody can tap it
      EXPECT_EQ(lock.activeSelf() && lock.getComponent<game::SpriteButton>()->enabled(), pulsing)
          << kLocks[i];
      EXPECT_EQ(lock.activeSelf() && lock.getComponent<engine::TweenScale>()->enabled(), pulsing)
          << kLocks[i];
      EXPECT_EQ(lock.getComponent<game::Hint>()->isShowing(), pulsing) << kLocks[i];
    }
    std::vector<std::string> shown;
    for (const char* d : kDoctors) {
      if (t.at(kMap + "/Doctor/" + d).activeSelf()) shown.emplace_back(d);
    }
    EXPECT_EQ(shown, s.doctors);
    // Exactly one thing to do next is hinted.
    EXPECT_EQ(game::Hint::showing(t.e()).size(), 1u);
  }
}

// The keys are read each time the map is shown: a key stored while the player is on another
// screen shows on the way back, and the map's first run alone counts in globalCounter.
TEST(HubMap, ReadsTheKeysAgainEachTimeItIsShown) {
  SurgeryScene t("Hub");
  ASSERT_TRUE(t.booted);
  ASSERT_TRUE(t.play("frames 1\ntap Screens/StartScene/Play\nframes 2\n")) << t.driver.failure();
  auto& gm = *game::Game_Manager::Instance;
  EXPECT_EQ(gm.globalCounter, 2);
  EXPECT_FALSE(t.at(kMap + "/Locks/LockTwo").getComponent<game::SpriteButton>()->enabled());
  ASSERT_TRUE(t.play("back\nframes 2\nexpect shown Screens/StartScene\nexpect hidden " + kMap + "\n"))
      << t.driver.failure();
  t.app.settings().setInt("levelTwo", 1);
  ASSERT_TRUE(t.play("tap Screens/StartScene/Play\nframes 2\n")) << t.driver.failure();
  EXPECT_TRUE(t.at(kMap + "/Locks/LockTwo").getComponent<game::SpriteButton>()->enabled());
  EXPECT_EQ(gm.globalCounter, 2);
}

}  // namespace
