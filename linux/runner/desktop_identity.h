// DesktopIdentity: how the desktop knows the program: the name of its desktop entry (the Wayland
// app id), its window icon, and the icon named by the entry in the user's hicolor theme.
#pragma once

#include <QIcon>
#include <QString>

namespace tw::host {

// The entry is tarnwick.desktop, so the app id and the icon name are "tarnwick".
inline constexpr char kDesktopName[] = "tarnwick";

// The icon of every size below `iconsDir` (<iconsDir>/hicolor/<n>x<n>/apps/tarnwick.png).
QIcon bundledIcon(const QString& iconsDir);

// Copies the bundled sizes into <dataHome>/icons/hicolor where they are missing or differ, so
// that the entry's Icon=tarnwick resolves. False, with the reason on stderr, when one failed.
bool installThemeIcons(const QString& iconsDir, const QString& dataHome);

// $XDG_DATA_HOME, else ~/.local/share.
QString userDataHome();

}  // namespace tw::host
