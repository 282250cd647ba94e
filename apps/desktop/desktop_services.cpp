#include "apps/desktop/desktop_services.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace desktop {

bool isOpenableUrl(const std::string& url) {
  const bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!http || url.size() > 4096) return false;
  for (unsigned char c : url) {
    // Bytes of 0x80 and up pass because c is unsigned, so UTF-8 text is accepted.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

namespace {

// xdg-open TARGET, without a shell.
void launch(const std::string& target) {
  // Forks twice so the browser launcher is never left a zombie, and runs it without a shell.
  const pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    if (fork() == 0) {
      const int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
      }
      char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(target.c_str()), nullptr};
      execvp("xdg-open", argv);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace

void DesktopServices::openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    std::fprintf(stderr, "pocket-clinic: not opening a link that is not http(s)\n");
    return;
  }
  launch(url);
}

void DesktopServices::openPage(const std::string& name) {
  // The engine passes plain file names only; the page must be one the game ships.
  std::error_code ec;
  const std::filesystem::path page = std::filesystem::path(pageDir_) / name;
  if (pageDir_.empty() || name.find('/') != std::string::npos ||
      !std::filesystem::is_regular_file(page, ec)) {
    std::fprintf(stderr, "pocket-clinic: the page %s is not shipped with this build\n", name.c_str());
    return;
  }
  launch(page.string());
}

}  // namespace desktop
