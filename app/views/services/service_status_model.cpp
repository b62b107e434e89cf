/*
 * Turns the enabled targets, their check states and the outbound addresses of their nodes into the
 * service page's rows. Most watches store their value and call recompute(), which rebuilds the
 * whole list. Along the way recompute() keeps nodes_ in step with the rows, so that the probe
 * watches a node for each target that has one while the exit check is offered; the destructor
 * gives those watches back. The check methods only ask the status notifier to refresh and leave
 * the rows alone.
 */
#include "views/services/service_status_model.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <algorithm>
#include <set>

#include "base/text_ext.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/gateway/gateway_data_holders.h"
#include "views/shared/home_actions.h"
#include "views/shared/view_requests.h"

namespace tw::services {

std::string serviceIconSource(const std::optional<std::string>& icon) {
  const auto name = safeIconName(icon);
  // applicationDirPath() needs an application object, so without one the result is empty, as it is
  // for a missing file, and the row falls back to its letter.
  if (!name || !QCoreApplication::instance()) return {};
  const QString path = QCoreApplication::applicationDirPath() +
                       QStringLiteral("/assets/images/services/") + QString::fromStdString(*name) +
                       QStringLiteral(".svg");
  if (!QFile::exists(path)) return {};
  return QUrl::fromLocalFile(path).toString().toStdString();
}

ServiceRow serviceRowOf(const ServiceTarget& target, const ProbeEntry<ServiceCheck>& entry,
                        const std::optional<ProbeEntry<OutboundIp>>& nodeEntry) {
  ServiceRow row;
  row.id = target.id;
  row.name = target.name;
  row.iconSource = serviceIconSource(target.icon);
  row.letter = firstGraphemeOf(target.name);
  row.probing = entry.phase == ProbePhase::probing;
  const ServiceView view{entry.phase, entry.value};
  const StatusText status = view.statusOf();
  row.statusText = status.text;
  row.statusColor = status.color;
  row.dot = row.probing ? StatusColor::secondary : view.dotOf();

  const auto& check = entry.value;
  const std::optional<std::string> node = check ? check->node() : std::nullopt;
  const std::optional<OutboundIp> result =
      nodeEntry && node ? nodeEntry->value : std::optional<OutboundIp>();
  // Loading means a node is known and its entry has neither a value nor a failure. An entry that
  // is probed again while it still holds a value therefore keeps showing the address.
  row.ipLoading = nodeEntry && node && nodeEntry->phase != ProbePhase::failed && !nodeEntry->value;
  std::string place;
  // The country from the node's result wins over the region the check reported: with JP in the
  // result and US in the check, the row shows JP. An empty country lets the region stand in.
  if (result && !result->exitIp.country.empty()) {
    place = result->exitIp.country;
  } else if (check && check->region) {
    place = *check->region;
  }
  if (!place.empty()) row.place = countryFlagEmoji(place);
  if (result) row.ip = result->exitIp.ip;
  row.node = node.value_or("");
  row.empty = place.empty() && !result && !row.ipLoading && !node;
  row.ipTappable = result.has_value() && node.has_value();
  return row;
}

ServiceStatusModel::ServiceStatusModel(QObject* parent) : ServiceStatusModel(nullptr, parent) {}

ServiceStatusModel::ServiceStatusModel(state::Container* c, QObject* parent)
    : ViewModel(c, parent) {
  watch(enabledServiceTargetsProvider, [this](const std::vector<ServiceTarget>& t) {
    targets_ = t;
    recompute();
  });
  watch(serviceStatusProvider, [this](const ServiceStatus::State& s) {
    status_ = s;
    recompute();
  });
  watch(exitIpEnabledProvider, [this](bool offered) {
    offered_ = offered;
    recompute();
  });
  watch(outboundIpProbeProvider, [this](const OutboundIpProbe::State& s) {
    outbound_ = s;
    recompute();
  });
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.hideIp; },
      [this](bool hide) {
        // hideIp_ is no part of a row, so this signals directly; recompute() would find equal rows
        // and stay silent.
        hideIp_ = hide;
        emit changed();
      });
  // The rows hold their status words as texts: a live language switch words them again.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { recompute(); });
}

ServiceStatusModel::~ServiceStatusModel() {
  // showNode() erases from nodes_, so the loop walks a copy; erasing the current element of the
  // map being iterated would invalidate the iterator.
  auto nodes = nodes_;
  for (const auto& [id, node] : nodes) showNode(id, std::nullopt);
}

void ServiceStatusModel::showNode(const std::string& targetId,
                                  const std::optional<std::string>& node) {
  auto it = nodes_.find(targetId);
  const std::optional<std::string> previous =
      it == nodes_.end() ? std::nullopt : std::optional(it->second);
  // nodes_ records at most one watch for each target id. Returning on an unchanged node keeps
  // watch() and unwatch() calls paired, although recompute() comes through here on every delivery.
  // Two targets on the same node each hold their own watch.
  if (previous == node) return;
  auto& probe = container().notifier(outboundIpProbeProvider);
  if (node) {
    nodes_[targetId] = *node;
    probe.watch(*node);
  } else {
    nodes_.erase(targetId);
  }
  // `previous` is a copy, needed because the map entry has been overwritten or erased by now.
  if (previous) probe.unwatch(*previous);
}

void ServiceStatusModel::recompute() {
  std::vector<ServiceRow> rows;
  std::set<std::string> shown;
  for (const auto& target : targets_) {
    const auto entry = status_.entryOf(target);
    const std::optional<std::string> node = entry.value ? entry.value->node() : std::nullopt;
    // While the exit check is not offered, the empty node releases a watch taken earlier.
    showNode(target.id, offered_ ? node : std::nullopt);
    shown.insert(target.id);
    std::optional<ProbeEntry<OutboundIp>> nodeEntry;
    if (offered_ && node) nodeEntry = outbound_.entryOf(*node);
    ServiceRow row = serviceRowOf(target, entry, nodeEntry);
    // The node's address opens the exit-address sheet, so it is no button until that is built.
    row.ipTappable = row.ipTappable && sheetBuilt();
    rows.push_back(std::move(row));
  }
  // Rows that went away drop their watch.
  auto nodes = nodes_;
  for (const auto& [id, node] : nodes) {
    if (!shown.count(id)) showNode(id, std::nullopt);
  }
  // The watches are settled by now, so returning here skips only the list update and the signal.
  if (rows == rows_->rows()) return;
  rows_->set(std::move(rows));
  emit changed();
}

bool ServiceStatusModel::checkingAll() const {
  return std::any_of(rows().begin(), rows().end(), [](const ServiceRow& r) { return r.probing; });
}

void ServiceStatusModel::openManage() {
  container().read(views::viewRequestsProvider)->open(views::PageId::ServiceManage).ignore();
}

void ServiceStatusModel::checkAll() {
  container().notifier(serviceStatusProvider).refresh(targets_);
}

void ServiceStatusModel::checkRow(const QString& id) {
  for (const auto& target : targets_) {
    if (target.id != id.toStdString()) continue;
    // A tap while this target's check is loading starts no second refresh.
    if (status_.isLoading(target)) return;
    container().notifier(serviceStatusProvider).refresh({target});
  }
}

bool ServiceStatusModel::sheetBuilt() {
  return container().read(home::homeActionsProvider).openExitIpSheet.built();
}

void ServiceStatusModel::openNode(const QString& node) {
  auto& c = container();
  auto open = c.read(home::homeActionsProvider).openExitIpSheet;
  if (!open.built()) return;
  const std::string key = node.toStdString();
  run([open, key, &c] { return open(c, key); }).ignore();
}

// A node used by two targets appears twice, since nodes_ is keyed by target id.
std::vector<std::string> ServiceStatusModel::watchedNodes() const {
  std::vector<std::string> out;
  for (const auto& [id, node] : nodes_) out.push_back(node);
  return out;
}

}  // namespace tw::services

#include "moc_service_status_model.cpp"
