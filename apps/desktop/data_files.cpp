#include "apps/desktop/data_files.h"

#include <filesystem>
#include <system_error>

#ifndef POCKET_ASSETS_DIR
#define POCKET_ASSETS_DIR "assets"
#endif
#ifndef POCKET_FONT_FILE
#define POCKET_FONT_FILE "font.ttf"
#endif

namespace desktop {

namespace fs = std::filesystem;

DataFiles findDataFiles(const std::string& programPath) {
  DataFiles files;
  std::error_code ec;
  if (!programPath.empty()) {
    const fs::path share = (fs::path(programPath).parent_path() / kShareFromProgram).lexically_normal();
    if (fs::is_regular_file(share / "assets" / "build.json", ec)) {
      files.shareDir = share.string();
      files.assetsDir = (share / "assets").string();
      files.fontFile = (share / "font.ttf").string();
      if (fs::is_regular_file(share / "icon.png", ec)) files.iconFile = (share / "icon.png").string();
      files.pageDir = share.string();
      return files;
    }
  }
  files.assetsDir = POCKET_ASSETS_DIR;
  files.fontFile = POCKET_FONT_FILE;
  return files;
}

std::string executablePath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

}  // namespace desktop
