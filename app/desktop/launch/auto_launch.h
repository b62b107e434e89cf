// AutoLaunch: keeps the desktop's open-at-login registration equal to the autoLaunch setting.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/async/future.h"

namespace tw {

// The desktop's launch-at-login registration of this program.
class LaunchAtLoginFacility {
 public:
  virtual ~LaunchAtLoginFacility() = default;
  virtual async::Future<bool> isEnabled() = 0;
  virtual async::Future<void> setEnabled(bool enabled) = 0;
};

// The freedesktop autostart entry <autostartDir>/tarnwick.desktop, read by every desktop that
// follows the autostart rules. Only our own entry counts as registered.
class XdgAutostartFacility final : public LaunchAtLoginFacility {
 public:
  XdgAutostartFacility(std::filesystem::path autostartDir, std::filesystem::path program);
  async::Future<bool> isEnabled() override;
  async::Future<void> setEnabled(bool enabled) override;

  std::filesystem::path entryPath() const;
  std::string entryText() const;

  // $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
  static std::filesystem::path defaultAutostartDir();

 private:
  std::filesystem::path dir_;
  std::filesystem::path program_;
};

class AutoLaunch {
 public:
  explicit AutoLaunch(std::shared_ptr<LaunchAtLoginFacility> launcher)
      : launcher_(std::move(launcher)) {}

  async::Future<bool> isEnable() { return launcher_->isEnabled(); }
  // Both change the registration only when it differs; true once done.
  async::Future<bool> enable() { return change(true); }
  async::Future<bool> disable() { return change(false); }
  // Reads the registration and, when it differs from wanted, starts the change without
  // waiting for it. A failing read fails the call; nothing is caught here.
  async::Future<void> updateStatus(bool wanted);

 private:
  async::Future<bool> change(bool enabled);

  std::shared_ptr<LaunchAtLoginFacility> launcher_;
};

}  // namespace tw
