#pragma once
// What the desktop offers the game: opening a link in the browser, and quitting.
#include <string>

#include "engine/core/platform.h"

namespace desktop {

class DesktopServices : public engine::PlatformServices {
 public:
  void openUrl(const std::string& url) override;
  void quit() override { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

 private:
  bool quitRequested_ = false;
};

// True for an http(s) address without spaces or control characters.
[[nodiscard]] bool isOpenableUrl(const std::string& url);

}  // namespace desktop
