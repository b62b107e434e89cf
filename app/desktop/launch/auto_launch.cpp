#include "desktop/launch/auto_launch.h"

#include <cstdlib>

#include "base/compact_error.h"
#include "base/file_ext.h"
#include "desktop/link/scheme_registration.h"

namespace tw {

namespace {
constexpr char kAutostartEntry[] = "tarnwick.desktop";
}

XdgAutostartFacility::XdgAutostartFacility(std::filesystem::path autostartDir,
                                           std::filesystem::path program)
    : dir_(std::move(autostartDir)), program_(std::move(program)) {}

std::filesystem::path XdgAutostartFacility::entryPath() const { return dir_ / kAutostartEntry; }

std::string XdgAutostartFacility::entryText() const {
  return "[Desktop Entry]\nType=Application\nName=Tarnwick\nExec=" +
         desktopExecArgument(program_.string()) +
         "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
}

std::filesystem::path XdgAutostartFacility::defaultAutostartDir() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "autostart";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".config" / "autostart";
}

async::Future<bool> XdgAutostartFacility::isEnabled() {
  std::error_code error;
  const auto path = entryPath();
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
    return async::makeReadyFuture(false);
  // An entry of another install (other path) or edited by hand is not ours to keep.
  const auto text = readTextFile(path);
  return async::makeReadyFuture(text && *text == entryText());
}

async::Future<void> XdgAutostartFacility::setEnabled(bool enabled) {
  try {
    if (enabled) {
      std::filesystem::create_directories(dir_);
      writeAsStringAtomically(entryPath(), entryText());
    } else {
      safeDelete(entryPath());
    }
    return async::makeReadyFuture();
  } catch (...) {
    return async::makeFailedFuture<void>(std::current_exception());
  }
}

namespace {

async::Future<bool> changeRegistration(const std::shared_ptr<LaunchAtLoginFacility>& launcher,
                                       bool enabled) {
  return launcher->isEnabled().then([launcher, enabled](bool current) {
    if (current == enabled) return async::makeReadyFuture(true);
    return launcher->setEnabled(enabled).then([] { return true; });
  });
}

}  // namespace

async::Future<bool> AutoLaunch::change(bool enabled) {
  return changeRegistration(launcher_, enabled);
}

async::Future<void> AutoLaunch::updateStatus(bool wanted) {
  auto launcher = launcher_;
  return launcher->isEnabled().then([launcher, wanted](bool current) {
    if (current == wanted) return;
    // Started, not awaited: its failure is only reported.
    changeRegistration(launcher, wanted).onDone([](const async::Future<bool>& done) {
      if (done.hasError()) logUncaughtError(done.error());
    });
  });
}

}  // namespace tw
