// The matching game's slots score a tool once: after AppearAgain brings a matched tool back, a
// second drop on its slot (or a tool of the same name on a filled slot) only logs the contact.
#include <gtest/gtest.h>

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/log.h"
#include "game/ward/item_property.h"
#include "tests/game/ward/mini_games_fixture.h"

namespace {

using mini_games_test::Host;

const std::string kScreen = "Screens/MiniGameTwo";
const std::string kIodine = kScreen + "/Tray/Iodine";
const std::string kIodineSlot = kScreen + "/Board/Frame3/Slot3";

struct Matching : Host {
  Matching() : Host("levelThree") { run(std::string(mini_games_test::kOpenMatchingGame)); }
  game::ItemProperty& tag(const std::string& path) { return *obj(path).getComponent<game::ItemProperty>(); }
};

TEST(MiniGameTwoHit, AMatchedToolThatComesBackScoresNoMore) {
  Matching h;
  h.run("drag " + kIodine + " to " + kIodineSlot);
  EXPECT_TRUE(h.tag(kIodineSlot).ishit);
  EXPECT_TRUE(h.tag(kIodine).iWasHit);
  // Back out of the slot after a second, takeable again.
  h.run("wait 1.1");
  EXPECT_TRUE(h.obj(kIodine).getComponent<engine::Collider2D>()->enabled());
  h.run("wait 1\ndrag " + kIodine + " to " + kIodineSlot + "\nwait 0.2");
  EXPECT_EQ(h.e().log().count("correct hit"), 1u);
  // Three contacts: the drop, the collider switched on again inside the slot, the second drop.
  EXPECT_EQ(h.e().log().count("Slot3 collide with Iodine"), 3u);
  // Not taken over a second time: it stays with the player.
  EXPECT_TRUE(h.obj(kIodine).getComponent<engine::Collider2D>()->enabled());
  h.run("expect text " + kScreen + "/Hud/Progress \"1 / 5\"");
}

TEST(MiniGameTwoHit, AToolOfAnotherNameOnASlotIsIgnored) {
  Matching h;
  h.run("drag " + kIodine + " to " + kScreen + "/Board/Frame2/Slot2\nwait 1.5");
  EXPECT_EQ(h.e().log().count("correct hit"), 0u);
  EXPECT_FALSE(h.tag(kScreen + "/Board/Frame2/Slot2").ishit);
  EXPECT_FALSE(h.tag(kIodine).iWasHit);
  EXPECT_TRUE(h.obj(kIodine).getComponent<engine::Collider2D>()->enabled());
}

}  // namespace
