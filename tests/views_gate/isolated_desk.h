// A desk of the test's own for the views' walks against the loopback gateway.
#pragma once

#include <QString>
#include <cstdlib>
#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "base/app_path.h"
#include "l10n/app_localizations.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"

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

// The gateway client of one device of the walk, its store in `folder` (made here), calling itself
// the given platform.
inline std::shared_ptr<gateway::GatewayClient> deskGatewayClient(
    const std::string& folder, const std::string& platform = "macos") {
  std::filesystem::create_directories(folder);
  GatewayClientSetup setup;
  setup.userAgent = "Tarnwick/v1.0.0 e2e Platform/" + platform;
  setup.appVersion = "1.0.0";
  setup.supportDirectory = [folder] { return folder; };
  return makeGatewayClient(setup);
}

// Every text the client showed the user, in order.
struct ShownTexts : UserMessenger {
  std::vector<std::string> texts;
  void showErrorNotifier(const std::string& text) override { texts.push_back(text); }
  void showNotifier(const std::string& text) override { texts.push_back(text); }
  void showAlert(const std::string&, const std::string& text) override { texts.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

}  // namespace tw::views::test
