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
#include "engine/draw/screen.h"
#include "engine/input/hit_test.h"
#include "engine/services/simulated_ad_sdk.h"
#include "game/game_app.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/object_lookup.h"

namespace sim {

namespace {

std::string join(const std::vector<std::string>& words, size_t from) {
  std::string out;
  for (size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

}  // namespace

Driver::Driver(game::GameApp& app, DriverOptions options) : app_(&app), options_(std::move(options)) {
  logMark_ = app_->engine().log().lines().size();
}

void Driver::frame(engine::FrameInput input) {
  if (options_.trace) {
    for (const auto& p : input.pointer) {
      const char* kind = p.type == engine::PointerEvent::Type::Down ? "down"
                         : p.type == engine::PointerEvent::Type::Move ? "move"
                                                                       : "up";
      std::fprintf(stderr, "[frame %lld] %s %.1f %.1f\n", (long long)app_->engine().time().frameCount + 1, kind,
                   p.position.x, p.position.y);
    }
    if (input.back) std::fprintf(stderr, "[frame %lld] back\n", (long long)app_->engine().time().frameCount + 1);
  }
  if (options_.onFrame) options_.onFrame(input, options_.frameTime);
  app_->step(input, options_.frameTime);
}

bool Driver::run(const Script& script) {
  // The whole script is checked before its first line runs.
  ScriptContext context;
  context.frameTime = options_.frameTime;
  for (const auto& entry : app_->engine().buildList().entries()) context.scenes.emplace_back(entry.index, entry.name);
  failure_ = checkScript(script, context);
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

bool Driver::check(const std::vector<std::string>& w, size_t i, std::string& found, std::string& error,
                   bool describe) {
  engine::Engine& e = app_->engine();
  if (i >= w.size()) {
    error = "expected what to check";
    return false;
  }
  // A view: its comparisons with the check names look at the lengths first (every frame of an
  // until asks again).
  const std::string_view what = w[i];
  auto need = [&](size_t n) {
    if (w.size() - i - 1 < n) {
      error = "'" + std::string(what) + "' needs " + std::to_string(n) + " argument(s)";
      return false;
    }
    return true;
  };
  const auto& lines = e.log().lines();
  if (what == "quit") {
    if (describe) found = e.quitRequested() ? "the game has quit" : "the game is running (scene " + e.activeScene().name + ")";
    return e.quitRequested();
  }
  if (what == "rect-banner") {
    if (!need(1)) return false;
    const engine::SimulatedAdSdk* ads = app_->ads();
    const game::AdsManagerWrapper* bridge = game::AdsManagerWrapper::Instance.get();
    if (ads == nullptr || bridge == nullptr) {
      error = "no advertising bridge in this game";
      return false;
    }
    found = ads->isViewVisible(engine::AdFormat::RectBanner, bridge->RectBannerID) ? "shown" : "hidden";
    return found == w[i + 1];
  }
  if (what == "scene") {
    if (!need(1)) return false;
    const auto scene = e.activeScene();
    if (describe) found = "scene " + scene.name + " (#" + std::to_string(scene.buildIndex) + ")";
    if (!w[i + 1].empty() && w[i + 1][0] == '#') return std::to_string(scene.buildIndex) == w[i + 1].substr(1);
    return scene.name == w[i + 1];
  }
  if (what == "shown" || what == "hidden" || what == "gone") {
    if (!need(1)) return false;
    auto* o = resolve(w[i + 1], error);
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
  if (what == "log" || what == "no-log") {
    if (!need(1)) return false;
    // Lines are matched in order: a match moves the mark just past the line found.
    size_t at = std::min(logMark_, lines.size());
    while (at < lines.size() && lines[at].text.find(w[i + 1]) == std::string::npos) ++at;
    const bool has = at < lines.size();
    if (what == "log" && has) logMark_ = at + 1;
    if (describe) {
      found = has ? "it was logged" : "not logged since the previous check (last: \"" +
                                          (lines.empty() ? std::string() : lines.back().text) + "\")";
    }
    return what == "log" ? has : !has;
  }
  if (what == "sound") {
    if (!need(1)) return false;
    auto* audio = app_->recordedAudio();
    if (audio == nullptr) {
      error = "sounds are not recorded here";
      return false;
    }
    const auto& events = audio->events();
    size_t at = std::min(soundMark_, events.size());
    while (at < events.size() &&
           !(events[at].kind == engine::RecordingAudioOutput::Event::Kind::Play && events[at].clip == w[i + 1])) {
      ++at;
    }
    found = at < events.size() ? "it was played" : "not played since the previous sound check";
    if (at < events.size()) soundMark_ = at + 1;
    return at < events.size();
  }
  if (what == "log-count") {
    if (!need(2)) return false;
    const size_t n = e.log().count(w[i + 1], 0);
    found = std::to_string(n) + " time(s)";
    return std::to_string(n) == w[i + 2];
  }
  if (what == "key") {
    if (!need(2)) return false;
    auto& s = app_->settings();
    found = s.hasKey(w[i + 1]) ? "value " + std::to_string(s.getInt(w[i + 1])) : "absent";
    if (w[i + 2] == "absent") return !s.hasKey(w[i + 1]);
    return s.hasKey(w[i + 1]) && std::to_string(s.getInt(w[i + 1])) == w[i + 2];
  }
  if (what == "saved-key") {  // what storage holds now, as a launch would read it
    if (!need(2)) return false;
    const auto stored = app_->settings().storedValues();
    const auto it = stored.find(w[i + 1]);
    found = it != stored.end() ? "stored value " + std::to_string(it->second) : "not stored";
    if (w[i + 2] == "absent") return it == stored.end();
    return it != stored.end() && std::to_string(it->second) == w[i + 2];
  }
  if (what == "text" || what == "field") {
    if (!need(what == "text" ? 2 : 4)) return false;
    auto* o = resolve(w[i + 1], error);
    if (o == nullptr) {  // not there (yet): what was found, so that until can wait for it
      found = error;
      error.clear();
      return false;
    }
    const std::string type = what == "text" ? "Text" : w[i + 2];
    const std::string fieldName = what == "text" ? "text" : w[i + 3];
    const std::string expected = what == "text" ? w[i + 2] : w[i + 4];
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
  error = "unknown check '" + std::string(what) + "'";
  return false;
}

int64_t Driver::framesFor(double seconds) const {
  const double frames = std::ceil(seconds / options_.frameTime - 1e-9);
  return frames >= 0 && frames <= ScriptLimits::kMaxFrames ? int64_t(frames) : -1;
}

bool Driver::doUntil(const ScriptLine& line) {
  const auto& w = line.words;
  // until CHECK... within SECONDS
  if (w.size() < 4 || w[w.size() - 2] != "within") return fail(line, "expected: until CHECK within SECONDS");
  double seconds = 0;
  std::string error;
  if (!readNumber(w.back(), 0, ScriptLimits::kMaxSeconds, false, seconds, error)) return fail(line, error);
  std::vector<std::string> cond(w.begin(), w.end() - 2);
  const int64_t frames = framesFor(seconds);
  if (frames < 0) return fail(line, "more than " + std::to_string(int64_t(ScriptLimits::kMaxFrames)) + " frames");
  std::string found;
  for (int64_t f = 0; f <= frames; ++f) {
    found.clear();
    error.clear();
    // What was found is told only when the wait ends here.
    if (check(cond, 1, found, error, f == frames || app_->engine().quitRequested())) return true;
    if (!error.empty()) return fail(line, error);
    if (app_->engine().quitRequested()) return fail(line, "the game has quit\n  looked for " + join(cond, 1) + "\n  found " + found);
    if (f < frames) frame();
  }
  return fail(line, "still not true after " + w.back() + " s\n  looked for " + join(cond, 1) + "\n  found " + found);
}

bool Driver::runLine(const ScriptLine& line) {
  const auto& w = line.words;
  const std::string& cmd = w[0];
  std::string error;
  auto number = [&](size_t i, double min, double max, bool whole, double& out) {
    if (i >= w.size()) {
      error = "expected a number as argument " + std::to_string(i);
      return false;
    }
    return readNumber(w[i], min, max, whole, out, error);
  };

  if (cmd == "launch") return true;  // the game is launched by the command line
  if (cmd == "screenshot") {  // the picture of a game that quit can still be taken
    if (w.size() != 2) return fail(line, "expected: screenshot FILE");
    if (!options_.writeScreenshots) return true;
    const std::filesystem::path file(w[1]);
    const std::string path =
        file.is_absolute() || options_.screenshotDir.empty() ? w[1] : (options_.screenshotDir / file).string();
    if (options_.trace) {
      std::fprintf(stderr, "[frame %lld] screenshot %s\n", (long long)app_->engine().time().frameCount, path.c_str());
    }
    return writeScreenshot(*app_, path, error) || fail(line, error);
  }
  if (cmd == "call") return fail(line, "'call' needs the script read from a file (loadScript)");
  // A game that quit has ended like its process: only checks and a relaunch can follow.
  if (app_->engine().quitRequested() && cmd != "relaunch" && cmd != "expect" && cmd != "until") {
    return fail(line, "the game has quit (at frame " + std::to_string(app_->engine().time().frameCount) +
                          "); only checks and relaunch can follow");
  }
  if (cmd == "relaunch") {
    if (!options_.relaunch) return fail(line, "relaunch is not offered here");
    if (pressed_) return fail(line, "release the pointer before relaunching");
    app_ = options_.relaunch();
    if (app_ == nullptr) return fail(line, "the game did not start again");
    logMark_ = 0;
    soundMark_ = 0;
    return true;
  }
  if (cmd == "wait") {
    double s = 0;
    if (!number(1, 0, ScriptLimits::kMaxSeconds, false, s)) return fail(line, error);
    const int64_t frames = framesFor(s);
    if (frames < 0) return fail(line, "more than " + std::to_string(int64_t(ScriptLimits::kMaxFrames)) + " frames");
    for (int64_t f = 0; f < frames; ++f) frame();
    return true;
  }
  if (cmd == "frames") {
    double n = 0;
    if (!number(1, 0, ScriptLimits::kMaxFrames, true, n)) return fail(line, error);
    for (int64_t f = 0; f < int64_t(n); ++f) frame();
    return true;
  }
  if (cmd == "tap" || cmd == "press") {
    if (w.size() != 2) return fail(line, "expected: " + cmd + " OBJECT");
    auto* o = resolve(w[1], error);
    engine::Vec2 at;
    if (o == nullptr || !pointAt(*o, at, error)) return fail(line, error);
    engine::FrameInput down;
    down.pointer.push_back({engine::PointerEvent::Type::Down, at});
    frame(down);
    pointer_ = at;
    pressed_ = true;
    if (cmd == "tap") {
      engine::FrameInput up;
      up.pointer.push_back({engine::PointerEvent::Type::Up, at});
      frame(up);
      pressed_ = false;
    }
    return true;
  }
  if (cmd == "release") {
    if (!pressed_) return fail(line, "nothing is pressed");
    engine::FrameInput up;
    up.pointer.push_back({engine::PointerEvent::Type::Up, pointer_});
    frame(up);
    pressed_ = false;
    return true;
  }
  if (cmd == "drag") {
    if (w.size() < 4) return fail(line, "expected: drag OBJECT to OBJECT [hold], or drag OBJECT by DX DY");
    auto* from = resolve(w[1], error);
    engine::Vec2 start, end;
    if (from == nullptr || !pointAt(*from, start, error)) return fail(line, error);
    const bool hold = w.size() == 5 && w[2] == "to" && w[4] == "hold";
    if (w[2] == "to" && (w.size() == 4 || hold)) {
      auto* to = resolve(w[3], error);
      if (to == nullptr) return fail(line, error);
      end = engine::screenPointOf(app_->engine(), *to);
    } else if (w[2] == "by" && w.size() == 5) {
      double dx = 0, dy = 0;
      const double m = ScriptLimits::kMaxDragUnits;
      if (!number(3, -m, m, false, dx) || !number(4, -m, m, false, dy)) return fail(line, error);
      const float ppu = app_->mapping().pixelsPerUnit;
      end = {start.x + float(dx) * ppu, start.y - float(dy) * ppu};
    } else {
      return fail(line, "expected: drag OBJECT to OBJECT [hold], or drag OBJECT by DX DY");
    }
    engine::FrameInput down;
    down.pointer.push_back({engine::PointerEvent::Type::Down, start});
    frame(down);
    for (int s = 1; s <= options_.dragSteps; ++s) {
      const float t = float(s) / float(options_.dragSteps);
      engine::FrameInput move;
      move.pointer.push_back({engine::PointerEvent::Type::Move, {engine::lerp(start.x, end.x, t), engine::lerp(start.y, end.y, t)}});
      frame(move);
    }
    if (hold) {  // the finger stays down at the end until release
      pointer_ = end;
      pressed_ = true;
      return true;
    }
    engine::FrameInput up;
    up.pointer.push_back({engine::PointerEvent::Type::Up, end});
    frame(up);
    return true;
  }
  if (cmd == "back") {
    engine::FrameInput in;
    in.back = true;
    frame(in);
    return true;
  }
  if (cmd == "app") {
    if (w.size() < 2 || (w[1] != "pause" && w[1] != "resume")) return fail(line, "expected: app pause|resume [GAP]");
    double gap = 0;
    if (w.size() > 2 && !number(2, 0, ScriptLimits::kMaxAwaySeconds, false, gap)) return fail(line, error);
    engine::FrameInput in;
    if (w[1] == "pause") {
      in.appPause = true;
      frame(in);
      app_->engine().advanceRealTime(gap);
    } else {
      app_->engine().advanceRealTime(gap);
      in.appResume = true;
      frame(in);
    }
    return true;
  }
  if (cmd == "ads") {
    auto* ads = app_->ads();
    if (ads == nullptr) return fail(line, "this game has no advertising SDK");
    if (w.size() == 3 && w[1] == "fill" && (w[2] == "on" || w[2] == "off")) {
      ads->setFill(w[2] == "on");
    } else if (w.size() == 2 && w[1] == "finish") {
      if (!ads->finish()) return fail(line, "no ad is showing");
    } else if (w.size() == 2 && w[1] == "close") {
      if (!ads->close()) return fail(line, "no ad is showing, or it cannot be closed yet");
    } else {
      return fail(line, "expected: ads fill on|off, ads finish or ads close");
    }
    return true;
  }
  if (cmd == "expect") {
    std::string found;
    if (check(w, 1, found, error)) return true;
    if (!error.empty()) return fail(line, error);
    return fail(line, "expected " + join(w, 1) + "\n  found " + found);
  }
  if (cmd == "until") return doUntil(line);
  return fail(line, "unknown command '" + cmd + "'");  // checkScript names the nearest
}

}  // namespace sim
