#include "apps/sim/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/common/player_bot.h"
#include "apps/sim/screenshot.h"
#include "engine/core/engine.h"
#include "engine/core/file_settings_backend.h"
#include "engine/core/settings_store.h"
#include "engine/draw/ui_text.h"
#include "engine/services/simulated_ad_sdk.h"
#include "game/game_app.h"

namespace sim {

namespace {

struct AutoplayOptions {
  int patient = -1;  // -1: all four
  bool patientGiven = false;
  bool hub = false, fill = false, trace = false;
  uint64_t seed = 1;
  std::string dataDir, screenshots;
  int width = 720, height = 1280;
};

constexpr double kFrame = 1.0 / 60;
constexpr double kPatientLimit = 1200;  // game seconds for one patient's visit before giving up
constexpr const char* kPatientNames[] = {"head", "nose", "foot", "hand"};

int usage() {
  std::fprintf(stderr,
               "usage: pocket-clinic-sim autoplay [--patient N|all] [--hub] [--fill on|off] [--seed N] "
               "[--data-dir DIR] [--size WxH] [--trace] [--screenshots DIR]\n");
  return 2;
}

bool wholeNumber(const std::string& s, long long min, long long max, long long& out) {
  if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::atoll(s.c_str());
  return out >= min && out <= max;
}

bool parse(int argc, char** argv, AutoplayOptions& o) {
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string v = hasValue ? argv[i + 1] : "";
    long long n = 0;
    if (a == "--hub") {
      o.hub = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--patient" && hasValue) {
      ++i;
      o.patientGiven = true;
      if (v == "all") {
        o.patient = -1;
      } else if (wholeNumber(v, 0, 3, n)) {
        o.patient = int(n);
      } else {
        std::fprintf(stderr, "--patient takes 0 to 3 or all\n");
        return false;
      }
    } else if (a == "--fill" && hasValue && (v == "on" || v == "off")) {
      ++i;
      o.fill = v == "on";
    } else if (a == "--seed" && hasValue && wholeNumber(v, 0, 9007199254740992LL, n)) {
      ++i;
      o.seed = uint64_t(n);
    } else if (a == "--data-dir" && hasValue) {
      ++i;
      o.dataDir = v;
    } else if (a == "--screenshots" && hasValue) {
      ++i;
      o.screenshots = v;
    } else if (a == "--size" && hasValue) {
      ++i;
      const size_t x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !wholeNumber(v.substr(0, x), 16, 8192, w) ||
          !wholeNumber(v.substr(x + 1), 16, 8192, h)) {
        std::fprintf(stderr, "--size takes WxH, for example 390x844 (16 to 8192 pixels each)\n");
        return false;
      }
      o.width = int(w);
      o.height = int(h);
    } else {
      std::fprintf(stderr, "autoplay: unknown or incomplete option %s\n", a.c_str());
      return false;
    }
  }
  return true;
}

void traceLine(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
}

std::string seconds(double s) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", s);
  return b;
}

}  // namespace

// The hub's levels in the order the map opens them: the key each completion stores.
constexpr const char* kHubKeys[] = {"levelTwo",  "levelTwoSurgery",  "levelThree", "levelThreeSurgery",
                                    "levelFour", "levelFourSurgery", "levelFive"};
constexpr double kHubLevelLimit = 900;  // game seconds for one hub level

// After the patients: back at the main menu, into the hub, its levels one after another as the
// map opens them, until a level is not finished in time. Prints the screens and keys reached.
template <typename Shot>
std::string playHub(game::GameApp& app, common::PlayerBot& bot, Shot& shot, bool trace) {
  engine::Engine& e = app.engine();
  bot.setHub(true);
  std::vector<std::string> screens;
  auto noteScreens = [&] {
    engine::GameObject* root = e.findByPath("Screens");
    if (root == nullptr) return;
    for (const auto& child : root->children()) {
      if (!child->activeInHierarchy()) continue;
      if (std::find(screens.begin(), screens.end(), child->name) == screens.end()) {
        screens.push_back(child->name);
        if (trace) std::fprintf(stderr, "autoplay: hub screen %s\n", child->name.c_str());
        shot("hub-" + std::to_string(screens.size()) + "-" + child->name);
      }
    }
  };
  std::string failure;
  size_t reached = 0;
  double since = e.time().time;
  // From the patient selection the way to the menu is its back control.
  while (reached < std::size(kHubKeys)) {
    const engine::FrameInput in = bot.nextFrame(app, kFrame);
    if (bot.failed()) {
      failure = bot.failure();
      break;
    }
    app.step(in, kFrame);
    if (e.quitRequested()) {
      failure = "the game quit in scene " + e.activeScene().name + "\n  last move: " + bot.lastMove();
      break;
    }
    if (e.activeScene().name == "Hub") {
      noteScreens();
      // The map's note on a level whose screen is not in the hub yet: as far as the hub goes.
      bool coming = false;
      for (const auto* t : e.findObjectsOfType<engine::Text>()) {
        coming = coming || (t->isActiveAndEnabled() && t->text.find("is coming soon") != std::string::npos);
      }
      if (coming) {
        std::printf("hub: the next level (%s) is not in the hub yet (\"coming soon\")\n", kHubKeys[reached]);
        break;
      }
    }
    if (app.settings().getInt(kHubKeys[reached], 0) == 1) {
      std::printf("hub: %s stored after %s s of game time\n", kHubKeys[reached],
                  seconds(e.time().time - since).c_str());
      ++reached;
      since = e.time().time;
    }
    if (e.time().time - since > kHubLevelLimit) {
      failure = std::string("the hub's next level (") + kHubKeys[reached] + ") was not finished in " +
                seconds(kHubLevelLimit) + " s of game time\n  scene " + e.activeScene().name +
                "\n  last move: " + bot.lastMove();
      break;
    }
  }
  std::string list;
  for (const auto& s : screens) list += (list.empty() ? "" : ", ") + s;
  std::printf("hub: %zu of %zu levels, screens shown: %s\n", reached, std::size(kHubKeys), list.c_str());
  return failure;
}

int autoplayMain(int argc, char** argv) {
  AutoplayOptions o;
  if (!parse(argc, argv, o)) return usage();
  game::GameOptions g;
  if (o.dataDir.empty()) {
    g.settings = std::make_unique<engine::MemorySettingsBackend>();
  } else {
    g.settings = std::make_unique<engine::FileSettingsBackend>(o.dataDir);
    g.dataDir = o.dataDir;
  }
  g.fresh = true;  // the first launch
  g.seed = o.seed;
  g.logToStderr = o.trace;
  game::GameApp app(std::move(g));
  app.setScreenSize(o.width, o.height);
  if (!app.boot()) {
    std::fprintf(stderr, "autoplay: the game did not start\n");
    return 1;
  }
  if (auto* ads = app.ads()) ads->setFill(o.fill);

  std::vector<int> plan;
  if (o.hub && !o.patientGiven) {
    // the hub alone
  } else if (o.patient >= 0) {
    plan.push_back(o.patient);
  } else {
    plan = {0, 1, 2, 3};
  }
  common::BotSettings settings;
  settings.seed = o.seed;
  settings.takeOffers = o.fill;
  settings.patient = plan.empty() ? 0 : plan.front();
  settings.hub = plan.empty();
  common::PlayerBot bot(settings);
  if (o.trace) bot.setTrace(&traceLine);

  auto shot = [&](const std::string& name) {
    if (o.screenshots.empty()) return std::string();
    const std::string path = (std::filesystem::path(o.screenshots) / (name + ".png")).string();
    std::string error;
    if (!writeScreenshot(app, path, error)) std::fprintf(stderr, "%s\n", error.c_str());
    return path;
  };

  const auto wallStart = std::chrono::steady_clock::now();
  auto wallNow = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  };
  engine::Engine& e = app.engine();
  size_t done = 0;
  double patientGameStart = 0, patientWallStart = 0;
  std::string scene = e.activeScene().name;
  bool presented = false;  // the patient's presentation (the media scene) was reached
  int shots = 0;
  shot("00-" + scene);
  std::string failure;
  while (done < plan.size()) {
    const engine::FrameInput in = bot.nextFrame(app, kFrame);
    if (bot.failed()) {
      failure = bot.failure();
      break;
    }
    app.step(in, kFrame);
    if (e.quitRequested()) {
      failure = "the game quit in scene " + e.activeScene().name + "\n  last move: " + bot.lastMove();
      break;
    }
    const std::string now = e.activeScene().name;
    if (now != scene) {
      scene = now;
      char n[16];
      std::snprintf(n, sizeof n, "%02d-", ++shots);
      shot(n + scene);
      if (scene == "GamePlayMedia") presented = true;
      // The level-complete window's next leads back to the choice of patients.
      if (scene == "PatientSelection" && presented) {
        const int p = plan[done];
        std::printf("patient %d (%s): finished in %s s of game time, %s s of wall time\n", p,
                    kPatientNames[p], seconds(e.time().time - patientGameStart).c_str(),
                    seconds(wallNow() - patientWallStart).c_str());
        std::fflush(stdout);
        presented = false;
        ++done;
        patientGameStart = e.time().time;
        patientWallStart = wallNow();
        if (done < plan.size()) bot.setPatient(plan[done]);
      }
    }
    if (e.time().time - patientGameStart > kPatientLimit) {
      failure = "patient " + std::to_string(plan[done]) + " was not finished in " + seconds(kPatientLimit) +
                " s of game time\n  scene " + now + "\n  last move: " + bot.lastMove();
      break;
    }
  }
  if (failure.empty() && o.hub) failure = playHub(app, bot, shot, o.trace);
  if (!failure.empty()) {
    const std::string path = shot("failure");
    std::fprintf(stderr, "autoplay: FAILED\n  %s\n%s", failure.c_str(),
                 path.empty() ? "" : ("  screenshot: " + path + "\n").c_str());
  }
  app.shutdown();
  std::printf(
      "autoplay: %zu of %zu patients finished, %s s of game time, %s s of wall time (%d moves, %d hint "
      "pictures checked, %d offers taken)\n",
      done, plan.size(), seconds(e.time().time).c_str(), seconds(wallNow()).c_str(), bot.movesMade(),
      bot.picturesChecked(), bot.offersTaken());
  return failure.empty() ? 0 : 1;
}

}  // namespace sim
