/*
 * Keeps the standard extension page in step with the stored state. Provider watches copy rules,
 * selection, target, configuration and switched-off ids into members, and the refresh methods
 * rebuild the list models from those copies and emit the change signals. User actions go the other
 * way: they write to the providers and leave the copies alone, so a change shows once its watch
 * reports it. The search query is the exception, being held only here. Watches tied to a profile
 * start when both an id and a container are there.
 */
#include "views/profiles/profile_standard_view_model.h"

#include <QPointer>
#include <QUuid>
#include <algorithm>
#include <set>

#include "base/common_print.h"
#include "l10n/app_localizations.h"
#include "models/clash/proxy_group.h"
#include "providers/app/items.h"
#include "providers/app/runtime_providers.h"
#include "views/shared/view_requests.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/rules_providers.h"
#include "providers/setup/profile_lookups.h"

namespace tw::views {

namespace {

bool groupNamed(const ClashConfig& config, const std::string& name) {
  return std::any_of(config.proxyGroups.begin(), config.proxyGroups.end(),
                     [&](const ProxyGroup& g) { return g.name == name; });
}

}  // namespace

// Built-in names are tried first, then groups, then proxies. A target "HK" is missing only if a
// configuration is known and no group or proxy has that name; no target at all is never missing.
bool matchTargetMissing(const std::optional<std::string>& target, const ClashConfig* config) {
  if (!target || !config) return false;
  if (isRuleTargetName(*target)) return false;
  if (groupNamed(*config, *target)) return false;
  return std::none_of(config->proxies.begin(), config->proxies.end(),
                      [&](const Proxy& p) { return p.name == *target; });
}

std::vector<TargetSection> matchTargetSections(const AppLocalizations& l10n,
                                               const ClashConfig* config) {
  // The four positions are fixed, since targetRowsOf passes the index on as the section number.
  // Without a configuration the last two sections stay empty.
  std::vector<TargetSection> sections(4);
  sections[0].entries.push_back({"", l10n.followProfile().toStdString(), ""});
  sections[1].title = l10n.basicStrategy().toStdString();
  for (const std::string& name : ruleTargetNames())
    if (!config || !groupNamed(*config, name)) sections[1].entries.push_back({name, name, ""});
  sections[2].title = l10n.ruleTarget().toStdString();
  sections[3].title = l10n.proxies().toStdString();
  if (config) {
    for (const ProxyGroup& g : config->proxyGroups)
      sections[2].entries.push_back({g.name, g.name, std::string(Enum<GroupType>::name(g.type))});
    for (const Proxy& p : config->proxies) sections[3].entries.push_back({p.name, p.name, p.type});
  }
  return sections;
}

// The random part of the key gives this model a selection of its own, so two open views of one
// profile don't share ticks.
ProfileStandardViewModel::ProfileStandardViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent),
      selectionKey_("profileStandard:" +
                    QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()) {
  watch(itemsProvider(selectionKey_), [this](const ItemSet& items) {
    selected_.assign(items.begin(), items.end());
    refreshRules();
  });
  // The choices carry catalog texts: a new language rewrites them.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { refreshMatch(); });
  // While loading without a value the old copy stays. A failure without a value becomes an empty
  // list, so that globalLoading can turn false.
  watch(globalRulesProvider, [this](const state::AsyncValue<RuleRecords>& v) {
    if (const RuleRecords* r = v.valueOrNull())
      globalRules_ = r->items();
    else if (!v.isLoading())
      globalRules_ = std::vector<Rule>();
    refreshGlobal();
  });
  // The page's binding gives the profile while the view is built: its rules are watched once the
  // view has its container.
  whenBound([this](state::Container& c) { listen(c); });
}

// Ends the profile's watches while the members their callbacks write to still exist.
ProfileStandardViewModel::~ProfileStandardViewModel() { watches_.clear(); }

QString ProfileStandardViewModel::profileId() const {
  return id_ ? QString::number(*id_) : QString();
}

// Text that isn't a number, the empty text included, is ignored and the former profile stays.
// Before binding only the id is stored, and the constructor's whenBound callback starts the
// watches.
void ProfileStandardViewModel::setProfileId(const QString& text) {
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok);
  if (!ok || id_ == value) return;
  id_ = value;
  emit profileChanged();
  if (bound()) listen(container());
}

void ProfileStandardViewModel::listen(state::Container& c) {
  // Drops the former profile's watches first, or they would go on writing its rules and target
  // into the same members.
  watches_.clear();
  if (!id_) return;
  const int64_t value = *id_;
  watches_.push_back(c.listen(
      profileRulesProvider(value),
      [this](const auto*, const state::AsyncValue<RuleRecords>& v) {
        rules_ = v.valueOrNull() ? v.valueOrNull()->items() : std::vector<Rule>();
        refreshRules();
      },
      true));
  // Treats loading and failure as the global rules' watch does, since globalLoading needs both
  // values.
  watches_.push_back(c.listen(
      profileDisabledRuleIdsProvider(value),
      [this](const auto*, const state::AsyncValue<std::vector<int64_t>>& v) {
        if (const auto* ids = v.valueOrNull())
          disabled_ = *ids;
        else if (!v.isLoading())
          disabled_ = std::vector<int64_t>();
        refreshGlobal();
      },
      true));
  watches_.push_back(c.listen(
      profileProvider(OptionalProfileId(value)),
      [this](const auto*, const std::optional<Profile>& p) {
        target_ = p ? p->matchTarget : std::nullopt;
        refreshMatch();
      },
      true));
  watches_.push_back(c.listen(
      clashConfigProvider(value),
      [this](const auto*, const state::AsyncValue<ClashConfig>& v) {
        if (const ClashConfig* config = v.valueOrNull()) config_ = *config;
        refreshMatch();
      },
      true));
}

// Selection keys are rule ids as decimal text, so each id is converted before the lookup: rule 7
// is selected if "7" is among the keys.
void ProfileStandardViewModel::refreshRules() {
  std::vector<StandardRuleRow> rows;
  rows.reserve(rules_.size());
  for (const Rule& r : rules_) {
    const bool selected =
        std::find(selected_.begin(), selected_.end(), std::to_string(r.id)) != selected_.end();
    rows.push_back({r.id, r.rawValue(), selected});
  }
  ruleRows_->set(std::move(rows));
  emit rulesChanged();
}

QString ProfileStandardViewModel::matchTarget() const {
  return QString::fromStdString(target_.value_or(std::string()));
}

QString ProfileStandardViewModel::matchTargetText() const {
  if (target_) return QString::fromStdString(*target_);
  const auto l10n = currentAppLocalizations();
  return l10n ? l10n->followProfile() : QString();
}

// Answers false until a configuration has arrived, so no warning shows while it loads.
bool ProfileStandardViewModel::isMatchTargetMissing() const {
  return matchTargetMissing(target_, config_ ? &*config_ : nullptr);
}

// Flattens the sections into one list. Empty sections add no rows but keep their number: with
// proxies and no groups, the rows carry 0, 1 and 3.
std::vector<ChoiceRow> targetRowsOf(const std::vector<TargetSection>& sections) {
  std::vector<ChoiceRow> rows;
  for (size_t i = 0; i < sections.size(); ++i)
    for (const TargetEntry& e : sections[i].entries)
      rows.push_back({static_cast<int>(i), sections[i].title, e.value, e.label, e.subtitle});
  return rows;
}

// Without loaded texts the list is emptied; the locale watch calls this again when they change.
void ProfileStandardViewModel::refreshMatch() {
  const auto l10n = currentAppLocalizations();
  targetRows_->set(l10n ? targetRowsOf(matchTargetSections(*l10n, config_ ? &*config_ : nullptr))
                        : std::vector<ChoiceRow>());
  emit matchChanged();
}

void ProfileStandardViewModel::refreshGlobal() {
  std::vector<GlobalRuleRow> rows;
  if (globalRules_) {
    const std::vector<Rule> visible = whereMatches(*globalRules_, query_, [](const Rule& r) {
      return SearchFields{r.ruleTarget, r.rawValue()};
    });
    // Until the switched-off ids are known each rule counts as applying. With rules 1, 2, 3 and 2
    // switched off, the rows read true, false, true.
    const std::vector<int64_t> off = disabled_.value_or(std::vector<int64_t>());
    rows.reserve(visible.size());
    for (const Rule& r : visible)
      rows.push_back({r.id, r.rawValue(), std::find(off.begin(), off.end(), r.id) == off.end()});
  }
  globalRows_->set(std::move(rows));
  emit globalChanged();
}

// The id must be a rule's decimal id, because deleteSelected parses the keys back into numbers.
void ProfileStandardViewModel::toggleSelected(const QString& id) {
  container().notifier(itemsProvider(selectionKey_)).update([key = id.toStdString()](ItemSet s) {
    // erase returns 0 when the key was absent, and only then is it added.
    if (!s.erase(key)) s.insert(key);
    return s;
  });
}

// Works as a toggle: with rules 3 and 7, a selection of 3 grows to both, and a second call clears
// it.
void ProfileStandardViewModel::selectAll() {
  ItemSet all;
  for (const Rule& r : rules_) all.insert(std::to_string(r.id));
  auto& items = container().notifier(itemsProvider(selectionKey_));
  items.setValue(items.value() == all ? ItemSet() : all);
}

void ProfileStandardViewModel::clearSelection() {
  container().notifier(itemsProvider(selectionKey_)).setValue(ItemSet());
}

// Clears the selection afterwards, or selectedCount would go on counting the deleted rules.
void ProfileStandardViewModel::deleteSelected() {
  if (!id_) return;
  std::set<int64_t> ids;
  for (const std::string& key : selected_) ids.insert(std::stoll(key));
  container().notifier(profileRulesProvider(*id_)).delAll(ids);
  clearSelection();
}

void ProfileStandardViewModel::askDeleteSelected() {
  const auto l10n = currentAppLocalizations();
  if (!id_ || selected_.empty() || !l10n) return;
  // The model may be gone by the time the dialog is answered. The selection is read at that point,
  // not when the question is asked.
  QPointer<ProfileStandardViewModel> self(this);
  dialogs()
      ->ask({l10n->tip(), l10n->deleteMultipTip(l10n->rule()), l10n->delete_(), true})
      .then([self](const bool& yes) {
        if (self && yes) self->deleteSelected();
      })
      .ignore();
}

// Both positions index the current rules: with three rules 0 to 2 are valid, and a move from or to
// 3 is ignored.
void ProfileStandardViewModel::moveRule(int from, int to) {
  if (!id_ || from < 0 || to < 0 || from == to) return;
  const auto size = static_cast<int>(rules_.size());
  if (from >= size || to >= size) return;
  container().notifier(profileRulesProvider(*id_)).order(from, to);
}

// Stores the choice in the profile; target_ follows through the watch on profileProvider.
void ProfileStandardViewModel::setMatchTarget(const QString& value) {
  if (!id_) return;
  const std::optional<std::string> target =
      value.isEmpty() ? std::nullopt : std::optional<std::string>(value.toStdString());
  container().notifier(profilesProvider).updateProfile(*id_, [target](const Profile& p) {
    Profile next = p;
    next.matchTarget = target;
    return next;
  });
}

// Filters only the global rules; the profile's own added rules are not searched.
void ProfileStandardViewModel::setQuery(const QString& text) {
  query_ = SearchQuery(text.toStdString());
  refreshGlobal();
}

void ProfileStandardViewModel::setGlobalRuleEnabled(const QString& id, bool enabled) {
  bool ok = false;
  const qlonglong rule = id.toLongLong(&ok);
  if (!ok || !id_) return;
  // The store lists the rules switched off, so enabling one removes its id and disabling adds it.
  auto& disabled = container().notifier(profileDisabledRuleIdsProvider(*id_));
  if (enabled)
    disabled.del(rule);
  else
    disabled.put(rule);
}

// Hands over the model itself instead of a profile id; setMatchTarget ignores a choice made while
// no profile is set.
void ProfileStandardViewModel::openTargets() {
  ViewArgs args;
  args.model = this;
  container().read(viewRequestsProvider)->open(PageId::ProfileTargets, args).ignore();
}

void ProfileStandardViewModel::openGlobalRules() {
  if (!id_) return;
  ViewArgs args;
  args.profileId = profileId();
  container().read(viewRequestsProvider)->open(PageId::ProfileGlobalRules, args).ignore();
}

void ProfileStandardViewModel::addRule() {
  if (!id_) return;
  ViewArgs args;
  args.profileId = profileId();
  container().read(viewRequestsProvider)->open(PageId::RuleForm, args).ignore();
}

void ProfileStandardViewModel::tapRule(const QString& id) {
  if (!id_) return;
  // While anything is selected a tap edits the selection, so the form opens only once the
  // selection is empty.
  if (!selected_.empty()) {
    toggleSelected(id);
    return;
  }
  ViewArgs args;
  args.profileId = profileId();
  args.key = id;
  container().read(viewRequestsProvider)->open(PageId::RuleForm, args).ignore();
}

void ProfileStandardViewModel::quickActions() {
  if (!id_) return;
  ViewArgs args;
  args.profileId = profileId();
  container().read(viewRequestsProvider)->open(PageId::RulePresets, args).ignore();
}

// Needs no profile, as these rules are shared by all of them.
void ProfileStandardViewModel::openAddedRules() {
  container().read(viewRequestsProvider)->open(PageId::AddedRules, {}).ignore();
}

}  // namespace tw::views

#include "moc_profile_standard_view_model.cpp"
