// A desk of the test's own for the views' walks against the loopback gateway.
#pragma once

#include <QString>
#include <cstdlib>
#include <filesystem>

#include "base/app_path.h"
#include "l10n/app_localizations.h"
#include "providers/global_state.h"

namespace tw::views::test {

// Gives the test's process a desk of its own below `folder`: no session bus (the secure store
// falls back to its owner-only files there), its own runtime and data folders, English texts,
// and the package's name and version the gateway is told.
inline void isolateDesk(const QString& folder) {
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::setenv("XDG_RUNTIME_DIR", (folder + "/run").toUtf8().constData(), 1);
  ::setenv("XDG_DATA_HOME", (folder + "/share").toUtf8().constData(), 1);
  AppPath::instance() = AppPath(std::filesystem::path(folder.toStdString()) / "data");
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  globalState().packageInfo = PackageInfo{"Tarnwick", "tarnwick", "1.0.0", "1"};
}

}  // namespace tw::views::test
