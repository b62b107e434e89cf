// DesktopIdentity: how the desktop knows the program: the name of its desktop entry (the Wayland
// app id), its window icon, and the icon named by the entry in the user's hicolor theme.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

#include <vector>

namespace tw::host {

// The entry is tarnwick.desktop, so the app id and the icon name are "tarnwick".
inline constexpr char kDesktopName[] = "tarnwick";

// One bundled size: "<n>x<n>/apps/tarnwick.png" below <iconsDir>/hicolor, and its bytes.
struct BundledIconFile {
  QString relative;
  QByteArray bytes;
};

// Every bundled size below `iconsDir` (<iconsDir>/hicolor/<n>x<n>/apps/tarnwick.png); a size
// that cannot be read is left out. Safe on any thread.
std::vector<BundledIconFile> readBundledIcons(const QString& iconsDir);

// The largest side a window icon keeps. The window holds its icon's pixmaps for the whole run
// and hands every size to the window manager; desktops draw a window's icon at 16 to 128 pixels
// (title bars, task bars, switchers) and take larger ones from the theme copy the entry names.
inline constexpr int kLargestWindowIcon = 128;

// The sizes up to kLargestWindowIcon decoded, for the window icon; a file that does not decode is
// left out. Safe on any thread.
QList<QImage> decodeIcons(const std::vector<BundledIconFile>& files);

// The window icon of those images; on the GUI thread.
QIcon iconOf(const QList<QImage>& images);

// Copies the sizes into <dataHome>/icons/hicolor where they are missing or differ, so that the
// entry's Icon=tarnwick resolves. False, with the reason on stderr, when one failed. Safe on any
// thread.
bool installThemeIcons(const std::vector<BundledIconFile>& files, const QString& dataHome);

// $XDG_DATA_HOME, else ~/.local/share.
QString userDataHome();

}  // namespace tw::host
