/*
 * Builds the manage page's rows from three watched values and writes the user's changes back to
 * the app settings. The watches fill all_, enabled_ and shownCount_, and each delivery rebuilds
 * the rows through recompute(). toggle() and move() edit neither the rows nor those members; they
 * only update the settings, so the page changes when the watches deliver again.
 */
#include "views/services/service_manage_model.h"

#include <algorithm>

#include "providers/config/settings_providers.h"
#include "views/services/service_status_model.h"
#include "views/shared/service_view.h"

namespace tw::services {

std::vector<ManageRow> manageRowsOf(const std::vector<ServiceTarget>& all,
                                    const std::vector<ServiceTarget>& enabled, int shownCount) {
  std::vector<ManageRow> rows;
  for (const auto& t : all) {
    ManageRow r;
    r.id = t.id;
    r.name = t.name;
    r.iconSource = serviceIconSource(t.icon);
    r.letter = firstGraphemeOf(t.name);
    auto it = std::find_if(enabled.begin(), enabled.end(),
                           [&](const ServiceTarget& e) { return e.id == t.id; });
    r.enabled = it != enabled.end();
    // The position counts within the enabled list, not the full one: with a, b and c enabled and a
    // shownCount of 2, a and b are shown and c, at index 2, is not.
    r.shown = r.enabled && it - enabled.begin() < shownCount;
    r.canToggle = !(r.enabled && enabled.size() == 1);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<std::string> toggledDisabled(std::vector<std::string> disabled, const std::string& id,
                                         bool enable) {
  // Erasing first keeps the id from being listed twice when an already disabled one is switched
  // off again.
  disabled.erase(std::remove(disabled.begin(), disabled.end(), id), disabled.end());
  if (!enable) disabled.push_back(id);
  return disabled;
}

ServiceManageModel::ServiceManageModel(QObject* parent) : ServiceManageModel(nullptr, parent) {}

ServiceManageModel::ServiceManageModel(state::Container* c, QObject* parent)
    : ViewModel(c, parent) {
  watch(serviceTargetsProvider, [this](const std::vector<ServiceTarget>& t) {
    all_ = t;
    recompute();
  });
  watch(enabledServiceTargetsProvider, [this](const std::vector<ServiceTarget>& t) {
    enabled_ = t;
    recompute();
  });
  watch(shownServiceCountProvider, [this](int n) {
    shownCount_ = n;
    recompute();
  });
}

void ServiceManageModel::recompute() {
  auto rows = manageRowsOf(all_, enabled_, shownCount_);
  if (rows == rows_->rows()) return;
  rows_->set(std::move(rows));
  emit changed();
}

void ServiceManageModel::toggle(const QString& id) {
  const std::string key = id.toStdString();
  const ManageRow* row = rows_->find(key);
  if (!row || !row->canToggle) return;
  const bool enable = !row->enabled;
  container().notifier(appSettingProvider).update([&](AppSettingProps p) {
    p.disabledServices = toggledDisabled(p.disabledServices, key, enable);
    return p;
  });
}

void ServiceManageModel::move(int from, int to) {
  const int n = static_cast<int>(all_.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  auto order = all_;
  auto item = order[static_cast<std::size_t>(from)];
  order.erase(order.begin() + from);
  // `to` is the final position, applied after the erase: moving 0 to 2 in a, b, c, d leaves b, c,
  // d and then gives b, c, a, d. With `to` at n - 1 the insert lands at end(), which is valid.
  order.insert(order.begin() + to, item);
  std::vector<std::string> ids;
  for (const auto& t : order) ids.push_back(t.id);
  container().notifier(appSettingProvider).update([&](AppSettingProps p) {
    p.serviceOrder = ids;
    return p;
  });
}

}  // namespace tw::services

#include "moc_service_manage_model.cpp"
