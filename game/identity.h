#pragma once
// The names the game is known by outside itself.

#ifndef POCKET_VERSION
#define POCKET_VERSION "dev"
#endif

namespace game {

// The game's version (the build's project version).
inline constexpr const char* kVersion = POCKET_VERSION;

// Where the game keeps its progress on a desktop (see engine::defaultDataDirectory), and the
// prefix of the environment variables that give the advertising settings.
inline constexpr const char* kDataFolderName = "pocket-clinic";
inline constexpr const char* kDataFolderVariable = "POCKET_CLINIC_DATA_DIR";
inline constexpr const char* kAdSettingsVariablePrefix = "POCKET_ADS_";

}  // namespace game
