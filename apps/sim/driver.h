#pragma once
// Runs a script of player actions and checks against the game in the headless loop.
//
//   wait SECONDS | frames N | tap OBJECT | press OBJECT | release | back
//   keys TEXT                    a keyboard's letter and digit keys (A-Z, 0-9), one a frame
//   drag OBJECT to OBJECT [hold] | drag OBJECT by DX DY
//                                hold: the finger stays down at the end (release lifts it)
//   move DX DY                   the held finger slides by DX DY (units, y up) and stays down
//   app pause [GAP] | app resume [GAP]          GAP: seconds of real time away
//   ads fill on|off | ads finish | ads close
//   expect scene NAME|#INDEX | expect shown OBJECT | expect hidden OBJECT (it must exist)
//   expect gone OBJECT           nothing at that path (destroyed, or its scene unloaded)
//   expect in-view OBJECT | expect out-of-view OBJECT
//                                something of it (or below it) drawn where the game is shown on
//                                this screen (beside the frame of a wider screen is not)
//   expect sides NAME            what a wider screen shows beside the frame: a side-art sprite,
//                                "plain", "ground of SPRITE", or none (engine shownSideArt)
//   expect log "TEXT"            a line logged since the previous log match (matches go in order)
//   expect log-count "TEXT" N    lines logged since launch | expect no-log "TEXT"
//   expect key KEY VALUE|absent | expect text OBJECT "TEXT"
//   expect saved-key KEY VALUE|absent           what storage holds, as a launch now would read it
//   expect field OBJECT TYPE FIELD VALUE        a reflected field as text; FIELD "enabled" too
//   expect sound CLIP            a clip started since the previous sound match
//   expect no-sound CLIP         that clip not started since then (the mark stays)
//   expect rect-banner shown|hidden               the rectangle banner ad on screen
//   expect quit                  the game asked to end (then only checks and relaunch may follow)
//   until EXPECTATION within SECONDS            waits, also for an object that is not there yet
//   relaunch                                     quit (settings saved) and launch again
//   screenshot FILE              the picture of the current frame as a PNG (FILE ends in .png);
//                                a relative FILE goes under the sim's --screenshot-dir (the e2e
//                                tests give build/e2e-shots/SCRIPT/), else the working folder
//   call FILE [ARGS...]          the lines of another script, run in place. FILE is relative to
//                                the folder of the script the sim was given (tests/e2e/ for the
//                                tests, so parts are "call parts/NAME.play" from anywhere), or
//                                absolute. In the called file $1 to $9 stand for ARGS ($$ for a
//                                '$'); a $N that is not passed is an error, and so is a file that
//                                calls itself, directly or through others. The called files are
//                                read and checked with the rest before the first line runs, and
//                                their messages name file and line: "parts/launch.play line 3
//                                (called from line 12): ...".
//
// OBJECT: a path from a scene root, a unique object name, or @Type.method[:ARG], the one shown
// control whose click or press event list calls that method (with that argument).
// "quoted text" is one word. A line whose first word starts with '#' is a comment, and so is
// the rest of a line after a lone '#' ("wait 1 # settle"); "#0" elsewhere is a word.
// The whole script, called files included, is checked before its first line runs: commands,
// argument counts, scene names against the build list, and numbers against their limits
// (script.h): SECONDS up to a day of game time, N up to ten million frames, GAP up to ten years, DX and DY up
// to 100000.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/sim/script.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"

namespace game {
class GameApp;
}

namespace sim {

struct DriverOptions {
  double frameTime = 1.0 / 60;
  bool trace = false;
  int dragSteps = 12;
  std::function<void(const engine::FrameInput&, double dt)> onFrame;  // e.g. a recorder
  // Ends the game (settings saved) and starts it again on the same data; null: not offered.
  std::function<game::GameApp*()> relaunch;
  std::filesystem::path screenshotDir;  // where "screenshot FILE" writes a relative FILE; empty: here
  bool writeScreenshots = true;         // false: "screenshot FILE" is checked, and no file is written
};

class Driver {
 public:
  Driver(game::GameApp& app, DriverOptions options);
  [[nodiscard]] game::GameApp& app() const { return *app_; }

  // Runs every line; stops at the first failure. True when every check held.
  bool run(const Script& script);
  [[nodiscard]] const std::string& failure() const { return failure_; }

  // Pieces, for tests.
  bool runLine(const ScriptLine& line);
  engine::GameObject* resolve(const std::string& query, std::string& error) const;
  // Evaluates "scene X", "shown X", ...; found tells what was there instead.
  // describe false: found may be left short (an until's check that has more frames to wait).
  bool check(const std::vector<std::string>& words, size_t from, std::string& found, std::string& error,
             bool describe = true);
  void frame(engine::FrameInput input = {});

  // The code of each command and check, and their tables (driver.cpp).
  struct Handlers;

 private:
  bool fail(const ScriptLine& line, const std::string& message);
  bool pointAt(engine::GameObject& object, engine::Vec2& screen, std::string& error) const;
  // What the lines are checked against: the frame time and the game's build list (kept while
  // the game and its list are the same).
  [[nodiscard]] const ScriptContext& context();
  // Frames that cover the seconds; -1 beyond the script limit.
  [[nodiscard]] int64_t framesFor(double seconds) const;

  game::GameApp* app_;
  DriverOptions options_;
  std::string failure_;
  size_t logMark_ = 0;
  size_t soundMark_ = 0;
  bool pressed_ = false;
  engine::Vec2 pointer_;
  ScriptContext context_;
  const game::GameApp* contextApp_ = nullptr;
  size_t contextScenes_ = 0;
};

}  // namespace sim
