#include "views/services/exit_ip_model.h"

#include <QStringList>
#include <algorithm>
#include <cctype>

#include "base/text_ext.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/state/route/route_tracker.h"
#include "views/shared/home_actions.h"

namespace tw::services {

namespace {

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string typeLabelOf(gateway::ExitIpType type) {
  const auto l = currentAppLocalizations();
  switch (type) {
    case gateway::ExitIpType::residential:
      return l->ipTypeResidential().toStdString();
    case gateway::ExitIpType::native:
      return l->ipTypeNative().toStdString();
    case gateway::ExitIpType::datacenter:
      return l->ipTypeHosting().toStdString();
    default:
      return {};
  }
}

}  // namespace

ExitIpTile exitIpTileOf(const std::optional<OutboundIp>& result, bool failed) {
  ExitIpTile tile;
  tile.hasResult = result.has_value();
  tile.failed = !result && failed;
  if (!result) return tile;
  const auto& exit = result->exitIp;
  tile.placeCode = upper(exit.country);
  tile.ip = exit.ip;
  if (!result->direct) tile.typeLabel = typeLabelOf(exit.ipType);
  std::vector<std::string> parts;
  if (result->direct) parts.push_back(currentAppLocalizations()->homeNotConnected().toStdString());
  if (!exit.countryName.empty()) {
    parts.push_back(exit.countryName);
  } else if (!exit.country.empty()) {
    parts.push_back(exit.country);
  }
  if (auto op = exit.operatorName()) parts.push_back(*op);
  for (std::size_t i = 0; i < parts.size(); ++i) tile.details += (i ? " · " : "") + parts[i];
  return tile;
}

HomeExitIpModel::HomeExitIpModel(QObject* parent) : HomeExitIpModel(nullptr, parent) {}

HomeExitIpModel::HomeExitIpModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  // Changes only: the hold starts when the proxy is switched on while the section shows.
  watch(routeTrackerProvider, [this](const RouteState& route) {
    const bool changedFlag = proxied_ && *proxied_ != route.proxied;
    proxied_ = route.proxied;
    if (changedFlag) rearm(route.proxied);
  });
  watch(exitIpEnabledProvider, [this](bool offered) {
    offered_ = offered;
    setWatched(offered);
    emit changed();
  });
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.hideIp; },
      [this](bool hide) {
        hideIp_ = hide;
        emit changed();
      });
  watch(outboundIpProbeProvider, [this](const OutboundIpProbe::State& s) {
    entry_ = s.entryOf("");
    recompute();
  });
  watch(dataAttributionsProvider, [this](const std::vector<gateway::DataAttribution>& a) {
    attributions_ = a;
    emit changed();
  });
  // The tile holds its type label and details as texts: a live language switch words them again.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { recompute(); });
}

HomeExitIpModel::~HomeExitIpModel() {
  if (hold_) hold_->cancel();
  // A sheet's container may have gone first: it took the watch with it.
  if (state::Container* c = liveContainer(); c && watched_)
    c->notifier(outboundIpProbeProvider).unwatch("");
}

void HomeExitIpModel::setWatched(bool offered) {
  if (offered == watched_) return;
  watched_ = offered;
  auto& probe = container().notifier(outboundIpProbeProvider);
  if (offered) {
    probe.watch("");
  } else {
    probe.unwatch("");
  }
}

void HomeExitIpModel::rearm(bool proxied) {
  if (hold_) hold_->cancel();
  hold_.reset();
  if (proxied) {
    std::weak_ptr<char> alive = alive_;
    hold_ = container().scheduler().timer(kProbeStartHold, [this, alive] {
      if (!alive.lock()) return;
      hold_.reset();
      recompute();
    });
  }
  recompute();
}

ProbePhase HomeExitIpModel::shownPhase() const {
  if (entry_.phase == ProbePhase::failed && hold_) return ProbePhase::probing;
  return entry_.phase;
}

void HomeExitIpModel::recompute() {
  tile_ = exitIpTileOf(entry_.value, shownPhase() == ProbePhase::failed);
  emit changed();
}

QString HomeExitIpModel::flag() const {
  return QString::fromStdString(tile_.placeCode.empty() ? std::string()
                                                        : countryFlagEmoji(tile_.placeCode));
}

QString HomeExitIpModel::footer() const {
  if (!entry_.value || entry_.value->exitIp.geoSource.empty() || attributions_.empty()) {
    return {};
  }
  QStringList lines;
  for (const auto& a : attributions_) lines << QString::fromStdString(a.text);
  return lines.join('\n');
}

void HomeExitIpModel::toggleHideIp() {
  container().notifier(appSettingProvider).update([](AppSettingProps p) {
    p.hideIp = !p.hideIp;
    return p;
  });
}

void HomeExitIpModel::refresh() {
  if (!offered_) return;
  container().notifier(outboundIpProbeProvider).refresh({""});
}

void HomeExitIpModel::activate() {
  auto& c = container();
  auto open = c.read(home::homeActionsProvider).openExitIpSheet;
  // Until the sheet is built, a tap checks again rather than offering a page that is not there.
  if (!tile_.hasResult || !open.built()) {
    refresh();
    return;
  }
  run([open, &c] { return open(c, ""); }).ignore();
}

}  // namespace tw::services

#include "moc_exit_ip_model.cpp"
