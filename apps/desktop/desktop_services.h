#pragma once
// What the desktop offers the game: opening a link or a shipped page in the browser, and quitting.
#include <string>

#include "engine/core/platform.h"

namespace desktop {

class DesktopServices : public engine::PlatformServices {
 public:
  void openUrl(const std::string& url) override;
  // A page shipped in dir (privacy.html), opened in the browser as a file.
  void openPage(const std::string& name) override;
  void setPageDir(std::string dir) { pageDir_ = std::move(dir); }
  void quit() override { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

 private:
  bool quitRequested_ = false;
  std::string pageDir_;
};

// True for an http(s) address without spaces or control characters.
[[nodiscard]] bool isOpenableUrl(const std::string& url);

}  // namespace desktop
