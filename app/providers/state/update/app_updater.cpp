#include "providers/state/update/app_updater.h"

#include <cmath>
#include <stdexcept>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"

namespace tw {

namespace {

constexpr async::Duration kDefaultInterval = std::chrono::hours(6);

std::string stdText(const QString& s) { return s.toStdString(); }

}  // namespace

AppUpdater::AppUpdater(AppUpdatePorts ports, async::Scheduler& scheduler)
    : ports_(std::move(ports)), scheduler_(scheduler) {}

AppUpdater::~AppUpdater() {
  *alive_ = false;
  timer_.cancel();
}

async::Duration AppUpdater::intervalOf(const std::optional<gateway::GatewayBootstrap>& bootstrap) {
  if (!bootstrap || !bootstrap->featureFlags.is_object()) return kDefaultInterval;
  auto it = bootstrap->featureFlags.find(kUpdateIntervalFlag);
  if (it == bootstrap->featureFlags.end() || !it->is_number()) return kDefaultInterval;
  const double hours = std::trunc(it->get<double>());
  if (!(hours >= 1)) return kDefaultInterval;
  // A gateway value past a year is as good as never; keep the timer's arithmetic sane.
  const double capped = std::min(hours, 24.0 * 366);
  return std::chrono::duration_cast<async::Duration>(
      std::chrono::hours(static_cast<int64_t>(capped)));
}

void AppUpdater::schedule() {
  timer_.cancel();
  std::optional<gateway::GatewayBootstrap> bootstrap;
  try {
    bootstrap = ports_.bootstrap();
  } catch (const std::exception&) {
    bootstrap.reset();
  }
  std::weak_ptr<bool> alive = alive_;
  timer_ = scheduler_.timer(intervalOf(bootstrap), [this, alive] {
    if (auto a = alive.lock(); a && *a) autoCheck().onDone([](const auto& f) { f.ignore(); });
  });
}

async::Future<void> AppUpdater::autoCheck() {
  schedule();
  std::optional<UpdateOffer> offer;
  try {
    offer = co_await check();
  } catch (...) {
    commonPrint().log("release check failed: " + compactError(std::current_exception()),
                      LogLevel::warning);
    co_return;
  }
  if (!offer) co_return;
  if (offer->kind == UpdateKind::forced ||
      (ports_.autoCheckUpdate() && offer->release.version != postponed_))
    co_await prompt(*offer);
}

async::Future<std::optional<UpdateOffer>> AppUpdater::check() {
  std::optional<GatewayRelease> release = co_await ports_.fetchRelease(kUpdatePlatform);
  if (!release) co_return std::nullopt;
  const std::string installed = ports_.installedVersion();
  std::string identity;
  if (auto id = ports_.deviceId(); id && !id->empty()) {
    identity = *id;
  } else {
    identity = co_await ports_.devicePublicKey();
  }
  const auto bootstrap = ports_.bootstrap();
  std::optional<std::string> minimum;
  if (bootstrap) minimum = bootstrap->minVersionFor(kUpdatePlatform);
  const UpdateKind kind = gateway::updateKindFor(*release, installed, identity, minimum);
  if (kind == UpdateKind::none) co_return std::nullopt;
  co_return UpdateOffer{kind, *release};
}

async::Future<void> AppUpdater::checkByUser() {
  auto result = co_await ports_.runUserCheck([this] { return check(); });
  if (!result) co_return;
  const auto& offer = *result;
  if (!offer) {
    auto l10n = currentAppLocalizations();
    ports_.showAlert(stdText(l10n->checkUpdate()), stdText(l10n->checkUpdateError()));
    co_return;
  }
  postponed_.reset();
  co_await prompt(*offer);
}

UpdatePrompt AppUpdater::promptFor(const UpdateOffer& offer) {
  auto l10n = currentAppLocalizations();
  const bool forced = offer.kind == UpdateKind::forced;
  std::string body = "v" + offer.release.version;
  if (!offer.release.notes.empty()) body += "\n\n" + offer.release.notes;
  if (forced) body += "\n\n" + stdText(l10n->updateRequired());
  return UpdatePrompt{stdText(l10n->discoverNewVersion()), body, stdText(l10n->updateNow()),
                      forced ? stdText(l10n->exit()) : stdText(l10n->updateLater()), !forced};
}

async::Future<void> AppUpdater::prompt(UpdateOffer offer) {
  if (prompting_) co_return;
  prompting_ = true;
  std::exception_ptr failure;
  try {
    co_await promptSteps(std::move(offer));
  } catch (...) {
    failure = std::current_exception();
  }
  prompting_ = false;
  if (failure) std::rethrow_exception(failure);
}

async::Future<void> AppUpdater::promptSteps(UpdateOffer offer) {
  const bool forced = offer.kind == UpdateKind::forced;
  const UpdatePrompt dialog = promptFor(offer);
  for (;;) {
    const bool confirmed = co_await ports_.showPrompt(dialog);
    if (!confirmed) {
      if (forced) {
        co_await ports_.handleExit();
      } else {
        postponed_ = offer.release.version;
      }
      co_return;
    }
    const bool opened = co_await install(offer.release);
    if (opened || !forced) co_return;
  }
}

async::Future<bool> AppUpdater::install(GatewayRelease release) {
  return ports_.openUrl(release.url);
}

}  // namespace tw
