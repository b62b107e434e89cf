// Triggers of SetupAction: the debounced apply, the runtime update, the full set-up and start-up
// status.
#include <algorithm>
#include <filesystem>

#include "base/app_path.h"
#include "base/common_print.h"
#include "base/compact_error.h"
#include "base/message_exception.h"
#include "gateway/gateway_exceptions.h"
#include "actions/core_action.h"
#include "actions/setup_action.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"
#include "providers/state/proxies/delay_holders.h"

namespace tw {

namespace {

std::string triggerTagKey(FunctionTag tag) { return std::string(Enum<FunctionTag>::name(tag)); }

}  // namespace

void SetupAction::applyProfileDebounce(bool force) {
  if (force) pendingForce_ = true;
  const auto window = std::clamp(lastSetupDuration_, kMinApplyWindow, kMaxApplyWindow);
  debouncer().call(
      triggerTagKey(FunctionTag::applyProfile),
      [this] {
        ApplyOptions options;
        options.force = pendingForce_;
        options.silence = true;
        pendingForce_ = false;
        // Dropped: the set-up reports its own failures; what escapes is an uncaught error.
        applyProfile(options);
      },
      window);
}

void SetupAction::autoApplyProfile() {
  auto task = [this] { autoApplyNow(); };
  const auto& afterFrame = ports().desktop.runAfterFrame;
  if (afterFrame) {
    afterFrame(task);
  } else {
    container().scheduler().timer(async::Duration(0), task);
  }
}

async::Future<void> SetupAction::autoApplyNow() {
  const bool applied = co_await inputsApplied();
  if (applied) co_return;
  ApplyOptions options;
  co_await applyProfile(options);
}

void SetupAction::applyIfGlobalRulesUsed() {
  const auto profile = currentProfile();
  if (profile && profile->type != ProfileType::custom &&
      profile->extendType == ExtendType::standard) {
    applyProfileDebounce(false);
  }
}

async::Future<void> SetupAction::updateConfigDebounce() {
  debouncer().call(triggerTagKey(FunctionTag::updateConfig), [this] { return updateConfig(); });
  return async::makeReadyFuture();
}

async::Future<void> SetupAction::updateConfig() {
  auto updating = globalState().safeRunVoid([this]() -> async::Future<void> {
    const PatchClashConfig patch = read(patchClashConfigProvider);
    const bool mayUpdate = co_await requestAdmin(patch.tun.enable);
    if (!mayUpdate) {
      co_await restartCoreAfterAuthorization();
      co_return;
    }
    const NetworkProps network = read(networkSettingProvider);
    const UpdateParams params = effectivePatchConfig(patch).toUpdateParams(
        network.authentication.credentials(), !read(appSettingProvider).checkCertificate);
    const std::string error = co_await core().updateConfig(params);
    if (!error.empty()) throw MessageException(error);
  });
  co_await updating;
}

async::Future<bool> SetupAction::fullSetup() {
  if (!read(initProvider)) co_return true;
  ports().neighbours.cancelDelayTests();
  container().notifier(delayDataSourceProvider).setValue(DelayMap{});
  ApplyOptions options;
  options.force = true;
  auto setup = applyProfile(options);
  // At once, before the new set-up completes.
  container().notifier(logsProvider).setValue(FixedList<Log>(kLogsCapacity));
  container().notifier(requestsProvider).setValue(FixedList<TrackerInfo>(kRequestsCapacity));
  container().notifier(dnsQueriesProvider).setValue(FixedList<DnsQuery>(kDnsQueriesCapacity));
  container().notifier(dnsQueryCountProvider).setValue(0);
  container().notifier(requestCountProvider).setValue(0);
  std::exception_ptr failure;
  bool ok = false;
  try {
    ok = co_await setup;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    commonPrint().log("fullSetup ===> " + compactError(failure) + ", ", LogLevel::info);
    co_return false;
  }
  co_return ok;
}

async::Future<std::optional<WallTime>> SetupAction::serviceStartTime() {
  return async::makeReadyFuture(std::optional<WallTime>());
}

async::Future<void> SetupAction::initStatus() {
  auto& global = globalState();
  if (!global.bootStatusPending) co_return;
  // A core that did not start was reported with its reason; applying to it would only add a
  // second, vaguer message.
  if (container().notifier(coreActionProvider).startFailed()) co_return;
  // A subscription still to be downloaded must not hold start-up up: its server may take the
  // whole 20 s. The set-up then goes on after start-up finished and reports its own outcome.
  const std::optional<Profile> profile = currentProfile();
  std::error_code ec;
  const bool downloading =
      profile && profile->type == ProfileType::url &&
      !std::filesystem::exists(ports().appPaths().getProfilePath(std::to_string(profile->id)), ec);
  startTime_ = co_await serviceStartTime();
  if (startTime_ && *startTime_ < now()) {
    // Only a core kept by a system service resumes; its digest lives in the preferences.
    co_await run(true, true, true);
    co_return;
  }
  startTime_.reset();
  if (read(appSettingProvider).autoRun) {
    // Signed out, the connect gate refuses: start-up goes on to the sign-in screen, proxy off.
    auto running = run(true, true, false)
                       .catchAs<gateway::GatewaySignedOutException>(
                           [](const gateway::GatewaySignedOutException&) { return false; });
    if (downloading) {
      running.ignore();
      co_return;
    }
    co_await running;
    co_return;
  }
  auto applying = global.safeRun<bool>([this] {
    ApplyOptions options;
    options.force = true;
    return applyProfile(options);
  });
  if (downloading) {
    applying.ignore();
    co_return;
  }
  co_await applying;
}

}  // namespace tw
