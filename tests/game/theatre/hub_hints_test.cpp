// Every moment of the hub shows what to do next: on each screen a player reaches, a shown hint
// whose subject a finger can reach.
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/hint.h"
#include "tests/game/theatre/surgery_fixture.h"

namespace {

using surgery_test::StoredInts;
using surgery_test::SurgeryScene;

struct Moment {
  const char* name;
  StoredInts keys;
  const char* reach;  // driver lines from the start screen
};

TEST(HubHints, EachScreenShowsAReachableHint) {
  const StoredInts none;
  const Moment moments[] = {
      {"start screen", none, ""},
      {"exit pop-up", none, "tap Screens/StartScene/Quit\nframes 1\n"},
      {"map, fresh", none, "tap Screens/StartScene/Play\nframes 1\n"},
      {"map, lock two", {{"levelTwo", 1}}, "tap Screens/StartScene/Play\nframes 1\n"},
      {"mini game pop-up",
       {{"levelTwo", 1}},
       "tap Screens/StartScene/Play\nframes 1\ntap Screens/LevelSelectionScene/Locks/LockTwo\nframes 1\n"},
      {"carousel", none,
       "tap Screens/StartScene/Play\nframes 1\ntap Screens/LevelSelectionScene/Areas/LevelOne\nframes 1\n"},
      {"carousel, patient four", none,
       "tap Screens/StartScene/Play\nframes 1\ntap Screens/LevelSelectionScene/Areas/LevelOne\nframes 1\n"
       "tap Screens/CharacterSelection/Forward\nwait 0.5\ntap Screens/CharacterSelection/Forward\nwait 0.5\n"
       "tap Screens/CharacterSelection/Forward\nwait 0.5\n"},
      {"operating screen", none,
       "tap Screens/StartScene/Play\nframes 1\ntap Screens/LevelSelectionScene/Areas/LevelOne\nframes 1\n"
       "tap Screens/CharacterSelection/Strip/Patient1/Treat\nframes 2\n"},
      {"quit pop-up", none,
       "tap Screens/StartScene/Play\nframes 1\ntap Screens/LevelSelectionScene/Areas/LevelOne\nframes 1\n"
       "tap Screens/CharacterSelection/Strip/Patient1/Treat\nframes 2\nback\nframes 1\n"},
      {"report", none,
       "tap Screens/StartScene/Play\nframes 1\ntap Screens/LevelSelectionScene/Areas/LevelOne\nframes 1\n"
       "tap Screens/CharacterSelection/Strip/Patient1/Treat\nframes 2\nback\nframes 1\n"
       "tap Screens/OperatingRoom/QuitPopUp/Card/Yes\nframes 1\n"},
      {"story one", none, "tap Screens/StartScene/Story\nwait 6\n"},
      {"story two", none, "tap Screens/StartScene/Story\nframes 1\ntap Screens/StoryOne/Skip\nwait 3\n"},
      {"story three, done", none,
       "tap Screens/StartScene/Story\nframes 1\ntap Screens/StoryOne/Skip\nframes 1\ntap "
       "Screens/StoryTwo/Skip\nwait 13\n"},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    SurgeryScene t("Hub", m.keys);
    ASSERT_TRUE(t.booted);
    ASSERT_TRUE(t.play(std::string("until shown Screens/StartScene within 0.1\n") + m.reach))
        << t.driver.failure();
    for (const game::Hint* h : game::Hint::showing(t.e()))
      EXPECT_EQ(h->problem(), "") << h->gameObject().path();
    EXPECT_FALSE(game::Hint::actionable(t.e()).empty());
  }
}

}  // namespace
