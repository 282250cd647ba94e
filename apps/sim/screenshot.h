#pragma once
// The picture of the current frame as a PNG file.
#include <string>

namespace game {
class GameApp;
}

namespace sim {

// Draws the game's current frame at its screen size and writes it to path, making the folders on
// the way. False with a message when it cannot be written.
bool writeScreenshot(game::GameApp& app, const std::string& path, std::string& error);

}  // namespace sim
