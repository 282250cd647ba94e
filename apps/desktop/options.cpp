#include "apps/desktop/options.h"

#include <charconv>
#include <cmath>

namespace desktop {
namespace {

bool parseUint(const std::string& text, uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool parseSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0 && out < 1e6;
}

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
  return "usage: pocket-clinic [options]\n"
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
         "  --expect-scene NAME   ... and fail unless scene NAME is showing then\n"
         "  --software            use the software renderer\n"
         "  --accelerated         use the accelerated renderer even without a GPU device\n"
         "  --verbose             print start-up timings\n"
         "  --demo                the game plays itself until the first touch, click or key\n"
         "  F11 toggles fullscreen; Escape or Backspace is the back key.\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  Options o;
  bool afterGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    auto fail = [&](const std::string& why) { return ParsedOptions{std::nullopt, arg + ": " + why}; };
    if (arg == "--fresh") {
      o.fresh = true;
    } else if (arg == "--software") {
      o.software = true;
    } else if (arg == "--accelerated") {
      o.accelerated = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--demo") {
      o.demo = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) return fail("needs a folder");
    } else if (arg == "--record") {
      if (!value(o.recordFile)) return fail("needs a file name");
    } else if (arg == "--replay" || arg == "--fast-replay") {
      if (!value(o.replayFile)) return fail("needs a file name");
      o.fastReplay = arg == "--fast-replay";
    } else if (arg == "--screenshot") {
      if (!value(o.screenshotFile)) return fail("needs a file name");
    } else if (arg == "--scene") {
      if (!value(o.scene)) return fail("needs a scene name");
    } else if (arg == "--expect-scene") {
      if (!value(o.expectScene)) return fail("needs a scene name");
    } else if (arg == "--after") {
      if (!value(text) || !parseSeconds(text, o.screenshotAfter)) return fail("needs seconds, such as 2.5");
      afterGiven = true;
    } else if (arg == "--seed") {
      if (!value(text) || !parseUint(text, o.seed)) return fail("needs a whole number");
    } else if (arg == "--size") {
      if (!value(text) || !parseSize(text, o.width, o.height))
        return fail("needs WIDTHxHEIGHT, such as 450x800");
    } else {
      return fail("unknown option (see --help)");
    }
  }
  if (afterGiven && o.screenshotFile.empty()) return {std::nullopt, "--after: needs --screenshot FILE"};
  if (!o.expectScene.empty() && o.screenshotFile.empty()) {
    return {std::nullopt, "--expect-scene: needs --screenshot FILE"};
  }
  if (o.software && o.accelerated) return {std::nullopt, "--software: not with --accelerated"};
  if (!o.recordFile.empty() && o.recordFile == o.replayFile) {
    return {std::nullopt, "--record: must not be the --replay file"};
  }
  return {o, ""};
}

}  // namespace desktop
