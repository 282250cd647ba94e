#pragma once
// Where the desktop game finds its files: in <the program's folder>/../share/pocket-clinic, the
// layout `cmake --install` makes (and the build tree mirrors beside build/bin), so the program
// runs from any folder and can be moved with its share folder; without that folder, the paths
// the build was made with.
//   share/pocket-clinic/assets/       scenes, prefabs, sprites, the build list
//   share/pocket-clinic/font.ttf      the game's font
//   share/pocket-clinic/icon.png      the window icon
//   share/pocket-clinic/privacy.html  the privacy text
#include <string>

namespace desktop {

// The share folder's place relative to the program's folder.
inline constexpr const char* kShareFromProgram = "../share/pocket-clinic";

struct DataFiles {
  std::string shareDir;  // empty: no share folder was found (the build's own paths are used)
  std::string assetsDir;
  std::string fontFile;
  std::string iconFile;  // empty: none
  std::string pageDir;   // where the pages the game ships are (privacy.html); empty: none
};

// programPath: the running program (executablePath()). A share folder counts when it holds
// assets/build.json.
[[nodiscard]] DataFiles findDataFiles(const std::string& programPath);
// The running program's absolute path (/proc/self/exe), or empty.
[[nodiscard]] std::string executablePath();

}  // namespace desktop
