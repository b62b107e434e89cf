// Bootstrap: the first half of start-up, from a fresh process to a seeded state container.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/boot_guard.h"
#include "l10n/locale_name.h"
#include "models/app/app_state.h"
#include "models/app/config.h"
#include "platform/async/future.h"
#include "platform/state/container.h"
#include "providers/global_state.h"
#include "providers/state/theme/theme_providers.h"

namespace tw {

// What start-up reaches outside itself, so each step can be replaced in tests.
struct BootstrapSteps {
  std::function<bool()> claimDataDirectory;  // the single-instance lock; false: another client runs
  std::function<void(int code)> exitProcess;  // ends the process at once
  std::function<Config()> migrate;            // reads and migrates the settings document
  std::function<bool(const Config&)> saveConfig;
  // A folder that stores no settings yet: their defaults, none when some are stored (`migrate`
  // then reads them). Both optional, and only together.
  std::function<std::optional<Config>()> freshConfig;
  // Writes a fresh folder's settings, with its controller secret, away from this thread. Start-up
  // hands on the container without waiting for it (nothing on the first frame reads them from
  // disk); settingsWritten() says when it landed.
  std::function<async::Future<void>(const Config&)> recordFresh;
  std::function<Brightness()> brightness;
  // Seeds the container's profiles from the database.
  std::function<async::Future<void>(state::Container&)> loadProfiles;
  std::function<std::optional<l10n::Locale>()> platformLocale;
  std::function<async::Future<void>(std::int64_t version, const Config&)> windowInit;  // optional
  // Extra seeds after the runtime and settings ones (the database holders, the core facade).
  std::function<std::vector<state::Override>()> extraOverrides;  // optional
  // The system's accent colour and palette seeds; none: the defaults.
  std::function<async::Future<DynamicColors>()> dynamicColors;  // optional
  std::function<PackageInfo()> packageInfo;                     // optional
  // None: every start is a clean one.
  std::function<async::Future<BootDecision>(std::optional<int64_t> currentProfileId)> bootDecision;
};

class Bootstrap {
 public:
  explicit Bootstrap(BootstrapSteps steps) : steps_(std::move(steps)) {}

  // Claims the data directory, migrates the settings, adds a controller secret (saved only
  // when one had to be added; a fresh folder's settings are written once, with it, beside the
  // steps after), seeds the container, loads the profiles and the catalog, and prepares the
  // window. Fails with the first step's error, after the fresh write has ended (so the error
  // screen's clear-data never races it); the container is then dropped.
  async::Future<state::Container*> init(std::int64_t version);
  // The fresh folder's settings write, from its start on: completes once they are on disk, fails
  // with the write's error. Ready for a folder that already had settings.
  async::Future<void> settingsWritten() const;

  state::Container* container() const { return container_.get(); }
  const Config& config() const { return config_; }
  // The boot guard's answer for this launch; a clean start until the guard has spoken.
  const BootDecision& bootDecision() const { return decision_; }

  // The runtime state every launch starts from.
  static AppState initialAppState(std::int64_t version, Brightness brightness);

 private:
  static async::Future<state::Container*> run(Bootstrap* self, std::int64_t version);

  BootstrapSteps steps_;
  Config config_;
  BootDecision decision_ = BootDecision::cleanStart();
  std::unique_ptr<state::Container> container_;
  async::Future<void> settingsWritten_;
};

}  // namespace tw
