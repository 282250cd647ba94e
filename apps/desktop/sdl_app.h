#pragma once
// The game in an SDL window: events to frame input, the runtime's batch to the screen, sound out.
#include "apps/desktop/data_files.h"
#include "apps/desktop/options.h"

namespace desktop {

// Process exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitNoDisplay = 2;
inline constexpr int kExitScreenshotLate = 3;  // game time stalled, or a fast replay ended, before --after
inline constexpr int kExitWrongScene = 4;      // --expect-scene was not the active scene

inline constexpr const char* kNoDisplayLine =
    "pocket-clinic: no display found; play in a browser with `make web`, or headless with "
    "build/bin/pocket-clinic-sim";

// Runs until the window closes or the game quits; returns the exit code.
// files: where the assets, font, icon and shipped pages are (findDataFiles).
[[nodiscard]] int runDesktop(const Options& options, const DataFiles& files);

}  // namespace desktop
