#pragma once
// pocket-clinic-sim autoplay: the player bot (apps/common/player_bot.h) plays the game headless
// from the first launch, through real input only, and reports each patient it finished.
//
//   autoplay [--patient N|all] [--hub] [--fill on|off] [--seed N] [--data-dir DIR] [--size WxH]
//            [--trace] [--screenshots DIR]
//
// --patient: one patient (0 to 3) or all four one after another (the default), each through the
// level-complete window's next. --fill: the simulated advertising SDK's fill (off unless given;
// ads need the ad settings described in the README). --screenshots: a picture of every scene the
// bot reaches and of the screen where it failed. --hub: then (or alone, without --patient) from the
// main menu into the surgery clinic (the hub), its levels in the order the map opens them, as far
// as the hub has screens (a level "coming soon" ends it). The last line printed: patients finished, game
// seconds and wall seconds. Exit status 0 when every patient asked for was finished.

namespace sim {

int autoplayMain(int argc, char** argv);

}  // namespace sim
