/*
 * Joins four watched sources (the proxy pool, the profile's context, its dialer links and its
 * issues) into one row per proxy. Each source stores its part in a member and calls rebuild(),
 * which recomputes the rows, the state and the entries of an open choice from whatever has arrived
 * so far. Choosing runs as a coroutine that waits for the sheet, then writes to the dialers
 * provider; the row changes when that provider reports back.
 */
#include "views/custom_profile/proxy_dialers_view_model.h"

#include <QPointer>

#include "l10n/app_localizations.h"
#include "providers/custom_profile/custom_profile_providers.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/custom_profile/issue_text.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/dialers_provider.h"
#include "views/shared/view_requests.h"

namespace tw::views {

ProxyDialersViewModel::ProxyDialersViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {}

void ProxyDialersViewModel::setProfileId(const QString& text) {
  bool ok = false;
  const qlonglong id = text.toLongLong(&ok);
  // The first valid id wins: bind() adds watches and removes none, so a second id would leave both
  // profiles feeding the same members.
  if (!ok || id_) return;
  id_ = id;
  emit profileIdChanged();
  bind(id);
}

void ProxyDialersViewModel::bind(int64_t id) {
  watch(customProxiesProvider, [this](const state::AsyncValue<CustomProxyList>& v) {
    // A report without a value keeps the last pool. A null pool_ means not loaded yet, which
    // differs from a loaded empty list.
    if (const CustomProxyList* list = v.valueOrNull())
      pool_ = std::make_shared<const std::vector<CustomProxy>>(*list);
    rebuild();
  });
  watch(customProfileDataProvider(id), [this](const CustomProfileDataValue& v) {
    profile_ = v.context;
    rebuild();
  });
  watch(proxyDialersProvider(id), [this](const state::AsyncValue<DialerTargets>& v) {
    if (const DialerTargets* map = v.valueOrNull()) dialers_ = *map;
    rebuild();
  });
  watch(customProfileIssuesProvider(id), [this](const CustomProfileIssues& issues) {
    // Cleared first, so a solved problem drops out of the rows.
    issues_.clear();
    if (const auto l10n = currentAppLocalizations())
      for (const auto& [proxy, list] : issues.dialers)
        if (!list.empty()) issues_[proxy] = customIssuesMessage(list, *l10n).toStdString();
    rebuild();
  });
}

void ProxyDialersViewModel::rebuild() {
  std::vector<ProxyDialerRow> rows;
  if (pool_ && profile_) {
    for (const CustomProxy& p : *pool_) {
      std::string name = p.name();
      if (!profile_->isNamedProxy(name)) continue;
      ProxyDialerRow row{p.id, std::move(name), {}, {}};
      if (auto it = dialers_.find(p.id); it != dialers_.end()) row.dialer = it->second;
      if (auto it = issues_.find(p.id); it != issues_.end()) row.issues = it->second;
      rows.push_back(std::move(row));
    }
  }
  rows_->set(std::move(rows));
  // Judged after rows_->set(), as it reads the new rows. A missing source counts as Loading before
  // emptiness is looked at.
  const State next = !pool_ || !profile_     ? State::Loading
                     : rows_->rows().empty() ? State::Empty
                                             : State::Ready;
  assign(state_, next, &ProxyDialersViewModel::stateChanged);
  rebuildChoices();
}

const CustomProxy* ProxyDialersViewModel::proxyOf(int64_t id) const {
  if (!pool_) return nullptr;
  for (const CustomProxy& p : *pool_)
    if (p.id == id) return &p;
  return nullptr;
}

void ProxyDialersViewModel::rebuildChoices() {
  std::vector<ChoiceRow> rows;
  std::string value;
  // Runs on every rebuild, so an open choice follows the data; if its proxy leaves the pool, the
  // entries and the value become empty.
  const CustomProxy* proxy = choosing_ ? proxyOf(*choosing_) : nullptr;
  const auto l10n = currentAppLocalizations();
  if (proxy && profile_ && l10n) {
    const DialerChoiceTexts texts{l10n->none().toStdString(), l10n->localProxies().toStdString(),
                                  l10n->proxyGroup().toStdString()};
    rows = dialerChoicesOf(*profile_, *pool_, proxy->name(), texts);
    if (auto it = dialers_.find(proxy->id); it != dialers_.end()) value = it->second;
  }
  choices_->set(std::move(rows));
  if (choiceValue_ != value) {
    choiceValue_ = std::move(value);
    emit choiceChanged();
  }
}

void ProxyDialersViewModel::choose(const QString& key) {
  bool ok = false;
  const qlonglong id = key.toLongLong(&ok);
  if (ok) chooseFor(id).ignore();
}

async::Future<void> ProxyDialersViewModel::chooseFor(int64_t proxyId) {
  if (!proxyOf(proxyId)) co_return;
  choosing_ = proxyId;
  rebuildChoices();
  ViewArgs args;
  args.profileId = profileId();
  args.key = QString::number(proxyId);
  args.model = this;
  QPointer<ProxyDialersViewModel> self(this);
  const ViewResult picked =
      co_await container().read(viewRequestsProvider)->open(PageId::DialerChoice, args);
  // The model may be destroyed while the sheet is open, so no member is touched before this check.
  if (!self) co_return;
  // Another proxy's choice may have started meanwhile; its id must stay.
  if (choosing_ == proxyId) choosing_.reset();
  if (picked && picked->picked) setDialer(proxyId, picked->picked->toStdString());
}

void ProxyDialersViewModel::setDialer(int64_t proxyId, const std::string& name) {
  if (!id_) return;
  container()
      .notifier(proxyDialersProvider(*id_))
      .set(proxyId, name.empty() ? std::nullopt : std::optional<std::string>(name));
}

}  // namespace tw::views

#include "moc_proxy_dialers_view_model.cpp"
