// AppUpdater: learns about newer releases of the client from the gateway, decides optional or
// forced, prompts once, and opens the download link in the browser.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gateway/gateway_bootstrap.h"
#include "gateway/gateway_release.h"
#include "platform/async/future.h"
#include "platform/async/scheduler.h"
#include "platform/async/timer.h"

namespace tw {

using gateway::GatewayRelease;
using gateway::UpdateKind;

// An offer never carries UpdateKind::none.
struct UpdateOffer {
  UpdateKind kind = UpdateKind::optional;
  GatewayRelease release;
  bool operator==(const UpdateOffer&) const = default;
};

// The message dialog of an offer.
struct UpdatePrompt {
  std::string title;
  std::string text;
  std::string confirmText;
  std::string cancelText;
  bool dismissible = true;  // outside click or escape count as not confirmed
  bool operator==(const UpdatePrompt&) const = default;
};

// What the updater needs of the gateway client, the settings and the shell. Every port must be
// bound; the App wires them at start-up.
struct AppUpdatePorts {
  std::function<std::optional<gateway::GatewayBootstrap>()> bootstrap;
  std::function<async::Future<std::optional<GatewayRelease>>(std::string platform)> fetchRelease;
  // The device id of the tokens the client holds, none without tokens.
  std::function<std::optional<std::string>()> deviceId;
  // The device key's public key in base64url form.
  std::function<async::Future<std::string>()> devicePublicKey;
  std::function<std::string()> installedVersion;
  std::function<bool()> autoCheckUpdate;
  // True when the user confirmed.
  std::function<async::Future<bool>(UpdatePrompt)> showPrompt;
  // The user's check, run with the loading flag and its failure shown (loadingRun with the tag
  // checkUpdate); none when it failed.
  std::function<async::Future<std::optional<std::optional<UpdateOffer>>>(
      std::function<async::Future<std::optional<UpdateOffer>>()>)>
      runUserCheck;
  std::function<void(const std::string& title, const std::string& text)> showAlert;
  // Opens the link in an external application; true when it did.
  std::function<async::Future<bool>(std::string url)> openUrl;
  std::function<async::Future<void>()> handleExit;
};

inline constexpr char kUpdatePlatform[] = "macos";
inline constexpr char kUpdateIntervalFlag[] = "update_check_interval_hours";

class AppUpdater {
 public:
  explicit AppUpdater(AppUpdatePorts ports,
                      async::Scheduler& scheduler = async::Scheduler::require());
  ~AppUpdater();
  AppUpdater(const AppUpdater&) = delete;
  AppUpdater& operator=(const AppUpdater&) = delete;

  // The scheduled check: the next one is armed first; failures are logged only.
  async::Future<void> autoCheck();
  // The user's check: an alert when up to date, else the prompt, even for a postponed version.
  async::Future<void> checkByUser();
  async::Future<std::optional<UpdateOffer>> check();
  async::Future<void> prompt(UpdateOffer offer);
  async::Future<bool> install(GatewayRelease release);

  // The gateway's interval: whole hours of the flag when at least 1, else 6 hours.
  static async::Duration intervalOf(const std::optional<gateway::GatewayBootstrap>& bootstrap);
  // The dialog of an offer, in the current language.
  static UpdatePrompt promptFor(const UpdateOffer& offer);

  bool prompting() const { return prompting_; }
  const std::optional<std::string>& postponedVersion() const { return postponed_; }

 private:
  void schedule();
  async::Future<void> promptSteps(UpdateOffer offer);

  AppUpdatePorts ports_;
  async::Scheduler& scheduler_;
  async::Timer timer_;
  bool prompting_ = false;
  std::optional<std::string> postponed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw
