// SetupAction: applying a profile, the run state of the proxy, and what triggers a set-up.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/profile.h"
#include "platform/async/serial_task_scheduler.h"
#include "platform/async/timer.h"
#include "actions/action_base.h"
#include "actions/setup_records.h"

namespace tw {

using WallTime = std::chrono::system_clock::time_point;

class SetupAction : public ActionBase {
 public:
  static constexpr async::Duration kTickerInterval{1000};
  static constexpr async::Duration kMinApplyWindow{2000};
  static constexpr async::Duration kMaxApplyWindow{10000};

  // Registers the ticker listeners (window visibility, traffic in the tray title).
  std::monostate build(state::Ref& ref) override;

  // The set-up pipeline: one set-up at a time, in call order; false only when it failed.
  async::Future<bool> applyProfile(ApplyOptions options);
  async::Future<bool> inputsApplied();
  std::optional<Profile> recoverMissingProfile();
  // False: TUN was authorised just now and the core must restart before applying.
  async::Future<bool> requestAdmin(bool tunEnabled);
  async::Future<bool> restartCoreAfterAuthorization();

  // Building (nothing is sent but the core's parse of the profile file).
  async::Future<SetupResult> getProfile(PatchClashConfig patch, SetupState setupState);
  // The final text of a profile for the preview; the empty text (and a notifier) on failure.
  async::Future<std::string> getProfileWithId(int64_t profileId);
  PatchClashConfig effectivePatchConfig(const PatchClashConfig& patch) const;
  async::Future<InjectedProviders> resolveInjectedProviders(SetupState setupState,
                                                            std::vector<ProxyGroup> groups,
                                                            std::vector<Rule> rules,
                                                            bool builtInClient);

  // Run state: the newest start or stop request wins; older ones give up at their next step. A
  // start passes the connect gate first (signed out means not connected).
  async::Future<bool> setRunning(bool running, bool initialize);
  async::Future<bool> run(bool running, bool initialize, bool resume);
  async::Future<bool> setCoreRunning(bool running);
  void resetCoreTraffic();
  void changeMode(Mode mode);
  void syncSuspend();

  // Triggers.
  void applyProfileDebounce(bool force);
  void autoApplyProfile();
  void applyIfGlobalRulesUsed();
  async::Future<void> updateConfigDebounce();
  async::Future<void> updateConfig();
  async::Future<bool> fullSetup();
  async::Future<void> initStatus();
  // The start time of a core kept running by a system service: none on this platform.
  async::Future<std::optional<WallTime>> serviceStartTime();

  const std::optional<WallTime>& startTime() const { return startTime_; }
  async::Duration lastSetupDuration() const { return lastSetupDuration_; }
  bool pendingForce() const { return pendingForce_; }
  bool tickerRunning() const { return runtimeTicker_.isActive(); }
  const std::optional<SetupInputs>& lastInputs() const { return lastInputs_; }

 private:
  struct RunRequest {
    bool running = false;
    bool initialize = false;
    bool resume = false;
    std::optional<WallTime> time;
  };
  using Request = std::shared_ptr<const RunRequest>;

  async::Future<SetupTaskResult> setupConfig(ApplyOptions options);
  async::Future<std::optional<Profile>> downloadMissingFile(Profile profile);
  async::Future<void> applyStep(SetupResult result, SetupParams params,
                                std::optional<SetupInputs> inputs, std::optional<Profile> profile,
                                std::function<async::Future<void>()> preload);
  async::Future<void> reload();
  SetupParams setupParams() const;
  SetupParams appliedParams() const;
  std::optional<Profile> currentProfile() const;
  bool isStart() const;
  bool safeMode() const;
  WallTime now() const;

  async::Future<bool> runPastGate(bool running, bool initialize, bool resume);
  bool isNewest(const Request& r) const { return runRequest_ == r; }
  async::Future<bool> start(Request request);
  async::Future<bool> stop(Request request);
  async::Future<void> startCoreRunning(Request request);
  async::Future<bool> setCoreRunningFor(Request request);
  async::Future<bool> setListening(bool listen);
  void rollbackRunning(const Request& request);
  void setLocalRunning(bool on);
  void updateRunTime();
  bool isTrafficShown() const;
  void syncRuntimeTicker();
  void refreshRunningState();
  void stopRuntimeTicker();
  async::Future<void> autoApplyNow();
  async::Future<void> suspendFollow();

  async::SerialTaskScheduler setupScheduler_;
  async::SerialTaskScheduler listenerScheduler_;
  std::optional<SetupInputs> lastInputs_;
  async::Duration lastSetupDuration_{0};
  bool pendingForce_ = false;
  Request runRequest_;
  std::optional<WallTime> startTime_;
  async::Timer runtimeTicker_;
  bool listening_ = false;
};

extern const state::NotifierProvider<SetupAction> setupActionProvider;

}  // namespace tw
