/*
 * Holds the state behind a profile's list of proxy groups and carries out the actions on it.
 * Setting the profile id starts three watches; the groups and the issues each lead to rebuild(),
 * which makes the rows anew from both plus the selection that still counts. Duplicating, moving
 * and deleting leave groups_ alone: they go to the notifier of proxyGroupsProvider, and the watch
 * on that provider is what refreshes groups_.
 */
#include "views/custom_profile/proxy_groups_section_model.h"

#include <algorithm>

#include "actions/profiles_action.h"
#include "base/snowflake.h"
#include "l10n/app_localizations.h"
#include "providers/custom_profile/custom_profile_providers.h"
#include "providers/custom_profile/group_copies.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/database/proxy_groups_provider.h"
#include "views/custom_profile/group_delete.h"
#include "views/shared/view_requests.h"
#include "viewkit/row_id.h"

namespace tw::views {

ProxyGroupsSectionModel::ProxyGroupsSectionModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {}

void ProxyGroupsSectionModel::setProfileId(const QString& text) {
  const auto id = ui::rowIdOf(text);
  // The first valid id is final: a later call returns here, so the watches below are registered
  // once per model.
  if (!id || id_) return;
  id_ = *id;
  watch(proxyGroupsProvider(*id), [this](const state::AsyncValue<ProxyGroupList>& v) {
    // A value without data keeps the groups received last, so state() does not fall back to
    // Loading.
    if (const ProxyGroupList* list = v.valueOrNull()) groups_ = *list;
    rebuild();
  });
  watch(customProfileIssuesProvider(*id), [this](const CustomProfileIssues& issues) {
    issues_ = issues.proxyGroups;
    rebuild();
  });
  // These names serve duplicate() and appear in no row, hence no rebuild.
  watch(customProfileDataProvider(*id), [this](const CustomProfileDataValue& v) {
    if (!v) return;
    const auto& names = v.context->data().proxies;
    proxyNames_ = std::vector<std::string>(names.begin(), names.end());
  });
  emit changed();
}

ProxyGroupsSectionModel::State ProxyGroupsSectionModel::state() const {
  if (!groups_) return State::Loading;
  return groups_->empty() ? State::Empty : State::Listed;
}

std::set<int64_t> ProxyGroupsSectionModel::effectiveSelection() const {
  std::set<int64_t> out;
  if (!groups_) return out;
  // selected_ may still hold ids of groups that have left the list. With selected_ {3, 7} and
  // groups 3 and 5, the result is {3}.
  for (const ProxyGroup& g : *groups_)
    if (selected_.count(g.id)) out.insert(g.id);
  return out;
}

void ProxyGroupsSectionModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  rows_.set(groups_ ? groupRowsOf(*groups_, issues_, effectiveSelection(), *l10n)
                    : std::vector<GroupRow>{});
  emit changed();
}

void ProxyGroupsSectionModel::toggle(const QString& text) {
  const auto id = ui::rowIdOf(text);
  if (!id) return;
  std::set<int64_t> next = selected_;
  // erase returns how many ids it removed; 0 means the id was not selected, so it is added.
  if (!next.erase(*id)) next.insert(*id);
  selected_ = std::move(next);
  rebuild();
}

void ProxyGroupsSectionModel::selectAll() {
  if (!groups_) return;
  std::set<int64_t> all;
  for (const ProxyGroup& g : *groups_) all.insert(g.id);
  // std::includes needs both ranges sorted, which std::set ensures. With groups 1 and 2, a
  // selection of {1} becomes {1, 2}, while {1, 2} or {1, 2, 9} is cleared.
  selected_ = std::includes(selected_.begin(), selected_.end(), all.begin(), all.end())
                  ? std::set<int64_t>{}
                  : all;
  rebuild();
}

void ProxyGroupsSectionModel::toggleSorting() {
  sorting_ = !sorting_;
  emit changed();
}

bool ProxyGroupsSectionModel::back() {
  if (!holdsBack()) return false;
  selected_ = {};
  sorting_ = false;
  rebuild();
  return true;
}

void ProxyGroupsSectionModel::tap(const QString& id) {
  if (selecting())
    toggle(id);
  else
    openEditor(id);
}

void ProxyGroupsSectionModel::openEditor(const QString& id) {
  if (!id_) return;
  views::ViewArgs args;
  args.profileId = profileId();
  args.key = id;
  container().read(views::viewRequestsProvider)->open(views::PageId::GroupEditor, args).ignore();
}

void ProxyGroupsSectionModel::deleteSelected() {
  const auto l10n = currentAppLocalizations();
  const std::set<int64_t> ids = effectiveSelection();
  if (!l10n || ids.empty()) return;
  askDelete(ids, l10n->deleteMultipTip(l10n->proxyGroup()));
}

void ProxyGroupsSectionModel::deleteOne(const QString& text) {
  const auto l10n = currentAppLocalizations();
  const auto id = ui::rowIdOf(text);
  if (!l10n || !id) return;
  askDelete({*id}, l10n->confirmDeleteProxyGroup());
}

void ProxyGroupsSectionModel::askDelete(std::set<int64_t> ids, QString plain) {
  if (!id_) return;
  const int64_t profileId = *id_;
  QPointer<ProxyGroupsSectionModel> self(this);
  askDeleteGroups(container(), dialogs(), profileId, ids, std::move(plain))
      .then([self, ids, profileId](const bool& yes) {
        // The answer can come after the model is gone, so the container is reached through the
        // guarded pointer, and the ids and profile id are captured by value.
        state::Container* c = self ? self->liveContainer() : nullptr;
        if (!yes || !c) return;
        c->notifier(proxyGroupsProvider(profileId)).delAll(ids);
        self->selected_ = {};
        self->rebuild();
      })
      .ignore();
}

void ProxyGroupsSectionModel::duplicate(const QString& text) {
  const auto id = ui::rowIdOf(text);
  if (!id || !id_ || !groups_) return;
  const std::vector<GroupCopy> copies =
      groupCopies(*groups_, {*id}, proxyNames_, [] { return snowflake().id(); });
  std::map<int64_t, ProxyGroup> anchored;
  // Keyed by the source group's id, which tells insertAfterEach the group each copy belongs to.
  for (const GroupCopy& c : copies) anchored.emplace(c.sourceId, c.copy);
  if (!anchored.empty()) container().notifier(proxyGroupsProvider(*id_)).insertAfterEach(anchored);
}

void ProxyGroupsSectionModel::move(int from, int to) {
  if (!id_ || !groups_ || from == to || from < 0 || to < 0) return;
  const auto n = static_cast<int>(groups_->size());
  // Both are indexes into the current list: with three groups, 0 to 2 pass. Negative values must
  // be stopped before the casts to size_t, which would turn them into huge positions.
  if (from >= n || to >= n) return;
  container()
      .notifier(proxyGroupsProvider(*id_))
      .order(static_cast<size_t>(from), static_cast<size_t>(to));
}

}  // namespace tw::views

#include "moc_proxy_groups_section_model.cpp"
