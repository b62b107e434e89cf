// The set-up pipeline of SetupAction: one scheduled set-up, its digest skip, apply step and TUN
// hand-off.
#include <exception>
#include <memory>

#include "base/app_path.h"
#include "base/common_print.h"
#include "base/file_ext.h"
#include "base/message_exception.h"
#include "l10n/app_localizations.h"
#include "platform/async/worker_pool.h"
#include "actions/profile_check.h"
#include "actions/core_action.h"
#include "actions/setup_action.h"
#include "providers/app/external_providers.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"

namespace tw {

const state::NotifierProvider<SetupAction> setupActionProvider("setupActionProvider",
                                                               state::Lifetime::keepAlive);

namespace {

// Gives the fixed English text both when there are no localizations and when looking them up
// throws, so requestAdmin has a message to show in either case.
std::string tunAuthorizationFailedText() {
  try {
    if (auto l10n = currentAppLocalizations()) return l10n->tunAuthorizationFailed().toStdString();
  } catch (...) {
  }
  return "Enhanced mode was not allowed; back in the normal mode.";
}

SetupInputs makeInputs(const SetupState& state, const PatchClashConfig& patch,
                       const NetworkProps& network, const SetupParams& applied) {
  SetupInputs inputs;
  inputs.setupState = state;
  inputs.patch = patch;
  inputs.network = network;
  inputs.appliedParams = applied;
  return inputs;
}

}  // namespace

// The currentProfile port, when set, decides alone, even if it returns none. Otherwise the
// selected id is looked up in the profile list, and an id that is not in the list gives none,
// which setupConfig takes as the cue for recoverMissingProfile.
std::optional<Profile> SetupAction::currentProfile() const {
  const auto& data = ports().data;
  if (data.currentProfile) return data.currentProfile();
  const auto profiles = data.profiles();
  const Profile* p = tw::getProfile(profiles, read(currentProfileIdProvider));
  return p ? std::optional<Profile>(*p) : std::nullopt;
}

bool SetupAction::safeMode() const { return read(safeModeProvider); }

SetupParams SetupAction::setupParams() const {
  SetupParams params;
  params.selectedMap = ports().data.selectedMap();
  params.testUrl = read(patchClashConfigProvider).testUrl;
  params.skipCertVerify = !read(appSettingProvider).checkCertificate;
  return params;
}

// The parameters as compared by inputsApplied. The proxy selection is blanked, so choosing another
// proxy in a group does not make the applied inputs look out of date, while a new test URL or
// certificate setting does.
SetupParams SetupAction::appliedParams() const {
  SetupParams params = setupParams();
  params.selectedMap = {};
  return params;
}

async::Future<bool> SetupAction::applyProfile(ApplyOptions options) {
  // Keeps temporaries out of co_await expressions (the GCC 12 rule in platform/async/async.h).
  auto scheduled = setupScheduler_.run([this, options] { return setupConfig(options); });
  auto outcome = co_await scheduled;
  // Outside the scheduler, so the restart's own re-apply can enter it.
  if (outcome == SetupTaskResult::handoffToCoreRestart) {
    const bool restarted = co_await restartCoreAfterAuthorization();
    outcome = restarted ? SetupTaskResult::completed : SetupTaskResult::failed;
  }
  co_return outcome != SetupTaskResult::failed;
}

// A restart that throws puts the authorization back to none, so the next set-up with TUN on asks
// again instead of taking the earlier grant as settled. A restart that merely returns false keeps
// the state, and applyProfile reports it as failed.
async::Future<bool> SetupAction::restartCoreAfterAuthorization() {
  std::exception_ptr failure;
  bool restarted = false;
  try {
    restarted = co_await container().notifier(coreActionProvider).restartCore();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    container().notifier(authorizedTunEnableProvider).setValue(TunAuthorizationState::none);
    std::rethrow_exception(failure);
  }
  co_return restarted;
}

async::Future<std::optional<Profile>> SetupAction::downloadMissingFile(Profile profile) {
  const auto& data = ports().data;
  ProfileFetch fetch = data.gatewayFetchFor(profile);
  // With neither a gateway fetch nor a download port there is no way to get the file. That is no
  // failure: the empty answer lets setupConfig go on with the profile it has.
  if (!fetch && !data.downloadProfile) co_return std::nullopt;
  ProfileUpdateContext context;
  context.paths = &ports().appPaths();
  context.download = data.downloadProfile;
  auto* self = this;
  context.check = [self](const std::string& path, const std::string& key) {
    return checkProfileFile(self->core(), path, key);
  };
  auto updated = co_await checkAndUpdateAndCopy(context, profile, fetch);
  if (updated) co_await data.putProfile(*updated);
  co_return updated;
}

// Runs inside setupScheduler_, so it must not wait for another applyProfile: that one would queue
// behind it. This is why a needed core restart is returned as a hand-off result and not done here.
async::Future<SetupTaskResult> SetupAction::setupConfig(ApplyOptions options) {
  auto profile = currentProfile();
  if (!profile) profile = recoverMissingProfile();
  if (profile && profile->type == ProfileType::url) {
    const Profile original = *profile;
    auto download = globalState().safeRun<std::optional<Profile>>(
        [this, original] { return downloadMissingFile(original); });
    auto updated = co_await download;
    // safeRun has shown the failure; going on would only add a second message about the profile
    // file that was never written.
    if (!updated) {
      lastInputs_.reset();
      co_return SetupTaskResult::failed;
    }
    if (*updated) profile = **updated;
  }
  commonPrint().log("setup ===> " + (profile ? profile->realLabel() : std::string("null")),
                    LogLevel::info);

  const PatchClashConfig patch = read(patchClashConfigProvider);
  // Awaited before the effective patch is computed, because that patch keeps TUN only in the
  // authorized state. After a refusal the local patch still has TUN on, but effectivePatchConfig
  // turns it off, so this same set-up goes on without TUN.
  const bool mayApply = co_await requestAdmin(patch.tun.enable);
  if (!mayApply) co_return SetupTaskResult::handoffToCoreRestart;

  auto& scheduler = container().scheduler();
  const auto started = scheduler.now();
  const PatchClashConfig effective = effectivePatchConfig(patch);
  const NetworkProps network = read(networkSettingProvider);

  // Shared with the build lambda to bring out the exact state the build used. Reading it a second
  // time could give a newer state, and lastInputs_ would then describe something that was not
  // built.
  auto setupState = std::make_shared<std::optional<SetupState>>();
  const std::optional<int64_t> profileId =
      profile ? std::optional<int64_t>(profile->id) : std::nullopt;
  SafeRunOptions buildOptions;
  buildOptions.title = "build profile";
  auto building = globalState().safeRun<SetupResult>(
      [this, profileId, effective, setupState]() -> async::Future<SetupResult> {
        SetupState state = co_await ports().data.setupState(profileId);
        *setupState = state;
        auto building = getProfile(effective, std::move(state));
        SetupResult built = co_await building;
        co_return built;
      },
      buildOptions);
  auto result = co_await building;

  // A failed build leaves the running configuration alone: the core keeps the last good one.
  if (!result) {
    // Only the inputs are forgotten, so inputsApplied answers false. The applied digest stays
    // because the core still runs that configuration: if the next build gives the same digest, it
    // can be skipped.
    lastInputs_.reset();
    co_return SetupTaskResult::failed;
  }

  SetupParams params = setupParams();
  params.base = result->base;
  std::optional<SetupInputs> inputs;
  if (*setupState) inputs = makeInputs(**setupState, effective, network, appliedParams());

  auto& global = globalState();
  // An equal digest means the core already has this configuration, so neither file nor core is
  // touched. The inputs are still renewed, since different settings can build the same result, and
  // the preload step still runs because the core call that normally takes it is left out. A forced
  // set-up passes by this check.
  if (!options.force && global.appliedConfigMd5 && *global.appliedConfigMd5 == result->md5) {
    lastInputs_ = inputs;
    if (options.preloadInvoke) co_await options.preloadInvoke();
    co_return SetupTaskResult::completed;
  }

  // Both records are cleared before the core is touched. If the apply step fails halfway, no
  // digest is left to match, so the next set-up does the full work even without force.
  lastInputs_.reset();
  global.appliedConfigMd5.reset();
  // loadingRunVoid reports only whether the run succeeded. The exception is kept here as well, so
  // that it can be thrown again below.
  auto failure = std::make_shared<std::exception_ptr>();
  auto applying = global.loadingRunVoid(
      [this, result = *result, params, inputs, profile, preload = options.preloadInvoke,
       failure]() -> async::Future<void> {
        try {
          auto step = applyStep(result, params, inputs, profile, preload);
          co_await step;
        } catch (...) {
          *failure = std::current_exception();
        }
        if (*failure) std::rethrow_exception(*failure);
      },
      options.silence ? std::nullopt : std::optional<LoadingTag>(LoadingTag::proxies), true);
  const bool applied = co_await applying;
  lastSetupDuration_ = std::chrono::duration_cast<async::Duration>(scheduler.now() - started);

  // A caller that passed a preload step gets the exception itself; others get the failed result,
  // which applyProfile turns into false.
  if (!applied && options.preloadInvoke && *failure) std::rethrow_exception(*failure);
  co_return applied ? SetupTaskResult::completed : SetupTaskResult::failed;
}

async::Future<void> SetupAction::applyStep(SetupResult result, SetupParams params,
                                           std::optional<SetupInputs> inputs,
                                           std::optional<Profile> profile,
                                           std::function<async::Future<void>()> preload) {
  const AppPath& paths = ports().appPaths();
  // With a base set, the core receives the base path and overlay in the parameters and no
  // configuration file is written. Without one, the whole YAML must be on disk before the core is
  // asked to set up.
  if (!params.base) {
    // Off the UI thread: a whole configuration can be megabytes.
    auto written = async::WorkerPool::shared().run(
        [](std::filesystem::path target, std::string yaml) {
          writeAsStringAtomically(target, yaml);
        },
        paths.configFilePath(), result.yaml);
    co_await written;
  }
  if (profile) paths.ensureProviderDirs(std::to_string(profile->id));
  auto answer = core().setupConfig(params, std::move(preload));
  const std::string error = co_await answer;
  // A non-empty answer is the core's refusal. Groups and providers are reloaded first, inside
  // safeRunVoid, so an error in the reload cannot take the place of the refusal message. The throw
  // then skips the two assignments below, and the refused digest is not recorded.
  if (!error.empty()) {
    auto reloaded = globalState().safeRunVoid([this] { return reload(); });
    co_await reloaded;
    throw MessageException(coreRefusalText(error));
  }
  // Recorded only after the core accepted the configuration, and before the reload, because both
  // describe what the core runs and not what the lists show.
  globalState().appliedConfigMd5 = result.md5;
  lastInputs_ = std::move(inputs);
  co_await reload();
}

async::Future<void> SetupAction::reload() {
  co_await ports().neighbours.updateGroups();
  co_await container().notifier(providersProvider).syncProviders();
}

// Asks once per authorization cycle: the state leaves none before the await, so a second call made
// meanwhile returns true without a second prompt. During that time effectivePatchConfig keeps TUN
// off, as the state is not yet authorized.
async::Future<bool> SetupAction::requestAdmin(bool tunEnabled) {
  auto& authorization = container().notifier(authorizedTunEnableProvider);
  if (!tunEnabled || safeMode() || authorization.value() != TunAuthorizationState::none)
    co_return true;
  authorization.setValue(TunAuthorizationState::unauthorized);
  const AuthorizeCode code = co_await ports().desktop.authorizeCore();
  // The code none counts as authorized with no restart needed; success means the grant is new, so
  // the result is false and the core is restarted.
  if (code == AuthorizeCode::none) {
    authorization.setValue(TunAuthorizationState::authorized);
    co_return true;
  }
  if (code == AuthorizeCode::success) {
    authorization.setValue(TunAuthorizationState::authorized);
    container().notifier(tunFallbackProvider).setValue(false);
    co_return false;
  }
  // Any other code drops TUN from the stored settings too, so later set-ups do not prompt again
  // until it is switched on. The result is true because the set-up can go on in normal mode.
  authorization.setValue(TunAuthorizationState::none);
  container().notifier(tunFallbackProvider).setValue(true);
  container().notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.tun.enable = false;
    return p;
  });
  if (auto* messenger = globalState().messenger)
    messenger->showErrorNotifier(tunAuthorizationFailedText());
  co_return true;
}

async::Future<bool> SetupAction::inputsApplied() {
  if (!lastInputs_) co_return false;
  const std::optional<int64_t> id = read(currentProfileIdProvider);
  std::optional<SetupState> state;
  try {
    state = co_await ports().data.setupState(id);
  } catch (...) {
    state.reset();
  }
  // lastInputs_ is tested again because a set-up may have cleared it while the state was being
  // read. A state that could not be read counts as not applied.
  if (!state || !lastInputs_) co_return false;
  const SetupInputs current =
      makeInputs(*state, effectivePatchConfig(read(patchClashConfigProvider)),
                 read(networkSettingProvider), appliedParams());
  co_return current == *lastInputs_;
}

// Acts only when an id is selected and profiles exist. With id 7 selected and profiles 3 and 5 in
// the list, it selects 3 for good by writing the provider, and returns it. With no selection it
// stays none, and the set-up runs without a profile.
std::optional<Profile> SetupAction::recoverMissingProfile() {
  const auto id = read(currentProfileIdProvider);
  const auto profiles = ports().data.profiles();
  if (!id || profiles.empty()) return std::nullopt;
  const Profile& first = profiles.front();
  commonPrint().log(
      "profile " + std::to_string(*id) + " is missing, falling back to " + std::to_string(first.id),
      LogLevel::warning);
  container().notifier(currentProfileIdProvider).setValue(first.id);
  return first;
}

}  // namespace tw
