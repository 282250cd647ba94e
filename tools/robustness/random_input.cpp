// pocket-clinic-random-input: plays seeded random input into the whole game, headless, and
// writes what it played as an input recording (replayable with `pocket-clinic-sim replay`).
//
//   pocket-clinic-random-input --seed N [--events N] [--record FILE] [--data-dir DIR] [--scene NAME]
//                              [--key KEY=VALUE ...] [--lead-in SCRIPT [--lead-in-until SCREEN]]
//
// --scene: the first launch starts in that scene (as the sim's --scene does); later launches go
// through the splash as a player's do. --key: a stored value set before the first launch (progress,
// so that later screens are open). --lead-in: a driver script (tests/e2e's language) played on the
// first launch before the random events, recorded with them, e.g. the long exact sequence that
// leads to a screen random input does not reach; --lead-in-until: it stops after the first line
// at whose end the hub's menu stack has that screen on top (a script that ends first fails the
// run). What the lead-in passes through is not counted as visited.
// Events: taps on and near the shown controls, taps anywhere (off screen too), drags from
// controls to controls or anywhere, what a shown hint asks (a tap, a drag, a hold), back presses, pause and resume with odd gaps, idle
// stretches at odd frame times, screen-size changes. When the game quits, or a scene has shown
// no control for a minute, it is launched again on the same data (the recording goes on in
// FILE.1, FILE.2, ...).
//
// A tap on a shown control that raises its handler must change something a player would notice
// there and then: an object shown, hidden, moved, turned or resized, a control switched, a picture,
// colour or text, the scene or a scene load, the game clock, a delayed call or routine started, a
// log line, a sound, a stored value, an ad. A handler that changes none of these fails the run
// ("does nothing", naming the control and the scene).
//
// At the end the run looks for a way out of the scene it is in (after closing an ad that covers
// it, as a player would): a shown control that does something, or the scene moving on by itself
// within 30 s. A line the game logs as an error, or a launch again out of a dead end, fails the
// run at once. Prints
//   seed N: E events, F frames, L launches (R after a dead end), visited A,B,C, screens S,T, ended in SCENE:
//     ok | stuck (why) | error (the line, in SCENE) | dead end (in SCENE) | does nothing (the control, in SCENE)
// (screens: the hub's screens that were the top of its menu stack). Exit status 0 when there is a
// way out, 3 when stuck, 4 on a logged error, 5 on a dead end, 6 on a control that does nothing, 2
// on bad arguments. Crashes, sanitizer reports and hangs are for the caller to see
// (tools/random_input.sh).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/file_settings_backend.h"
#include "engine/draw/graphic.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "engine/input/pointer_targets.h"
#include "engine/input/ui_button.h"
#include "engine/services/simulated_ad_sdk.h"
#include "game/foundation/hint.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/sprite_button.h"
#include "game/game_app.h"
#include "game/theatre/nose_surgery_zoom.h"
#include "apps/common/input_recorder.h"
#include "apps/sim/driver.h"
#include "apps/sim/script.h"

namespace {

struct Options {
  uint64_t seed = 1;
  long events = 1000;
  std::string record;
  std::string dataDir;
  std::string scene;
  std::vector<std::pair<std::string, int32_t>> keys;
  std::string leadIn;
  std::string leadInUntil;
};

struct Size {
  int w, h;
};
// Phones upright and on their side, a tablet, tiny and huge windows.
const Size kSizes[] = {{390, 844}, {720, 1280}, {1080, 1920}, {844, 390}, {320, 480},
                       {2048, 2732}, {1, 1}, {3, 7000}, {1280, 720}, {412, 915}};
const double kFrameTimes[] = {1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 30, 1.0 / 240, 0.1, 0.25, 0.0};
const double kGaps[] = {0, 1e-4, 0.016, 0.25, 2, 9.5, 10};
// A minute of the player's time (frames of no time, as at a zero frame time, do not count).
constexpr double kGiveUpSeconds = 60;
// A click that changes nothing this soon after one on the same control that did is the same
// action still under way (seconds of real time).
constexpr double kUnderWaySeconds = 2;
// The scene whose menu stack's screens are counted apart.
constexpr const char* kHubScene = "Hub";

// FNV-1a over the bytes of plain values.
class Digest {
 public:
  template <class T>
  void add(const T& v) {
    addBytes(&v, sizeof v);
  }
  void add(const std::string& s) {
    add(s.size());
    addBytes(s.data(), s.size());
  }
  void addBytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) value_ = (value_ ^ b[i]) * 0x100000001b3ull;
  }
  [[nodiscard]] uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

class Runner {
 public:
  explicit Runner(const Options& o) : options_(o), rng_(o.seed * 0x9e3779b97f4a7c15ull + 1) {
    launch();
    if (!options_.leadIn.empty()) leadIn();
  }

  // Plays the events; stops early at the first logged error or dead end (see failure()).
  void run() {
    for (long i = 0; i < options_.events && failure_.empty(); ++i) {
      event();
      if (!failure_.empty()) break;
      if (app_->engine().quitRequested()) {
        relaunch();
      } else if (deadSeconds_ > kGiveUpSeconds) {
        // Nothing to do for a minute: the player would close the game and start it again.
        ++restarts_;
        failure_ = "dead end (in " + sceneName() + ": no shown control for a minute)";
        status_ = 5;
        printLastLog("log before the dead end");
      }
    }
  }
  [[nodiscard]] const std::string& failure() const { return failure_; }
  [[nodiscard]] int status() const { return status_; }

  // A way out of the scene the run ended in, or why there is none.
  [[nodiscard]] std::string wayOut() {
    const std::string scene = sceneName();
    if (auto* ads = app_->ads(); ads != nullptr && ads->showingFormat()) {
      for (int f = 0; f < 60 * 31 && !ads->close(); ++f) step({}, 1.0 / 60);
      if (ads->showingFormat()) return "an ad covers the screen and cannot be closed";
      step({}, 1.0 / 60);
      if (sceneName() != scene) return "";
    }
    if (!controls().empty()) return "";
    for (int f = 0; f < 60 * 30; ++f) {
      // An ad that comes up meanwhile holds the game: the player closes it once it may be closed.
      if (auto* ads = app_->ads(); ads != nullptr && ads->showingFormat()) (void)ads->close();
      step({}, 1.0 / 60);
      if (sceneName() != scene || app_->engine().quitRequested()) return "";
    }
    if (!controls().empty()) return "";
    return "no shown control and the scene does not move on within 30 s";
  }

  // Quits as a player would: the settings are saved.
  void end() { app_->shutdown(); }

  [[nodiscard]] std::string sceneName() const { return app_->engine().activeScene().name; }
  [[nodiscard]] long frames() const { return frames_; }
  [[nodiscard]] std::string visited() const {
    std::string out;
    for (const auto& s : visited_) out += (out.empty() ? "" : ",") + s;
    return out;
  }
  [[nodiscard]] std::string screens() const {
    std::string out;
    for (const auto& s : screens_) out += (out.empty() ? "" : ",") + s;
    return out.empty() ? "-" : out;
  }
  [[nodiscard]] int launches() const { return launches_; }
  [[nodiscard]] int restarts() const { return restarts_; }

 private:
  void launch() {
    game::GameOptions r;
    if (options_.dataDir.empty()) {
      r.settings = std::make_unique<engine::MemorySettingsBackend>();
    } else {
      r.settings = std::make_unique<engine::FileSettingsBackend>(options_.dataDir);
      r.dataDir = options_.dataDir;
    }
    r.seed = options_.seed;
    r.logToStderr = false;
    if (launches_ == 0) {
      r.firstScene = options_.scene;
      if (!options_.keys.empty()) presetKeys(r);
    }
    app_ = std::make_unique<game::GameApp>(std::move(r));
    lastEffect_.clear();
    app_->engine().log().setCaptureLimit(2000);
    engine::Engine* e = &app_->engine();
    e->log().setSink([this, e](const engine::LogLine& line) {
      ++logLines_;
      if (line.level != engine::LogLevel::Error || !failure_.empty()) return;
      failure_ = "error (" + line.text + ", in " + e->activeScene().name + ")";
      status_ = 4;
    });
    if (!app_->boot()) {
      std::string why;
      for (const auto& line : app_->engine().log().lines()) {
        if (line.level == engine::LogLevel::Error) why = line.text;
      }
      std::printf("seed %llu: error (the game did not start: %s)\n", (unsigned long long)options_.seed, why.c_str());
      std::fflush(stdout);
      std::exit(4);
    }
    if (!options_.record.empty()) {
      const std::string path = launches_ == 0 ? options_.record : options_.record + "." + std::to_string(launches_);
      if (!recorder_.open(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(2);
      }
    }
    ++launches_;
    frameIndex_ = 0;
    sizeChanged_ = true;
    probed_.clear();
    deadScene_.clear();  // a launch starts its own count of time with no control
  }

  // The --lead-in script through the sim's driver, each frame recorded, until its end or the
  // --lead-in-until screen. A line that fails, or an end short of the screen, fails the run.
  void leadIn() {
    const sim::Script script = sim::loadScript(options_.leadIn);
    std::string why = script.error;
    sim::DriverOptions d;
    d.onFrame = [this](const engine::FrameInput& in, double dt) { (void)noteFrame(in, dt); };
    app_->setScreenSize(size_.w, size_.h);
    sim::Driver driver(*app_, d);
    bool reached = options_.leadInUntil.empty();
    // The whole script is checked first, as the driver's run does; then it runs line by line.
    if (why.empty()) why = sim::checkScript(script, {1.0 / 60, {}});
    for (size_t i = 0; why.empty() && i < script.lines.size(); ++i) {
      if (!driver.runLine(script.lines[i])) why = driver.failure();
      if (!options_.leadInUntil.empty() && hubScreen() == options_.leadInUntil) {
        reached = true;
        break;
      }
    }
    if (why.empty() && !reached) why = "it ended before the hub showed " + options_.leadInUntil;
    if (!why.empty() && failure_.empty()) {
      failure_ = "error (the lead-in " + options_.leadIn + " failed: " + why + ")";
      status_ = 4;
    }
  }

  // The --key values, stored before the game reads its settings.
  void presetKeys(game::GameOptions& r) const {
    if (options_.dataDir.empty()) {
      std::map<std::string, int32_t> values(options_.keys.begin(), options_.keys.end());
      auto memory = std::make_unique<engine::MemorySettingsBackend>();
      memory->primary = engine::SettingsStore::serialize(values);
      r.settings = std::move(memory);
      return;
    }
    engine::SettingsStore store(std::make_unique<engine::FileSettingsBackend>(options_.dataDir));
    for (const auto& [key, value] : options_.keys) store.setInt(key, value);
    if (!store.save()) {
      std::fprintf(stderr, "--key: cannot save the settings in %s\n", options_.dataDir.c_str());
      std::exit(2);
    }
  }

  void relaunch() {
    app_->shutdown();
    recorder_.close();
    app_.reset();
    launch();
  }

  // A frame about to run: a new screen size goes into it, it is recorded and counted.
  engine::FrameInput noteFrame(engine::FrameInput in, double dt) {
    if (sizeChanged_) {
      in.screenWidth = size_.w;
      in.screenHeight = size_.h;
      sizeChanged_ = false;
    }
    if (recorder_.isOpen()) {
      common::RecordedFrame f;
      f.index = frameIndex_;
      f.dt = dt;
      f.input = in;
      recorder_.write(f);
    }
    ++frameIndex_;
    ++frames_;
    return in;
  }

  void step(engine::FrameInput in, double dt) {
    in = noteFrame(in, dt);
    bool release = false;
    for (const auto& p : in.pointer) release = release || p.type == engine::PointerEvent::Type::Up;
    if (release) {
      // A click is raised on the release: each handler is measured against what was there before.
      probeControls();
      lastSeen_ = observable();
    }
    app_->step(in, dt);
    if (release) judgeClicks();
    visited_.insert(sceneName());
    if (sceneName() == kHubScene) noteHubScreen();
    // Time in one scene without a control to use (checked now and then: it walks the tree).
    deadStep_ += dt;
    if (sceneName() != deadScene_) {
      deadScene_ = sceneName();
      deadSeconds_ = 0;
      deadStep_ = 0;
    } else if (frames_ % 30 == 0) {
      // A full-screen ad has its own way out (its close control, or its end).
      const auto* ads = app_->ads();
      const bool adShown = ads != nullptr && ads->showingFormat();
      deadSeconds_ = controls().empty() && !adShown ? deadSeconds_ + deadStep_ : 0;
      deadStep_ = 0;
    }
  }

  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
  bool chance(double p) { return uniform(0, 1) < p; }
  template <class T, size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(int(N))];
  }

  // Shown controls that do something when clicked: buttons and sprite buttons.
  [[nodiscard]] std::vector<engine::GameObject*> controls() const {
    std::vector<engine::GameObject*> out;
    for (auto* b : app_->engine().findObjectsOfType<engine::Button>()) {
      if (b->enabled() && b->interactable && !b->onClick.calls.empty()) out.push_back(&b->gameObject());
    }
    for (auto* b : app_->engine().findObjectsOfType<game::SpriteButton>()) {
      if (b->enabled() && !b->onClick.calls.empty()) out.push_back(&b->gameObject());
    }
    return out;
  }

  // Every shown control with a handler reports its clicks (once: a control copied at run time
  // carries its source's listener, which is dropped first; the game adds none of its own).
  void probeControls() {
    for (auto* b : app_->engine().findObjectsOfType<engine::Button>()) probe(*b, b->onClick);
    for (auto* b : app_->engine().findObjectsOfType<game::SpriteButton>()) probe(*b, b->onClick);
  }
  void probe(engine::Behaviour& control, engine::EventList& onClick) {
    if (onClick.calls.empty()) return;
    auto& seen = probed_[&control];
    if (!seen.expired() && seen.lock().get() == &control) return;
    std::weak_ptr<engine::Behaviour> self = control.weak_from_this();
    seen = self;
    onClick.removeAllListeners();
    onClick.addListener([this, self] { clicked(self); });
  }

  // After a control's handler ran: what changed since the frame began (or since the previous
  // handler of this frame). The handlers one click raises on one object count together (a lock
  // may carry a button that gives way to its sprite button once open).
  void clicked(const std::weak_ptr<engine::Behaviour>& control) {
    const uint64_t now = observable();
    const auto b = control.lock();
    const bool changed = now != lastSeen_ || (b && quietByDesign(b->gameObject()));
    lastSeen_ = now;
    const std::string path = b ? b->gameObject().path() : std::string("a control since destroyed");
    auto [it, first] = clicks_.try_emplace(path, changed);
    if (!first) it->second = it->second || changed;
  }

  // A control the game means to do nothing now: the bone of a nose zoom after its third tap
  // (those taps are only counted).
  [[nodiscard]] bool quietByDesign(const engine::GameObject& o) const {
    for (const auto* z : app_->engine().findObjectsOfType<game::NoseSurgeryZoom>()) {
      if (z->bone.get() == &o && z->boneClickCounter > 3) return true;
    }
    return false;
  }

  // At the end of a frame with clicks: an object whose handlers changed nothing fails the run,
  // unless a click on it did something a moment ago (what it started is still under way: a slip
  // already flying off, a tween already playing).
  void judgeClicks() {
    const double now = app_->engine().time().unscaledTime;
    for (const auto& [path, changed] : clicks_) {
      if (changed) lastEffect_[path] = now;
      if (changed || !failure_.empty()) continue;
      if (auto it = lastEffect_.find(path); it != lastEffect_.end() && now - it->second <= kUnderWaySeconds) continue;
      std::string where = sceneName();
      if (where == kHubScene && !hubScreen_.empty()) where += ", screen " + hubScreen_;
      failure_ = "does nothing (a tap on " + path + " changed nothing, in " + where + ")";
      status_ = 6;
      printLastLog("log before the tap");
    }
    clicks_.clear();
  }

  // What the game said last, for the one who looks into a failure.
  void printLastLog(const char* what) const {
    const auto& lines = app_->engine().log().lines();
    for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
      std::fprintf(stderr, "%s: %s\n", what, lines[i].text.c_str());
  }

  // What a player could notice, as one number (see the top of this file).
  [[nodiscard]] uint64_t observable() const {
    engine::Engine& e = app_->engine();
    Digest d;
    d.add(e.activeScene().name);
    d.add(e.sceneHandle());
    d.add(e.sceneLoadPending());
    d.add(e.structureVersion());
    d.add(e.time().timeScale);
    d.add(e.pendingCallCount());
    d.add(e.runningRoutineCount());
    d.add(logLines_);
    if (auto* audio = app_->recordedAudio()) d.add(audio->events().size());
    for (const auto& [key, value] : app_->settings().values()) {
      d.add(key);
      d.add(value);
    }
    if (auto* ads = app_->ads()) d.add(ads->showingFormat().has_value());
    const auto visit = [&d](const auto& self, const engine::GameObject& o) -> void {
      d.add(o.activeSelf());
      d.add(o.localPosition);
      d.add(o.localRotation);
      d.add(o.localScale);
      // Not the tint, nor a sprite button's own colour and picture: a press and release change
      // them on every control they touch.
      const bool spriteButton = o.getComponent<game::SpriteButton>() != nullptr;
      for (const auto& c : o.components()) {
        d.add(c->enabled());
        if (spriteButton) continue;
        if (const auto* g = dynamic_cast<const engine::Graphic*>(c.get())) {
          d.add(g->color);
          d.add(g->isFading());
        }
        if (const auto* i = dynamic_cast<const engine::Image*>(c.get())) d.add(i->sprite.str());
        if (const auto* t = dynamic_cast<const engine::Text*>(c.get())) d.add(t->text);
        if (const auto* b = dynamic_cast<const engine::Button*>(c.get())) d.add(b->interactable);
      }
      for (const auto& child : o.children()) self(self, *child);
    };
    for (const auto* root : e.roots()) visit(visit, *root);
    return d.value();
  }

  // The hub's screen on top of its menu stack; empty outside the hub or with none.
  [[nodiscard]] std::string hubScreen() const {
    if (sceneName() != kHubScene) return "";
    const auto managers = app_->engine().findObjectsOfType<game::MenuManager>();
    if (managers.empty() || managers.front()->navigationStack.empty()) return "";
    const game::BaseMenu* top = managers.front()->GetMenuForState(managers.front()->navigationStack.back());
    return top == nullptr ? "" : top->gameObject().name;
  }
  void noteHubScreen() {
    std::string top = hubScreen();
    if (top.empty()) return;
    hubScreen_ = std::move(top);
    screens_.insert(hubScreen_);
  }

  // Where a pointer goes next: near a control most of the time, else anywhere (a little off
  // screen too).
  engine::Vec2 target(double nearControl) {
    // A full-screen ad holds the game: its close control, once shown, is the control to use.
    if (auto* ads = app_->ads(); ads != nullptr && ads->showingFormat() && chance(nearControl)) {
      if (const auto close = ads->closeControlRect(app_->mapping())) {
        return {float(close->x + uniform(0, close->w)), float(close->y + uniform(0, close->h))};
      }
    }
    const auto list = controls();
    if (!list.empty() && chance(nearControl)) {
      const engine::Vec2 p = engine::screenPointOf(app_->engine(), *list[size_t(below(int(list.size())))]);
      const double spread = chance(0.5) ? 4 : 40;
      return {float(p.x + std::normal_distribution<double>(0, spread)(rng_)),
              float(p.y + std::normal_distribution<double>(0, spread)(rng_))};
    }
    return {float(uniform(-20, size_.w + 20)), float(uniform(-20, size_.h + 20))};
  }

  void pointer(engine::PointerEvent::Type type, engine::Vec2 at, double dt = 1.0 / 60) {
    engine::FrameInput in;
    in.pointer.push_back({type, at});
    step(in, dt);
  }

  void idle(int frames, double dt) {
    for (int i = 0; i < frames; ++i) step({}, dt);
  }

  void event() {
    using Type = engine::PointerEvent::Type;
    const int roll = below(100);
    if (roll < 34) {  // a tap on or near a control, held a moment
      const engine::Vec2 at = target(0.9);
      pointer(Type::Down, at);
      idle(below(6), 1.0 / 60);
      pointer(Type::Up, chance(0.9) ? at : target(0.3));
    } else if (roll < 42) {  // a tap anywhere
      const engine::Vec2 at = target(0);
      pointer(Type::Down, at);
      pointer(Type::Up, at);
    } else if (roll < 60) {  // a drag
      const engine::Vec2 from = target(0.8);
      const engine::Vec2 to = target(0.6);
      const int steps = 2 + below(28);
      pointer(Type::Down, from);
      for (int s = 1; s <= steps; ++s) {
        const float t = float(s) / float(steps);
        pointer(Type::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      }
      pointer(Type::Up, to);
    } else if (roll < 66) {  // back
      engine::FrameInput in;
      in.back = true;
      step(in, 1.0 / 60);
    } else if (roll < 71) {  // away and back, with an odd gap
      engine::FrameInput pause;
      pause.appPause = true;
      step(pause, 1.0 / 60);
      idle(below(3), 0);
      engine::FrameInput resume;
      resume.appResume = true;
      step(resume, pick(kGaps));
    } else if (roll < 74) {  // the screen changes shape
      size_ = pick(kSizes);
      sizeChanged_ = true;
      step({}, 1.0 / 60);
    } else if (roll < 77) {  // several pointer events in one frame, in odd orders
      engine::FrameInput in;
      const int n = 2 + below(4);
      for (int i = 0; i < n; ++i) in.pointer.push_back({Type(below(3)), target(0.7)});
      step(in, 1.0 / 60);
      pointer(Type::Up, target(0));
    } else if (roll < 89) {  // what a shown hint asks (so that runs get deep into each scene)
      followHint();
    } else {  // idle, mostly short, sometimes long, at an odd frame time now and then
      const double dt = pick(kFrameTimes);
      const int frames = chance(0.04) ? 300 + below(600) : 1 + below(40);
      idle(frames, dt);
    }
  }

  // A tap on, a drag or a hold of a shown hint's subject (onto its target), as a player following
  // the guide hands would; a short idle when no hint is shown.
  void followHint() {
    using Type = engine::PointerEvent::Type;
    const auto hints = game::Hint::actionable(app_->engine());
    const game::Hint* h = hints.empty() ? nullptr : hints[size_t(below(int(hints.size())))];
    const engine::GameObject* subject = h != nullptr ? h->subject.get() : nullptr;
    if (subject == nullptr) {
      idle(1 + below(20), 1.0 / 60);
      return;
    }
    // Read before the first frame: a frame may take the hint and its objects away.
    const engine::Vec2 from = engine::screenPointOf(app_->engine(), *subject);
    const std::string action = h->action;
    const float seconds = h->seconds;
    const engine::GameObject* onto = h->target.get();
    if (action == "tap" || onto == nullptr) {
      pointer(Type::Down, from);
      idle(below(4), 1.0 / 60);
      pointer(Type::Up, from);
      return;
    }
    const engine::Vec2 to = engine::screenPointOf(app_->engine(), *onto);
    pointer(Type::Down, from);
    const int steps = 8 + below(16);
    for (int s = 1; s <= steps; ++s) {
      const float t = float(s) / float(steps);
      pointer(Type::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    if (action == "hold") {
      for (int f = int(seconds * 60) + 6; f > 0; --f) pointer(Type::Move, to);
    }
    pointer(Type::Up, to);
  }

  Options options_;
  std::mt19937_64 rng_;
  std::unique_ptr<game::GameApp> app_;
  common::InputRecorder recorder_;
  Size size_{720, 1280};
  bool sizeChanged_ = true;
  uint64_t frameIndex_ = 0;
  long frames_ = 0;
  int launches_ = 0;
  int restarts_ = 0;
  std::string deadScene_;
  double deadSeconds_ = 0;  // time in this scene with no control to use, as of the last check
  double deadStep_ = 0;     // time since the last check
  std::string failure_;
  int status_ = 0;
  std::set<std::string> visited_;
  std::set<std::string> screens_;
  std::string hubScreen_;
  std::map<const engine::Behaviour*, std::weak_ptr<engine::Behaviour>> probed_;
  uint64_t lastSeen_ = 0;
  std::map<std::string, bool> clicks_;
  std::map<std::string, double> lastEffect_;  // when a click on each object last changed something  // this frame's clicked objects: did their handlers change something
  uint64_t logLines_ = 0;
};

int usage() {
  std::fprintf(stderr,
               "usage: pocket-clinic-random-input --seed N [--events N] [--record FILE] [--data-dir DIR] [--scene NAME] "
               "[--key KEY=VALUE ...] [--lead-in SCRIPT [--lead-in-until SCREEN]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string v = argv[++i];
    char* end = nullptr;
    if (a == "--seed") {
      o.seed = std::strtoull(v.c_str(), &end, 10);
    } else if (a == "--events") {
      o.events = std::strtol(v.c_str(), &end, 10);
      if (o.events < 0 || o.events > 100000000) return usage();
    } else if (a == "--record") {
      o.record = v;
      continue;
    } else if (a == "--data-dir") {
      o.dataDir = v;
      continue;
    } else if (a == "--scene") {
      o.scene = v;
      continue;
    } else if (a == "--lead-in") {
      o.leadIn = v;
      continue;
    } else if (a == "--lead-in-until") {
      o.leadInUntil = v;
      continue;
    } else if (a == "--key") {
      const size_t eq = v.find('=');
      if (eq == 0 || eq == std::string::npos) return usage();
      const long n = std::strtol(v.c_str() + eq + 1, &end, 10);
      if (end == v.c_str() + eq + 1 || *end != '\0' || n != long(int32_t(n))) return usage();
      o.keys.emplace_back(v.substr(0, eq), int32_t(n));
      continue;
    } else {
      return usage();
    }
    if (end == nullptr || *end != '\0') return usage();
  }
  if (!o.leadInUntil.empty() && o.leadIn.empty()) return usage();
  Runner runner(o);
  runner.run();
  const std::string ended = runner.sceneName();
  const std::string why = runner.failure().empty() ? runner.wayOut() : "";
  runner.end();
  const std::string result = !runner.failure().empty() ? runner.failure() : why.empty() ? "ok" : "stuck (" + why + ")";
  std::printf("seed %llu: %ld events, %ld frames, %d launches (%d after a dead end), visited %s, screens %s, ended in %s: %s\n",
              (unsigned long long)o.seed, o.events, runner.frames(), runner.launches(), runner.restarts(),
              runner.visited().c_str(), runner.screens().c_str(), ended.c_str(), result.c_str());
  if (!runner.failure().empty()) return runner.status();
  return why.empty() ? 0 : 3;
}
