#include "apps/sim/driver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "apps/sim/screenshot.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/event_list.h"
#include "engine/draw/draw_list_builder.h"
#include "engine/draw/screen.h"
#include "engine/draw/sprite_painter.h"
#include "engine/input/pointer_targets.h"
#include "engine/services/simulated_ad_sdk.h"
#include "game/game_app.h"
#include "game/object_lookup.h"
#include "game/rewards/ads_manager_wrapper.h"

namespace sim {

namespace {

using Words = std::vector<std::string>;

std::string join(const Words& words, size_t from) {
  std::string out;
  for (size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

// A number word the script check has let through.
double numberAt(const Words& w, size_t i) {
  return i < w.size() ? std::strtod(w[i].c_str(), nullptr) : 0;
}

}  // namespace

// What each command and check does, in the tables below.
struct Driver::Handlers {
  using Command = bool (*)(Driver& d, const ScriptLine& line);
  // w[i] is the check's name; found tells what was there instead (describe false: it may be short).
  using Check = bool (*)(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                         bool describe);

  struct CommandEntry {
    std::string_view name;
    Command run;
    bool afterQuit;  // may run once the game has quit (checks, a relaunch, a picture)
  };
  struct CheckEntry {
    std::string_view name;
    Check evaluate;
  };

  static const CommandEntry* command(std::string_view name);
  static const CheckEntry* check(std::string_view name);

  // Commands.
  static bool launch(Driver&, const ScriptLine&) { return true; }  // the command line launched the game
  static bool relaunch(Driver& d, const ScriptLine& line);
  static bool wait(Driver& d, const ScriptLine& line);
  static bool frames(Driver& d, const ScriptLine& line);
  static bool tap(Driver& d, const ScriptLine& line);  // and press
  static bool release(Driver& d, const ScriptLine& line);
  static bool drag(Driver& d, const ScriptLine& line);
  static bool move(Driver& d, const ScriptLine& line);
  static bool back(Driver& d, const ScriptLine& line);
  static bool keys(Driver& d, const ScriptLine& line);
  static bool app(Driver& d, const ScriptLine& line);
  static bool ads(Driver& d, const ScriptLine& line);
  static bool expect(Driver& d, const ScriptLine& line);
  static bool until(Driver& d, const ScriptLine& line);
  static bool screenshot(Driver& d, const ScriptLine& line);
  static bool call(Driver& d, const ScriptLine& line);

  // Checks.
  static bool quit(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                   bool describe);
  static bool rectBanner(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                         bool describe);
  static bool scene(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                    bool describe);
  static bool presence(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                       bool describe);
  static bool inView(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                     bool describe);
  static bool sides(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                    bool describe);
  static bool log(Driver& d, const Words& w, size_t i, std::string& found, std::string& error, bool describe);
  static bool sound(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                    bool describe);
  static bool logCount(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                       bool describe);
  static bool key(Driver& d, const Words& w, size_t i, std::string& found, std::string& error, bool describe);
  static bool savedKey(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                       bool describe);
  static bool field(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                    bool describe);
};

namespace {

// clang-format off
const Driver::Handlers::CommandEntry kCommands[] = {
    {"launch", Driver::Handlers::launch, true},
    {"relaunch", Driver::Handlers::relaunch, true},
    {"wait", Driver::Handlers::wait, false},
    {"frames", Driver::Handlers::frames, false},
    {"tap", Driver::Handlers::tap, false},
    {"press", Driver::Handlers::tap, false},
    {"release", Driver::Handlers::release, false},
    {"drag", Driver::Handlers::drag, false},
    {"move", Driver::Handlers::move, false},
    {"back", Driver::Handlers::back, false},
    {"app", Driver::Handlers::app, false},
    {"keys", Driver::Handlers::keys, false},
    {"ads", Driver::Handlers::ads, false},
    {"expect", Driver::Handlers::expect, true},
    {"until", Driver::Handlers::until, true},
    {"screenshot", Driver::Handlers::screenshot, true},
    {"call", Driver::Handlers::call, true},
};
// clang-format on

const Driver::Handlers::CheckEntry kChecks[] = {
    {"quit", Driver::Handlers::quit},       {"rect-banner", Driver::Handlers::rectBanner},
    {"scene", Driver::Handlers::scene},     {"shown", Driver::Handlers::presence},
    {"hidden", Driver::Handlers::presence}, {"gone", Driver::Handlers::presence},
    {"in-view", Driver::Handlers::inView},  {"out-of-view", Driver::Handlers::inView},
    {"sides", Driver::Handlers::sides},     {"log", Driver::Handlers::log},
    {"no-log", Driver::Handlers::log},      {"sound", Driver::Handlers::sound},
    {"no-sound", Driver::Handlers::sound},  {"log-count", Driver::Handlers::logCount},
    {"key", Driver::Handlers::key},         {"saved-key", Driver::Handlers::savedKey},
    {"text", Driver::Handlers::field},      {"field", Driver::Handlers::field},
};

}  // namespace

const Driver::Handlers::CommandEntry* Driver::Handlers::command(std::string_view name) {
  for (const auto& c : kCommands) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

const Driver::Handlers::CheckEntry* Driver::Handlers::check(std::string_view name) {
  for (const auto& c : kChecks) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

Driver::Driver(game::GameApp& app, DriverOptions options) : app_(&app), options_(std::move(options)) {
  // Log checks start after what was logged before the driver existed. A relaunch sets the mark to
  // 0 instead, so the new game's log is searched from its first line.
  logMark_ = app_->engine().log().lines().size();
}

const ScriptContext& Driver::context() {
  const auto& entries = app_->engine().buildList().entries();
  if (contextApp_ == app_ && contextScenes_ == entries.size()) return context_;
  context_ = {};
  context_.frameTime = options_.frameTime;
  for (const auto& entry : entries) context_.scenes.emplace_back(entry.index, entry.name);
  contextApp_ = app_;
  contextScenes_ = entries.size();
  return context_;
}

void Driver::frame(engine::FrameInput input) {
  if (options_.trace) {
    for (const auto& p : input.pointer) {
      const char* kind = p.type == engine::PointerEvent::Type::Down   ? "down"
                         : p.type == engine::PointerEvent::Type::Move ? "move"
                                                                      : "up";
      std::fprintf(stderr, "[frame %lld] %s %.1f %.1f\n", (long long)app_->engine().time().frameCount + 1,
                   kind, p.position.x, p.position.y);
    }
    if (input.back)
      std::fprintf(stderr, "[frame %lld] back\n", (long long)app_->engine().time().frameCount + 1);
  }
  if (options_.onFrame) options_.onFrame(input, options_.frameTime);
  app_->step(input, options_.frameTime);
}

bool Driver::run(const Script& script) {
  // The whole script is checked before its first line runs.
  failure_ = checkScript(script, context());
  if (!failure_.empty()) return false;
  for (const auto& line : script.lines) {
    if (!runLine(line)) return false;
  }
  return true;
}

bool Driver::fail(const ScriptLine& line, const std::string& message) {
  failure_ = line.place() + ": " + line.text + "\n  " + message;
  return false;
}

// Refuses a hidden object, since a finger could not aim at it. Presses and the start of a drag go
// through here; the end of a drag does not.
bool Driver::pointAt(engine::GameObject& object, engine::Vec2& screen, std::string& error) const {
  if (!object.activeInHierarchy()) {
    error = "object " + object.path() + " is hidden";
    return false;
  }
  screen = engine::screenPointOf(app_->engine(), object);
  return true;
}

engine::GameObject* Driver::resolve(const std::string& query, std::string& error) const {
  return game::findObject(app_->engine(), query, error);
}

// Rounds up, so a wait is not shorter than asked: 0.05 s at 0.02 s a frame is 2.5, thus 3 frames.
// The small subtraction keeps a quotient such as 3.0000000000000004 from becoming 4. Returns -1
// when the count is out of range, which callers must test before looping.
int64_t Driver::framesFor(double seconds) const {
  const double frames = std::ceil(seconds / options_.frameTime - 1e-9);
  return frames >= 0 && frames <= ScriptLimits::kMaxFrames ? int64_t(frames) : -1;
}

bool Driver::runLine(const ScriptLine& line) {
  // The handlers take the words as the script check lets them through (a line may come here
  // without the whole script checked).
  if (const std::string why = checkLine(line.words, context()); !why.empty()) return fail(line, why);
  const Handlers::CommandEntry* command = Handlers::command(line.words[0]);
  if (command == nullptr) return fail(line, "unknown command '" + line.words[0] + "'");
  // A game that quit has ended like its process: only checks and a relaunch can follow.
  if (app_->engine().quitRequested() && !command->afterQuit) {
    return fail(line, "the game has quit (at frame " + std::to_string(app_->engine().time().frameCount) +
                          "); only checks and relaunch can follow");
  }
  return command->run(*this, line);
}

bool Driver::check(const Words& w, size_t i, std::string& found, std::string& error, bool describe) {
  if (i >= w.size()) {
    error = "expected what to check";
    return false;
  }
  const CheckShape* shape = findCheck(w[i]);
  const Handlers::CheckEntry* entry = Handlers::check(w[i]);
  if (shape == nullptr || entry == nullptr) {
    error = "unknown check '" + w[i] + "'";
    return false;
  }
  if (w.size() - i - 1 < shape->arity) {
    error = "'" + w[i] + "' needs " + std::to_string(shape->arity) + " argument(s)";
    return false;
  }
  return entry->evaluate(*this, w, i, found, error, describe);
}

// Commands.

bool Driver::Handlers::relaunch(Driver& d, const ScriptLine& line) {
  if (!d.options_.relaunch) return d.fail(line, "relaunch is not offered here");
  if (d.pressed_) return d.fail(line, "release the pointer before relaunching");
  d.app_ = d.options_.relaunch();
  d.contextApp_ = nullptr;  // the new game may sit where the old one did
  if (d.app_ == nullptr) return d.fail(line, "the game did not start again");
  d.logMark_ = 0;
  d.soundMark_ = 0;
  return true;
}

bool Driver::Handlers::wait(Driver& d, const ScriptLine& line) {
  const int64_t frames = d.framesFor(numberAt(line.words, 1));
  if (frames < 0)
    return d.fail(line, "more than " + std::to_string(int64_t(ScriptLimits::kMaxFrames)) + " frames");
  for (int64_t f = 0; f < frames; ++f) d.frame();
  return true;
}

bool Driver::Handlers::frames(Driver& d, const ScriptLine& line) {
  const auto n = int64_t(numberAt(line.words, 1));
  for (int64_t f = 0; f < n; ++f) d.frame();
  return true;
}

bool Driver::Handlers::tap(Driver& d, const ScriptLine& line) {
  std::string error;
  auto* o = d.resolve(line.words[1], error);
  engine::Vec2 at;
  if (o == nullptr || !d.pointAt(*o, at, error)) return d.fail(line, error);
  engine::FrameInput down;
  down.pointer.push_back({engine::PointerEvent::Type::Down, at});
  d.frame(down);
  d.pointer_ = at;
  d.pressed_ = true;
  if (line.words[0] == "tap") {
    engine::FrameInput up;
    up.pointer.push_back({engine::PointerEvent::Type::Up, at});
    d.frame(up);
    d.pressed_ = false;
  }
  return true;
}

bool Driver::Handlers::release(Driver& d, const ScriptLine& line) {
  if (!d.pressed_) return d.fail(line, "nothing is pressed");
  engine::FrameInput up;
  up.pointer.push_back({engine::PointerEvent::Type::Up, d.pointer_});
  d.frame(up);
  d.pressed_ = false;
  return true;
}

bool Driver::Handlers::drag(Driver& d, const ScriptLine& line) {
  const auto& w = line.words;
  std::string error;
  auto* from = d.resolve(w[1], error);
  engine::Vec2 start, end;
  if (from == nullptr || !d.pointAt(*from, start, error)) return d.fail(line, error);
  const bool hold = w.size() == 5 && w[4] == "hold";
  if (w[2] == "to") {
    auto* to = d.resolve(w[3], error);
    if (to == nullptr) return d.fail(line, error);
    end = engine::screenPointOf(d.app_->engine(), *to);
  } else {  // by DX DY
    const float ppu = d.app_->mapping().pixelsPerUnit;
    end = {start.x + float(numberAt(w, 3)) * ppu, start.y - float(numberAt(w, 4)) * ppu};
  }
  engine::FrameInput down;
  down.pointer.push_back({engine::PointerEvent::Type::Down, start});
  d.frame(down);
  for (int s = 1; s <= d.options_.dragSteps; ++s) {
    const float t = float(s) / float(d.options_.dragSteps);
    engine::FrameInput move;
    move.pointer.push_back({engine::PointerEvent::Type::Move,
                            {engine::lerp(start.x, end.x, t), engine::lerp(start.y, end.y, t)}});
    d.frame(move);
  }
  if (hold) {  // the finger stays down at the end until release
    d.pointer_ = end;
    d.pressed_ = true;
    return true;
  }
  engine::FrameInput up;
  up.pointer.push_back({engine::PointerEvent::Type::Up, end});
  d.frame(up);
  return true;
}

// The held finger slides by DX DY in the drag's steps and stays down.
bool Driver::Handlers::move(Driver& d, const ScriptLine& line) {
  if (!d.pressed_) return d.fail(line, "nothing is pressed (drag ... hold or press first)");
  const float ppu = d.app_->mapping().pixelsPerUnit;
  const engine::Vec2 start = d.pointer_;
  const engine::Vec2 end{start.x + float(numberAt(line.words, 1)) * ppu,
                         start.y - float(numberAt(line.words, 2)) * ppu};
  for (int s = 1; s <= d.options_.dragSteps; ++s) {
    const float t = float(s) / float(d.options_.dragSteps);
    engine::FrameInput in;
    in.pointer.push_back({engine::PointerEvent::Type::Move,
                          {engine::lerp(start.x, end.x, t), engine::lerp(start.y, end.y, t)}});
    d.frame(in);
  }
  d.pointer_ = end;
  return true;
}

bool Driver::Handlers::back(Driver& d, const ScriptLine&) {
  engine::FrameInput in;
  in.back = true;
  d.frame(in);
  return true;
}

// Each key a frame of its own, as a typist's presses come.
bool Driver::Handlers::keys(Driver& d, const ScriptLine& line) {
  for (char c : line.words[1]) {
    engine::FrameInput in;
    in.keys = std::string(1, c);
    d.frame(in);
  }
  return true;
}

bool Driver::Handlers::app(Driver& d, const ScriptLine& line) {
  const double gap = numberAt(line.words, 2);
  engine::FrameInput in;
  if (line.words[1] == "pause") {
    in.appPause = true;
    d.frame(in);
    d.app_->engine().advanceRealTime(gap);
  } else {
    d.app_->engine().advanceRealTime(gap);
    in.appResume = true;
    d.frame(in);
  }
  return true;
}

bool Driver::Handlers::ads(Driver& d, const ScriptLine& line) {
  const auto& w = line.words;
  auto* ads = d.app_->ads();
  if (ads == nullptr) return d.fail(line, "this game has no advertising SDK");
  if (w[1] == "fill") {
    ads->setFill(w[2] == "on");
  } else if (w[1] == "finish") {
    if (!ads->finish()) return d.fail(line, "no ad is showing");
  } else if (!ads->close()) {
    return d.fail(line, "no ad is showing, or it cannot be closed yet");
  }
  return true;
}

bool Driver::Handlers::expect(Driver& d, const ScriptLine& line) {
  std::string found, error;
  if (d.check(line.words, 1, found, error)) return true;
  if (!error.empty()) return d.fail(line, error);
  return d.fail(line, "expected " + join(line.words, 1) + "\n  found " + found);
}

bool Driver::Handlers::until(Driver& d, const ScriptLine& line) {
  // until CHECK... within SECONDS
  const auto& w = line.words;
  const Words cond(w.begin(), w.end() - 2);
  const int64_t frames = d.framesFor(numberAt(w, w.size() - 1));
  if (frames < 0)
    return d.fail(line, "more than " + std::to_string(int64_t(ScriptLimits::kMaxFrames)) + " frames");
  std::string found, error;
  for (int64_t f = 0; f <= frames; ++f) {
    found.clear();
    error.clear();
    // What was found is told only when the wait ends here.
    const bool quit = d.app_->engine().quitRequested();
    if (d.check(cond, 1, found, error, f == frames || quit)) return true;
    if (!error.empty()) return d.fail(line, error);
    if (quit) return d.fail(line, "the game has quit\n  looked for " + join(cond, 1) + "\n  found " + found);
    if (f < frames) d.frame();
  }
  return d.fail(
      line, "still not true after " + w.back() + " s\n  looked for " + join(cond, 1) + "\n  found " + found);
}

bool Driver::Handlers::screenshot(Driver& d, const ScriptLine& line) {
  const std::filesystem::path file(line.words[1]);
  const std::string path = file.is_absolute() || d.options_.screenshotDir.empty()
                               ? file.string()
                               : (d.options_.screenshotDir / file).string();
  if (d.options_.trace) {
    std::fprintf(stderr, "[frame %lld] screenshot %s\n", (long long)d.app_->engine().time().frameCount,
                 path.c_str());
  }
  if (!d.options_.writeScreenshots) return true;
  std::string error;
  return writeScreenshot(*d.app_, path, error) || d.fail(line, error);
}

bool Driver::Handlers::call(Driver& d, const ScriptLine& line) {
  return d.fail(line,
                "'call' needs the script read from a file (loadScript)");  // the script check says so first
}

// Checks.

bool Driver::Handlers::quit(Driver& d, const Words&, size_t, std::string& found, std::string&,
                            bool describe) {
  engine::Engine& e = d.app_->engine();
  if (describe)
    found =
        e.quitRequested() ? "the game has quit" : "the game is running (scene " + e.activeScene().name + ")";
  return e.quitRequested();
}

bool Driver::Handlers::rectBanner(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                                  bool) {
  const engine::SimulatedAdSdk* ads = d.app_->ads();
  const game::AdsManagerWrapper* bridge = game::AdsManagerWrapper::Instance.get();
  if (ads == nullptr || bridge == nullptr) {
    error = "no advertising bridge in this game";
    return false;
  }
  found = ads->isViewVisible(engine::AdFormat::RectBanner, bridge->RectBannerID) ? "shown" : "hidden";
  return found == w[i + 1];
}

bool Driver::Handlers::scene(Driver& d, const Words& w, size_t i, std::string& found, std::string&,
                             bool describe) {
  const auto scene = d.app_->engine().activeScene();
  if (describe) found = "scene " + scene.name + " (#" + std::to_string(scene.buildIndex) + ")";
  if (!w[i + 1].empty() && w[i + 1][0] == '#') return std::to_string(scene.buildIndex) == w[i + 1].substr(1);
  return scene.name == w[i + 1];
}

// shown, hidden and gone.
bool Driver::Handlers::presence(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                                bool describe) {
  const std::string_view what = w[i];
  auto* o = d.resolve(w[i + 1], error);
  if (o == nullptr) {
    // No shown control with that call counts as hidden; a path must name an object for
    // "hidden" (a misspelt path must not pass) and must name none for "gone".
    const bool noObject = error.rfind("no object", 0) == 0;
    const bool noShownControl = error.rfind("no shown control", 0) == 0;
    found = error;
    error.clear();
    if (what == "hidden") return noShownControl;
    return what == "gone" && (noObject || noShownControl);
  }
  if (what == "gone") {
    if (describe) found = o->path() + " is there";
    return false;
  }
  if (describe) found = o->path() + (o->activeInHierarchy() ? " is shown" : " is hidden");
  return o->activeInHierarchy() == (what == "shown");
}

// in-view and out-of-view: what the frame as drawn now shows of the object, on this screen.
bool Driver::Handlers::inView(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                              bool describe) {
  auto* o = d.resolve(w[i + 1], error);
  if (o == nullptr) return false;
  const engine::Engine& e = d.app_->engine();
  engine::DrawListBuilder builder;
  engine::DrawList list;
  builder.build(e, e.screenWidth(), e.screenHeight(), list);
  const bool in = builder.drawsInView(*o, list);
  if (describe) found = o->path() + (in ? " is in view" : " is out of view");
  return in == (w[i] == "in-view");
}

bool Driver::Handlers::sides(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                             bool) {
  const engine::Engine& e = d.app_->engine();
  if (e.sprites() == nullptr) {
    error = "no sprite catalogue in this game";
    return false;
  }
  const engine::DrawList list = engine::buildDrawList(e, e.screenWidth(), e.screenHeight());
  found = "the sides show " + engine::shownSideArt(list, *e.sprites());
  return found == "the sides show " + w[i + 1];
}

// log and no-log.
bool Driver::Handlers::log(Driver& d, const Words& w, size_t i, std::string& found, std::string&,
                           bool describe) {
  const auto& lines = d.app_->engine().log().lines();
  // Lines are matched in order: a match moves the mark just past the line found.
  size_t at = std::min(d.logMark_, lines.size());
  while (at < lines.size() && lines[at].text.find(w[i + 1]) == std::string::npos) ++at;
  const bool has = at < lines.size();
  const bool wanted = w[i] == "log";
  if (wanted && has) d.logMark_ = at + 1;
  if (describe) {
    found = has ? "it was logged"
                : "not logged since the previous check (last: \"" +
                      (lines.empty() ? std::string() : lines.back().text) + "\")";
  }
  return wanted ? has : !has;
}

// "no-sound" leaves the mark where it is.
bool Driver::Handlers::sound(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                             bool) {
  auto* audio = d.app_->recordedAudio();
  if (audio == nullptr) {
    error = "sounds are not recorded here";
    return false;
  }
  const auto& events = audio->events();
  size_t at = std::min(d.soundMark_, events.size());
  while (at < events.size() && !(events[at].kind == engine::RecordingAudioOutput::Event::Kind::Play &&
                                 events[at].clip == w[i + 1])) {
    ++at;
  }
  found = at < events.size() ? "it was played" : "not played since the previous sound check";
  if (w[i] == "no-sound") return at == events.size();
  if (at < events.size()) d.soundMark_ = at + 1;
  return at < events.size();
}

bool Driver::Handlers::logCount(Driver& d, const Words& w, size_t i, std::string& found, std::string&, bool) {
  const size_t n = d.app_->engine().log().count(w[i + 1], 0);
  found = std::to_string(n) + " time(s)";
  return std::to_string(n) == w[i + 2];
}

bool Driver::Handlers::key(Driver& d, const Words& w, size_t i, std::string& found, std::string&, bool) {
  auto& s = d.app_->settings();
  found = s.hasKey(w[i + 1]) ? "value " + std::to_string(s.getInt(w[i + 1])) : "absent";
  if (w[i + 2] == "absent") return !s.hasKey(w[i + 1]);
  return s.hasKey(w[i + 1]) && std::to_string(s.getInt(w[i + 1])) == w[i + 2];
}

// What storage holds now, as a launch would read it.
bool Driver::Handlers::savedKey(Driver& d, const Words& w, size_t i, std::string& found, std::string&, bool) {
  const auto stored = d.app_->settings().storedValues();
  const auto it = stored.find(w[i + 1]);
  found = it != stored.end() ? "stored value " + std::to_string(it->second) : "not stored";
  if (w[i + 2] == "absent") return it == stored.end();
  return it != stored.end() && std::to_string(it->second) == w[i + 2];
}

// text and field.
bool Driver::Handlers::field(Driver& d, const Words& w, size_t i, std::string& found, std::string& error,
                             bool) {
  const bool text = w[i] == "text";
  auto* o = d.resolve(w[i + 1], error);
  if (o == nullptr) {  // not there (yet): what was found, so that until can wait for it
    found = error;
    error.clear();
    return false;
  }
  const std::string type = text ? "Text" : w[i + 2];
  const std::string fieldName = text ? "text" : w[i + 3];
  const std::string expected = text ? w[i + 2] : w[i + 4];
  engine::Behaviour* b = o->getComponentByType(type);
  if (b == nullptr) {
    error = o->path() + " has no " + type;
    return false;
  }
  if (fieldName == "enabled") {  // every behaviour's switch, though no table lists it
    found = b->enabled() ? "true" : "false";
    return found == expected;
  }
  const engine::FieldInfo* f = b->typeInfo().findField(fieldName);
  if (f == nullptr) {
    error = type + " has no field " + fieldName;
    return false;
  }
  const std::string value = f->toText(*b);
  found = "\"" + value + "\"";
  return value == expected;
}

}  // namespace sim
