#pragma once
// A player who reads nothing but the screen: each move comes from what is shown now (the
// actionable hints, the patient's card at the admission form, a shown button's label, an ad's
// close control) and goes in as real pointer input, one frame at a time. The headless autoplay
// runs it as fast as the loop allows; the demo mode at a player's pace with a drawn finger.
//
// It stops with a failure when nothing is to be done for idleLimit seconds of game time, when a
// move does not change what is shown within a few tries, when the countdown runs out, when an
// error is logged, or when a hint's picture does not end on what its data points at.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "apps/common/screen_reading.h"
#include "engine/core/platform.h"

namespace game {
class GameApp;
class Hint;
}  // namespace game

namespace common {

struct BotSettings {
  uint64_t seed = 1;
  bool playerPace = false;  // the demo: a finger that travels, presses and lifts as a person's
  bool takeOffers = false;  // say yes to some offers (by seed): a curious player with ads filled
  double idleLimit = 10;    // game seconds with nothing to do while the game waits
  int staleTries = 4;       // the same move without a change on screen
  int patient = -1;         // the patient to choose at the selection (-1: the first one shown)
  bool hub = false;         // at the main menu, go to the surgery clinic (the hub) instead of playing
};

// One move in screen pixels.
struct BotMove {
  enum class Kind { Tap, Drag, Hold };
  Kind kind = Kind::Tap;
  engine::Vec2 from, to;
  double holdSeconds = 0;
  std::string what;  // "hint PATH: drag SUBJECT to TARGET", "card: key S", "button NEXT", "ad: close"
  std::string key;   // the same move tried again has the same key
};

class PlayerBot {
 public:
  explicit PlayerBot(BotSettings settings);

  // The input for the next frame of dt seconds; call it before each app.step.
  engine::FrameInput nextFrame(game::GameApp& app, double dt);

  [[nodiscard]] bool failed() const { return !failure_.empty(); }
  [[nodiscard]] const std::string& failure() const { return failure_; }
  // The finger: where it is, whether it touches the glass, and whether to draw it.
  [[nodiscard]] engine::Vec2 finger() const { return finger_; }
  [[nodiscard]] bool touching() const { return down_; }
  [[nodiscard]] bool fingerShown() const { return fingerShown_; }
  [[nodiscard]] const std::string& lastMove() const { return lastMove_; }
  [[nodiscard]] int movesMade() const { return moves_; }
  [[nodiscard]] int offersTaken() const { return offersTaken_; }
  // Hints followed whose picture was checked against their data.
  [[nodiscard]] int picturesChecked() const { return picturesChecked_; }
  // The patient to choose at the next selection screen.
  void setPatient(int patient) { settings_.patient = patient; }
  void setHub(bool hub) { settings_.hub = hub; }
  // Tells the bot to log each move through this (may be null).
  void setTrace(void (*trace)(const std::string&)) { trace_ = trace; }

 private:
  struct Key {
    double at;  // seconds from the start of the move
    engine::Vec2 position;
    bool down;
  };

  void think(game::GameApp& app, double dt);
  std::optional<BotMove> chooseMove(game::GameApp& app);
  std::optional<BotMove> adMove(game::GameApp& app, bool& adShowing);
  std::optional<BotMove> cardMove(game::GameApp& app);
  std::optional<BotMove> patientMove(game::GameApp& app);
  std::optional<BotMove> hintMove(game::GameApp& app);
  std::optional<BotMove> labelMove(game::GameApp& app);
  std::optional<BotMove> curiousMove(game::GameApp& app);
  std::optional<BotMove> hubMove(game::GameApp& app);
  bool takeOffer(const std::string& panel);
  bool checkPicture(game::GameApp& app, const game::Hint& hint);
  void start(const BotMove& move);
  void fail(game::GameApp& app, const std::string& why);
  [[nodiscard]] std::string describeScreen(game::GameApp& app) const;
  [[nodiscard]] uint64_t fingerprint(game::GameApp& app) const;

  BotSettings settings_;
  std::mt19937_64 random_;
  void (*trace_)(const std::string&) = nullptr;
  std::string failure_;

  std::vector<Key> keys_;  // the move being made
  double clock_ = 0;
  double now_ = 0;    // game time at the last look
  size_t index_ = 0;  // the key the finger is at
  bool started_ = false;
  double settle_ = 0;  // seconds to wait before the next look
  double idle_ = 0;    // seconds with nothing to do
  engine::Vec2 finger_;
  bool down_ = false, fingerShown_ = false;

  size_t logMark_ = 0;
  std::string lastMove_ = "none";
  std::string lastKey_;
  uint64_t still_ = 0;    // the screen's fingerprint at the previous look
  uint64_t before_ = 0;   // the screen's fingerprint before the last move
  bool judging_ = false;  // the last move's effect is to be judged at the next look
  std::map<std::string, int> stale_;
  std::map<std::string, bool> offerAnswered_;  // by panel, in this scene
  std::map<std::string, bool> curious_;        // controls already considered, in this scene
  std::string scene_;
  int moves_ = 0, offersTaken_ = 0, picturesChecked_ = 0;
};

}  // namespace common
