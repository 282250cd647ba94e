// The game in a browser: one canvas, touch and mouse, local storage, Web Audio.
#include <emscripten.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "apps/common/away_time.h"
#include "apps/common/demo_mode.h"
#include "apps/web/batch_encoder.h"
#include "apps/web/local_storage_settings.h"
#include "apps/web/repaint_plan.h"
#include "apps/web/web_audio.h"
#include "apps/web/web_glue.h"
#include "engine/core/game_object.h"
#include "engine/draw/screen.h"
#include "engine/draw/sprite_painter.h"
#include "engine/input/pointer_targets.h"
#include "engine/services/simulated_ad_sdk.h"
#include "game/game_app.h"
#include "game/object_lookup.h"

namespace {

// Input kinds queued by glue.js, three floats per event (kind, x, y); a resume carries in x the
// milliseconds the page was hidden (performance.now() from hidden to visible).
enum class InputKind : int {
  PointerDown = 0,
  PointerMove = 1,
  PointerUp = 2,
  Back = 3,
  Pause = 4,
  Resume = 5
};
constexpr int kInputKinds = 6;

// The longest frame step: after a stall (a debugger) the game goes on, it does not jump. Time the
// page spent hidden is handed to the engine on its return (AwayTime).
constexpr double kMaxFrameSeconds = 0.1;

class WebServices : public engine::PlatformServices {
 public:
  void openUrl(const std::string& url) override { pocket_web_open_url(url.c_str()); }
  void openPage(const std::string& name) override { pocket_web_open_page(name.c_str()); }
  void quit() override { quitAsked_ = true; }
  [[nodiscard]] bool quitAsked() const { return quitAsked_; }

 private:
  bool quitAsked_ = false;
};

class WebApp {
 public:
  WebApp() {
    // "?demo" in the page's address: the game plays itself until the first touch, click or key.
    // The braces hold JavaScript, which the formatter would break.
    // clang-format off
    const bool demo = EM_ASM_INT({
      return (typeof location !== 'undefined' && /[?&]demo(=|&|$)/.test(location.search)) ? 1 : 0;
    }) != 0;
    // clang-format on
    if (demo) {
      demo_ = std::make_unique<common::DemoMode>(
          [this, seed = static_cast<uint64_t>(emscripten_get_now() * 1000.0)]() mutable {
            game::GameOptions options = common::demoGameOptions(seed++, &audio_);
            options.assetsDir = "/assets";
            return options;
          });
      // clang-format off
      EM_ASM({ if (typeof window !== 'undefined') window.pocketDemoRunning = 1; });
      // clang-format on
    } else {
      startGame("");
    }
  }

  // The player's own game (their stored settings), from firstScene (empty: the splash).
  void startGame(const std::string& firstScene) {
    game::GameOptions options;
    options.settings = std::make_unique<web::LocalStorageSettingsBackend>();
    options.audio = &audio_;
    options.services = &services_;
    options.assetsDir = "/assets";
    options.firstScene = firstScene;
    options.logAll = pocket_web_log_all();
    options.seed = static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^ 0x9e3779b97f4a7c15ull;
    app_ = std::make_unique<game::GameApp>(std::move(options));
    if (width_ > 0) app_->setScreenSize(width_, height_);
    if (!app_->boot()) std::fprintf(stderr, "The first scene could not be loaded\n");
  }

  // One frame of the time since the last, painted over what the canvas holds. True when
  // something was painted.
  bool frame(web::RepaintPlanner::Canvas canvas) {
    if (finished_) return false;
    const double now = emscripten_get_now();
    const double dt = lastFrameMs_ ? std::min((now - *lastFrameMs_) / 1000.0, kMaxFrameSeconds) : 0.0;
    lastFrameMs_ = now;
    return run(dt, canvas);
  }

  // A frame of no time, for events that must reach the game at once (the page being hidden).
  void pump() {
    if (!finished_) run(0.0, web::RepaintPlanner::Canvas::Kept);
  }

  // Paints the last frame whole again, without a step (the page compares it with what the
  // partial paints left on the canvas).
  void repaintWhole() {
    encoder_.encode(batch_);
    pocket_web_draw(encoder_.floats().data(), encoder_.floats().size(), encoder_.strings().data(),
                    encoder_.strings().size());
  }

  // Hands the last frame's texts to the page (pocket_web_take_texts).
  void sendTexts() {
    texts_.encodeTexts(batch_);
    pocket_web_take_texts(texts_.floats().data(), texts_.floats().size(), texts_.strings().data(),
                          texts_.strings().size());
  }

  [[nodiscard]] std::string sceneName() const { return app().engine().activeScene().name; }

  // The engine's real time in seconds, for the page's debug hook.
  [[nodiscard]] double realTime() const { return app().engine().time().unscaledTime; }

  // A shown object's position on the canvas (pixels), for the page's debug hook.
  [[nodiscard]] std::optional<engine::Vec2> findObject(const std::string& query) const {
    std::string error;
    const engine::GameObject* object = game::findObject(app().engine(), query, error);
    if (object == nullptr || !object->activeInHierarchy()) return std::nullopt;
    return engine::screenPointOf(app().engine(), *object);
  }

  // How many events of each InputKind reached the game so far.
  [[nodiscard]] const std::array<uint32_t, kInputKinds>& delivered() const { return delivered_; }

  [[nodiscard]] bool adShowing() const {
    const engine::SimulatedAdSdk* ads = app().ads();
    return ads != nullptr && ads->showingFormat().has_value();
  }

  // The centre of a full-screen ad's close control once it may be closed.
  [[nodiscard]] std::optional<engine::Vec2> adCloseControl() const {
    const engine::SimulatedAdSdk* ads = app().ads();
    if (ads == nullptr) return std::nullopt;
    const std::optional<engine::Rect> rect =
        ads->closeControlRect(engine::makeScreenMapping(width_, height_));
    if (!rect) return std::nullopt;
    return engine::Vec2{rect->x + rect->w / 2, rect->y + rect->h / 2};
  }

 private:
  [[nodiscard]] engine::ScreenMapping mapping() const { return app().mapping(); }

  bool run(double dt, web::RepaintPlanner::Canvas canvas) {
    engine::FrameInput input = collectInput();
    if (demo_) {
      if (common::isPlayerInput(input)) {
        // The player takes over at the main menu of their own game; the touch that ended the
        // demo does not reach it.
        demo_.reset();
        // clang-format off
        EM_ASM({ if (typeof window !== 'undefined') window.pocketDemoRunning = 0; });
        // clang-format on
        startGame("MainMenu");
        input = {};
        input.screenWidth = width_;
        input.screenHeight = height_;
      } else {
        input = demo_->nextFrame(input, dt);
      }
    }
    away_.stepped(dt);  // counts only while away: frames a page gets while hidden
    // Measured from the pause: it starts at 0 and ends at the hidden time.
    if (input.appPause) away_.paused(0.0);
    const double away = input.appResume ? away_.resumed(hiddenMs_ / 1000.0) : 0.0;
    bool painted = false;
    try {
      app().engine().advanceRealTime(away);
      app().step(input, dt);
      painted = drawFrame(canvas);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Frame failed: %s\n", e.what());
      planner_.forgetCanvas();  // the next frame paints everything
    }
    if (app().engine().quitRequested() || services_.quitAsked()) finish();
    return painted;
  }

  // The batch keeps its storage from frame to frame; only what changed since the frame the canvas
  // shows is painted.
  bool drawFrame(web::RepaintPlanner::Canvas canvas) {
    const engine::SpriteCatalogue* sprites = app().engine().sprites();
    if (sprites == nullptr) {
      batch_ = app().primitives(width_, height_);
      if (canvas == web::RepaintPlanner::Canvas::Kept) canvas = web::RepaintPlanner::Canvas::KeptUnmeasured;
    } else {
      engine::buildPrimitives(app().drawList(width_, height_), *sprites, batch_);
    }
    const web::RepaintPlan& plan = planner_.plan(batch_, canvas);
    if (plan.kind == web::RepaintPlan::Kind::Nothing) return false;
    encoder_.encode(batch_, plan);
    pocket_web_draw(encoder_.floats().data(), encoder_.floats().size(), encoder_.strings().data(),
                    encoder_.strings().size());
    return true;
  }

  engine::FrameInput collectInput() {
    engine::FrameInput input;
    int w = 0, h = 0;
    pocket_web_canvas_size(&w, &h);
    if (w != width_ || h != height_) {
      width_ = w;
      height_ = h;
      input.screenWidth = w;
      input.screenHeight = h;
    }
    engine::SafeInsets safe;
    pocket_web_safe_insets(&safe.top, &safe.bottom);
    if (safe != safeInsets_) input.safeInsets = safeInsets_ = safe;
    std::array<float, 3 * 64> events{};
    int count = 0;
    while ((count = pocket_web_poll_input(events.data(), 64)) > 0) {
      for (int i = 0; i < count; ++i) {
        const int code = static_cast<int>(events[3 * i]);
        if (code < 0 || code >= kInputKinds) continue;
        ++delivered_[code];
        const auto kind = static_cast<InputKind>(code);
        const engine::Vec2 at{events[3 * i + 1], events[3 * i + 2]};
        switch (kind) {
          case InputKind::PointerDown:
            input.pointer.push_back({engine::PointerEvent::Type::Down, at});
            break;
          case InputKind::PointerMove:
            input.pointer.push_back({engine::PointerEvent::Type::Move, at});
            break;
          case InputKind::PointerUp:
            input.pointer.push_back({engine::PointerEvent::Type::Up, at});
            break;
          case InputKind::Back:
            input.back = true;
            break;
          case InputKind::Pause:
            input.appPause = true;
            break;
          case InputKind::Resume:
            input.appResume = true;
            hiddenMs_ = std::max(0.0f, events[3 * i + 1]);
            break;
        }
      }
      if (count < 64) break;
    }
    return input;
  }

  void finish() {
    finished_ = true;
    app().shutdown();
    pocket_web_quit();  // the page's frame loop ends with it
  }

  web::WebAudioOutput audio_;
  WebServices services_;
  std::unique_ptr<game::GameApp> app_;
  std::unique_ptr<common::DemoMode> demo_;  // "?demo", until the player's first touch
  [[nodiscard]] game::GameApp& app() const { return demo_ ? demo_->game() : *app_; }
  engine::PrimitiveBatch batch_;
  web::RepaintPlanner planner_;
  web::BatchEncoder encoder_;
  web::BatchEncoder texts_;
  std::optional<double> lastFrameMs_;
  common::AwayTime away_;
  double hiddenMs_ = 0;
  std::array<uint32_t, kInputKinds> delivered_{};
  int width_ = 0, height_ = 0;
  engine::SafeInsets safeInsets_;
  bool finished_ = false;
};

}  // namespace

extern "C" {

// The page's frame loop (glue.js) calls it for each frame; canvas: what the canvas holds
// (RepaintPlanner::Canvas: 0 lost, 1 kept, 2 kept with texts in another font). True when the
// canvas was painted.
EMSCRIPTEN_KEEPALIVE bool pocket_web_frame(void* app, int canvas) {
  const auto held = canvas == 1   ? web::RepaintPlanner::Canvas::Kept
                    : canvas == 2 ? web::RepaintPlanner::Canvas::KeptUnmeasured
                                  : web::RepaintPlanner::Canvas::Lost;
  return static_cast<WebApp*>(app)->frame(held);
}

EMSCRIPTEN_KEEPALIVE void pocket_web_pump(void* app) {
  static_cast<WebApp*>(app)->pump();
}

EMSCRIPTEN_KEEPALIVE void pocket_web_repaint_whole(void* app) {
  static_cast<WebApp*>(app)->repaintWhole();
}

EMSCRIPTEN_KEEPALIVE void pocket_web_texts(void* app) {
  static_cast<WebApp*>(app)->sendTexts();
}

// The active scene's name, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* pocket_web_scene(void* app) {
  static std::string name;
  name = static_cast<WebApp*>(app)->sceneName();
  return name.c_str();
}

// Writes a shown object's position (x, y in canvas pixels) into out; false when nothing
// shown matches query (see object_lookup.h).
EMSCRIPTEN_KEEPALIVE bool pocket_web_find_object(void* app, const char* query, float* out) {
  const std::optional<engine::Vec2> at = static_cast<WebApp*>(app)->findObject(query);
  if (!at) return false;
  out[0] = at->x;
  out[1] = at->y;
  return true;
}

// 0: no full-screen ad; 1: one shows; 2: one shows and its close control (x, y) is in out.
EMSCRIPTEN_KEEPALIVE int pocket_web_ad_state(void* app, float* out) {
  const auto* web = static_cast<WebApp*>(app);
  if (!web->adShowing()) return 0;
  const std::optional<engine::Vec2> close = web->adCloseControl();
  if (!close) return 1;
  out[0] = close->x;
  out[1] = close->y;
  return 2;
}

// The engine's real time (unscaled seconds, time away included).
EMSCRIPTEN_KEEPALIVE double pocket_web_real_time(void* app) {
  return static_cast<WebApp*>(app)->realTime();
}

// Events handed to the game so far, by kind: down, move, up, back, pause, resume.
EMSCRIPTEN_KEEPALIVE void pocket_web_input_counts(void* app, uint32_t* out) {
  const auto& counts = static_cast<WebApp*>(app)->delivered();
  for (size_t i = 0; i < counts.size(); ++i) out[i] = counts[i];
}

// Heap figures in bytes: [wasm memory, malloc's current footprint, in use by malloc,
// malloc's peak footprint, the heap's end (everything above it is still free)].
EMSCRIPTEN_KEEPALIVE void pocket_web_heap(double* out) {
  const struct mallinfo info = mallinfo();
  out[0] = static_cast<double>(__builtin_wasm_memory_size(0)) * 65536.0;
  out[1] = static_cast<double>(info.arena);
  out[2] = static_cast<double>(info.uordblks);
  out[3] = static_cast<double>(info.usmblks);
  out[4] = static_cast<double>(reinterpret_cast<uintptr_t>(sbrk(0)));
}

}  // extern "C"

int main() {
  std::unique_ptr<WebApp> app;
  try {
    app = std::make_unique<WebApp>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "The game could not start: %s\n", e.what());
    return 1;
  }
  // The page's frame loop owns the app from here on; the page lives as long as it does.
  pocket_web_init(app.release());
  return 0;
}
