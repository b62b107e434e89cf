#include "desktop/linux_desktop.h"

#include <cstdlib>
#include <string>

namespace tw::desktop {

LinuxDesktop linuxDesktopFrom(std::string_view xdg) {
  std::size_t start = 0;
  while (start <= xdg.size()) {
    std::size_t end = xdg.find(':', start);
    if (end == std::string_view::npos) end = xdg.size();
    std::string entry(xdg.substr(start, end - start));
    for (char& c : entry) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (entry == "KDE") return LinuxDesktop::kde;
    start = end + 1;
  }
  return LinuxDesktop::gnome;
}

LinuxDesktop currentLinuxDesktop() {
  const char* xdg = std::getenv("XDG_CURRENT_DESKTOP");
  return linuxDesktopFrom(xdg ? xdg : "");
}

std::filesystem::path userConfigDir() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".config";
}

}  // namespace tw::desktop
