#pragma once
// The whole game behind one small interface, for the front ends (desktop, web, headless).
#include <memory>
#include <string>

#include "engine/core/platform.h"
#include "engine/core/settings_store.h"
#include "engine/draw/draw_list.h"

namespace game {

struct RuntimeOptions {
  std::unique_ptr<engine::SettingsBackend> settings;  // required
  engine::AudioOutput* audio = nullptr;               // may be null (silent)
  engine::PlatformServices* services = nullptr;       // may be null (open URL / quit only logged)
  std::string dataDir;                                // analytics and ad settings files; may be empty
  std::string firstScene;                             // empty: the splash (build index 0)
  std::string assetsDir;                              // empty: the built-in assets folder
  uint64_t seed = 1;
  bool fresh = false;                                 // start with empty settings
  bool logToStderr = true;
};

class Runtime {
 public:
  virtual ~Runtime() = default;
  // Runs one frame: input first, then dt seconds of unscaled time.
  virtual void step(const engine::FrameInput& input, double dtSeconds) = 0;
  // What to draw for the frame just run, for a screen of the given size.
  // Valid until the next call; its storage is reused.
  [[nodiscard]] virtual const engine::PrimitiveBatch& primitives(int screenWidth, int screenHeight) = 0;
  [[nodiscard]] virtual bool quitRequested() const = 0;
  [[nodiscard]] virtual std::string activeSceneName() const = 0;
  [[nodiscard]] virtual double gameTime() const = 0;
  // Saves the settings; call before the process ends.
  virtual void shutdown() = 0;
};

[[nodiscard]] std::unique_ptr<Runtime> createRuntime(RuntimeOptions options);

}  // namespace game
