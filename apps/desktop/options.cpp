#include "apps/desktop/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>

namespace desktop {
namespace {

// from_chars stops at the first character it cannot use, so ptr must reach the end: "12x" is
// refused, and so are "-1", "+1" and " 1". A number too large for 64 bits comes back as an error
// in ec.
bool parseUint(const std::string& text, uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// from_chars also reads "inf" and "nan", which isfinite turns away. Exponents are accepted, so
// "1e3" is 1000.
bool parseSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0 && out < 1e6;
}

// Splits at the first x: "450x800" gives 450 and 800, while "450x800x2" leaves "800x2", which
// parseUint refuses. w and h are set only when both halves pass, and the upper limit makes the
// casts to int exact.
bool parseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  uint64_t a = 0, b = 0;
  if (!parseUint(text.substr(0, x), a) || !parseUint(text.substr(x + 1), b)) return false;
  if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

std::string usageText() {
  return "usage: pocket-clinic [options]   (--opt VALUE or --opt=VALUE)\n"
         "  --data-dir DIR        keep settings and logs in DIR\n"
         "  --fresh               start with empty settings\n"
         "  --scene NAME          start in scene NAME instead of the splash\n"
         "  --seed N              seed for the game's random draws\n"
         "  --size WxH            window size in pixels\n"
         "  --record FILE         write every frame's input to FILE\n"
         "  --replay FILE         play input recorded with --record\n"
         "  --fast-replay FILE    the same without waiting for the display, then exit\n"
         "  --screenshot FILE     write a PNG of the window ...\n"
         "  --after SECONDS       ... after that much game time, then exit\n"
         "                        (a fast replay's, without --after: at its end)\n"
         "  --expect-scene NAME   ... and fail unless scene NAME is showing then\n"
         "  --software            use the software renderer\n"
         "  --accelerated         use the accelerated renderer even without a GPU device\n"
         "  --verbose             print start-up timings and every log line\n"
         "  --demo                the game plays itself until the first touch, click or key\n"
         "  --version             print the game's version\n"
         "  F11 toggles fullscreen; Escape is the back key; letters and digits type on the form.\n";
}

namespace {

// The options that take a value, what they need, and where the text goes.
struct Valued {
  const char* name;
  const char* needs;
  std::string text{};
  bool given = false;
};

// CLI11 names the option in its message ("--seed: 1 required TEXT missing") or lists what it did
// not expect ("The following argument was not expected: --bogus").
std::string firstWordAfter(const std::string& message, const std::string& marker) {
  const size_t at = message.find(marker);
  if (at == std::string::npos) return {};
  const size_t from = at + marker.size();
  const size_t end = message.find(' ', from);
  return message.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  Options o;
  Valued dataDir{"--data-dir", "needs a folder"}, record{"--record", "needs a file name"},
      replay{"--replay", "needs a file name"}, fastReplay{"--fast-replay", "needs a file name"},
      screenshot{"--screenshot", "needs a file name"}, scene{"--scene", "needs a scene name"},
      expectScene{"--expect-scene", "needs a scene name"}, after{"--after", "needs seconds, such as 2.5"},
      seed{"--seed", "needs a whole number"}, size{"--size", "needs WIDTHxHEIGHT, such as 450x800"};
  Valued* valued[] = {&dataDir, &record,      &replay, &fastReplay, &screenshot,
                      &scene,   &expectScene, &after,  &seed,       &size};

  // "--opt value" and "--opt=value" alike; given twice, the last one counts.
  CLI::App app{"pocket-clinic"};
  app.set_help_flag();
  for (Valued* v : valued) {
    app.add_option(v->name, v->text)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }
  app.add_flag("--fresh", o.fresh);
  app.add_flag("--software", o.software);
  app.add_flag("--accelerated", o.accelerated);
  app.add_flag("--verbose", o.verbose);
  app.add_flag("--demo", o.demo);
  app.add_flag("--help,-h", o.help);
  app.add_flag("--version", o.version);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    const std::string message = e.what();
    for (const Valued* v : valued) {
      if (message.rfind(std::string(v->name) + ":", 0) == 0)
        return {std::nullopt, std::string(v->name) + ": " + v->needs};
    }
    std::string word = firstWordAfter(message, "not expected: ");
    if (word.empty()) word = message;
    return {std::nullopt, word + ": unknown option (see --help)"};
  }
  for (Valued* v : valued) v->given = app.count(v->name) > 0;
  for (const Valued* v : valued) {
    if (v->given && v->text.empty()) return {std::nullopt, std::string(v->name) + ": " + v->needs};
  }
  const auto fail = [](const Valued& v) {
    return ParsedOptions{std::nullopt, std::string(v.name) + ": " + v.needs};
  };
  o.dataDir = dataDir.text;
  o.recordFile = record.text;
  o.screenshotFile = screenshot.text;
  o.scene = scene.text;
  o.expectScene = expectScene.text;
  o.replayFile = fastReplay.given ? fastReplay.text : replay.text;
  o.fastReplay = fastReplay.given;
  if (after.given && !parseSeconds(after.text, o.screenshotAfter)) return fail(after);
  o.screenshotAtEnd = o.fastReplay && !o.screenshotFile.empty() && !after.given;
  if (seed.given && !parseUint(seed.text, o.seed)) return fail(seed);
  if (size.given && !parseSize(size.text, o.width, o.height)) return fail(size);

  if (after.given && o.screenshotFile.empty()) return {std::nullopt, "--after: needs --screenshot FILE"};
  if (!o.expectScene.empty() && o.screenshotFile.empty()) {
    return {std::nullopt, "--expect-scene: needs --screenshot FILE"};
  }
  if (o.software && o.accelerated) return {std::nullopt, "--software: not with --accelerated"};
  if (replay.given && fastReplay.given) return {std::nullopt, "--fast-replay: not with --replay"};
  if (!o.recordFile.empty() && o.recordFile == o.replayFile) {
    return {std::nullopt, "--record: must not be the --replay file"};
  }
  return {o, ""};
}

}  // namespace desktop
