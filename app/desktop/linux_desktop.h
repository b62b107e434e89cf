// LinuxDesktop: which desktop the session runs (from XDG_CURRENT_DESKTOP), so the adapters
// drive that desktop's own settings.
#pragma once

#include <filesystem>
#include <string_view>

namespace tw::desktop {

// KDE Plasma keeps its settings in kioslaverc; GNOME and the desktops built on it (Unity,
// Budgie, Pantheon, Cinnamon) read GNOME's settings, which are also the guess for any other.
enum class LinuxDesktop { gnome, kde };

// The colon-separated list of XDG_CURRENT_DESKTOP; any entry "KDE" (any case) means KDE.
LinuxDesktop linuxDesktopFrom(std::string_view xdgCurrentDesktop);
LinuxDesktop currentLinuxDesktop();

// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path userConfigDir();

}  // namespace tw::desktop
