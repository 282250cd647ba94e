#include "apps/common/demo_mode.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/draw/draw_list.h"

namespace common {

game::GameOptions demoGameOptions(uint64_t seed, engine::AudioOutput* audio) {
  game::GameOptions o;
  o.audio = audio;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.fresh = true;
  o.seed = seed;
  o.logToStderr = false;
  return o;
}

bool isPlayerInput(const engine::FrameInput& input) {
  if (input.back) return true;
  for (const auto& p : input.pointer) {
    if (p.type == engine::PointerEvent::Type::Down) return true;
  }
  return false;
}

DemoMode::DemoMode(std::function<game::GameOptions()> makeOptions) : makeOptions_(std::move(makeOptions)) {
  start();
}

void DemoMode::start() {
  game_ = std::make_unique<game::GameApp>(makeOptions_());
  ++seed_;
  if (width_ > 0) game_->setScreenSize(width_, height_);
  (void)game_->boot();
  BotSettings settings;
  settings.seed = seed_;
  settings.playerPace = true;
  settings.patient = patient_;
  bot_ = std::make_unique<PlayerBot>(settings);
  scene_.clear();
  presented_ = false;
  // The finger: a hand whose fingertip is where the bot touches, pressed in while it touches.
  PlayerBot* bot = bot_.get();
  game::GameApp* app = game_.get();
  game_->setOverlay([bot, app](engine::DrawList& list) {
    if (!bot->fingerShown()) return;
    const float ppu = app->mapping().pixelsPerUnit;
    engine::DrawItem hand;
    hand.kind = engine::DrawItem::Kind::Sprite;
    hand.sprite = "guide_hand";
    const float scale = bot->touching() ? 0.9f : 1.0f;
    hand.size = {80 * ppu * scale, 100 * ppu * scale};
    // The sprite's fingertip sits near the top, a little left of its middle.
    hand.center = {bot->finger().x + 8 * ppu, bot->finger().y + hand.size.y * 0.45f};
    hand.color = bot->touching() ? engine::Color{0.85f, 0.85f, 0.85f, 1} : engine::Color{1, 1, 1, 1};
    list.items.push_back(hand);
  });
}

engine::FrameInput DemoMode::nextFrame(const engine::FrameInput& window, double dt) {
  if (window.screenWidth > 0) {
    width_ = window.screenWidth;
    height_ = window.screenHeight;
  }
  engine::Engine& e = game_->engine();
  const std::string scene = e.activeScene().name;
  if (scene != scene_) {
    scene_ = scene;
    if (scene == "GamePlayMedia") presented_ = true;
    if (scene == "PatientSelection" && presented_) {  // the level-complete window's next
      presented_ = false;
      ++finished_;
      patient_ = (patient_ + 1) % 4;
      bot_->setPatient(patient_);
    }
  }
  engine::FrameInput in = bot_->nextFrame(*game_, dt);
  if (bot_->failed() || e.quitRequested()) {
    std::fprintf(stderr, "demo: starting again: %s\n", bot_->failure().c_str());
    start();
    in = {};
    in.screenWidth = width_;
    in.screenHeight = height_;
    return in;
  }
  in.screenWidth = window.screenWidth;
  in.screenHeight = window.screenHeight;
  in.appPause = window.appPause;
  in.appResume = window.appResume;
  return in;
}

}  // namespace common
