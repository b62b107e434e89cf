#include "shell/bootstrap.h"

#include "base/common_print.h"
#include "l10n/app_localizations.h"
#include "manager/locale_manager.h"
#include "platform/async/async.h"
#include "providers/app/app_state_seeds.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"
#include "shell/start_marks.h"
#include "viewkit/texts_locale_feed.h"

namespace tw {

namespace {

std::vector<state::Override> seeds(const AppState& appState, const Config& config,
                                   const BootstrapSteps& steps) {
  std::vector<state::Override> all = buildAppStateOverrides(appState);
  std::vector<state::Override> settings = buildConfigOverrides(config);
  all.insert(all.end(), std::make_move_iterator(settings.begin()),
             std::make_move_iterator(settings.end()));
  if (steps.extraOverrides) {
    std::vector<state::Override> extra = steps.extraOverrides();
    all.insert(all.end(), std::make_move_iterator(extra.begin()),
               std::make_move_iterator(extra.end()));
  }
  return all;
}

l10n::Locale chosenLocale(const Config& config, const BootstrapSteps& steps) {
  return LocaleManager::chosenLocale(config.appSettingProps.locale,
                                     steps.platformLocale ? steps.platformLocale() : std::nullopt);
}

// Outside the coroutine: the container's constructor takes a defaulted argument.
std::unique_ptr<state::Container> makeContainer(std::vector<state::Override> overrides) {
  return std::make_unique<state::Container>(std::move(overrides));
}

}  // namespace

AppState Bootstrap::initialAppState(std::int64_t version, Brightness brightness) {
  AppState state;
  state.version = version;
  state.brightness = brightness;
  return state;
}

async::Future<state::Container*> Bootstrap::init(std::int64_t version) {
  return run(this, version);
}

async::Future<void> Bootstrap::settingsWritten() const {
  return settingsWritten_.isValid() ? settingsWritten_ : async::makeReadyFuture();
}

async::Future<state::Container*> Bootstrap::run(Bootstrap* self, std::int64_t version) {
  const BootstrapSteps& steps = self->steps_;
  globalState().appEnv = "stable";
  DynamicColors colors;
  if (steps.dynamicColors) {
    auto asked = steps.dynamicColors();
    colors = co_await asked;
  }
  if (!steps.claimDataDirectory()) {
    commonPrint().log("another instance owns the data directory, exiting", LogLevel::info);
    steps.exitProcess(0);
    co_return nullptr;
  }
  startMark("data-folder-claimed");
  if (steps.packageInfo) {
    globalState().packageInfo = steps.packageInfo();
    globalState().defaultUa = globalState().packageInfo.ua();
  }
  std::optional<Config> fresh;
  if (steps.freshConfig && steps.recordFresh) fresh = steps.freshConfig();
  const bool freshFolder = fresh.has_value();
  Config config = freshFolder ? *std::move(fresh) : steps.migrate();
  startMark("settings-read");
  if (steps.bootDecision) {
    auto decided = steps.bootDecision(config.currentProfileId);
    self->decision_ = co_await decided;
  }
  const PatchClashConfig secured = config.patchClashConfig.ensureControllerSecret();
  async::Future<void> recording;
  if (freshFolder) {
    config.patchClashConfig = secured;
    recording = steps.recordFresh(config);
    self->settingsWritten_ = recording;
  } else if (!(secured == config.patchClashConfig)) {
    config.patchClashConfig = secured;
    if (!steps.saveConfig(config)) throw std::runtime_error("The settings could not be saved");
  }
  self->config_ = config;
  const AppState appState =
      initialAppState(version, steps.brightness ? steps.brightness() : Brightness::light);
  std::unique_ptr<state::Container> container = makeContainer(seeds(appState, config, steps));
  globalState().container = container.get();
  ui::feedTextsFromGlobalState();
  container->notifier(dynamicColorProvider).setValue(colors);
  startMark("container");
  std::exception_ptr failure;
  try {
    co_await steps.loadProfiles(*container);
    startMark("profiles");
    AppLocalizations::load(chosenLocale(config, steps));
    startMark("catalog");
    if (steps.windowInit) co_await steps.windowInit(version, config);
    startMark("window-init");
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && recording.isValid()) {
    // The error screen's clear-data must not race the settings write.
    auto written = recording.catchError([](std::exception_ptr) {});
    co_await written;
  }
  if (failure) {
    // An abandoned container must not stay reachable.
    globalState().container = nullptr;
    std::rethrow_exception(failure);
  }
  self->container_ = std::move(container);
  co_return self->container_.get();
}

}  // namespace tw
