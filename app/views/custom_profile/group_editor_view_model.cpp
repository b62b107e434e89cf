/*
 * Edits a draft of one proxy group and stores it only once a save has passed its checks. The field
 * setters build a changed copy and pass it to replace(), which writes the draft and calls
 * rebuild(); that updates the filter check and the member rows and then announces the change. The
 * watches set up by setProfileId() supply the profile context for the checks and the facts the
 * rows show. A save goes through save(), saveRun() and finishSave(), and back to saveRun() if the
 * draft changed during the wait.
 */
#include "views/custom_profile/group_editor_view_model.h"

#include <algorithm>

#include "actions/profiles_action.h"
#include "base/common_print.h"
#include "base/snowflake.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/custom_profile/custom_profile_providers.h"
#include "providers/custom_profile/issue_text.h"
#include "providers/custom_profile/profile_checks.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "models/editor/relaxed_editor_context.h"
#include "views/custom_profile/group_delete.h"
#include "views/shared/relaxed_quick_edit.h"
#include "views/shared/config_editor.h"
#include "views/shared/editor_requests.h"

namespace tw::views {

namespace {

// Shown on a new group only once a save was tried: every blank group has them.
bool heldBackOnNew(const CustomIssue& issue) {
  return std::holds_alternative<NoProxySourceIssue>(issue) ||
         std::holds_alternative<CoreRejectedIssue>(issue) ||
         std::holds_alternative<EmptyNameIssue>(issue);
}

// The kinds that make the core reject the group.
bool blocksSave(const CustomIssue& issue) {
  // An issue of another kind is shown in the editor but does not stop a save. finishSave() adds
  // the filter errors to the blocking ones itself.
  return std::holds_alternative<EmptyNameIssue>(issue) ||
         std::holds_alternative<ReservedNameIssue>(issue) ||
         std::holds_alternative<DuplicateNameIssue>(issue) ||
         std::holds_alternative<NoProxySourceIssue>(issue) ||
         std::holds_alternative<GroupLoopIssue>(issue) ||
         std::holds_alternative<DialerLoopIssue>(issue) ||
         std::holds_alternative<InvalidEmptyFallbackIssue>(issue);
}

}  // namespace

GroupEditorViewModel::GroupEditorViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {}

// The issues are dropped before the signal: QML bindings hear it ahead of any connected slot, so
// they find the issues of this change, once, and share them.
void GroupEditorViewModel::announce() {
  shownIssues_.reset();
  emit changed();
}

void GroupEditorViewModel::setProfileId(const QString& text) {
  bool ok = false;
  const qlonglong id = text.toLongLong(&ok);
  if (!ok || id_) return;
  id_ = id;
  bool groupOk = false;
  // The group id must be in place before the profile id is set. Text that is no number, an empty
  // one included, starts a new group.
  const qlonglong groupId = groupId_.toLongLong(&groupOk);
  if (!groupOk) {
    ProxyGroup blank;
    // Marks a group that was not stored yet; finishSave() replaces it with a real id.
    blank.id = -1;
    blank.profileId = id;
    isNew_ = true;
    // Seeding the record needs the container, so it waits until this object is bound to one.
    whenBound([this, blank](state::Container&) { seed(blank); });
  }
  watch(proxyGroupsProvider(id),
        [this, groupId, groupOk](const state::AsyncValue<ProxyGroupList>& v) {
          const ProxyGroupList* list = v.valueOrNull();
          // Once there is a draft, later lists are ignored, so a change in the stored groups does
          // not overwrite unsaved edits.
          if (copy() || !list || !groupOk) return;
          for (const ProxyGroup& g : *list)
            if (g.id == groupId) seed(g);
          rebuild();
        });
  watch(customProfileDataProvider(id), [this](const CustomProfileDataValue& v) {
    context_ = v.context;
    facts_.groups = context_ ? context_->data().proxyGroups : std::vector<ProxyGroup>{};
    // Set before rebuild(), which hands facts_ to the member rows only while this flag is up. A
    // watch that changed facts_ without it would leave the rows showing the old facts.
    factsChanged_ = true;
    rebuild();
  });
  watch(customProxiesProvider, [this](const state::AsyncValue<CustomProxyList>& v) {
    facts_.pool.clear();
    if (const CustomProxyList* pool = v.valueOrNull())
      for (const CustomProxy& p : *pool) facts_.pool.emplace_back(p.name(), p.type());
    factsChanged_ = true;
    rebuild();
  });
  watch(appProviderNamesProvider(ProviderKind::proxy), [this](const std::set<std::string>& names) {
    facts_.providers.assign(names.begin(), names.end());
    factsChanged_ = true;
    rebuild();
  });
  // The saved filters: offered by the picker, and the labels of the filter members they match.
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.filters; },
      [this](const std::vector<Filter>& filters) {
        facts_.savedFilters.clear();
        for (const Filter& f : filters) facts_.savedFilters.emplace_back(f.label, f.regex);
        factsChanged_ = true;
        rebuild();
      });
  watch(profilesProvider, [this](const std::vector<Profile>& profiles) {
    // Cleared first, so the label of a renamed or deleted profile does not linger. If two profiles
    // share a label, the later one decides.
    facts_.providerIsUrl.clear();
    for (const Profile& p : profiles)
      if (p.type != ProfileType::custom)
        facts_.providerIsUrl[p.realLabel()] = p.type == ProfileType::url;
    factsChanged_ = true;
    rebuild();
  });
  announce();
}

QString GroupEditorViewModel::title() const {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return {};
  return isNew_ ? l10n->addProxyGroup() : l10n->editProxyGroup();
}

QString GroupEditorViewModel::name() const {
  return copy() ? QString::fromStdString(copy()->name) : QString();
}

namespace {

// Enumeration names are views into one text: they are not terminated.
QString nameOf(GroupType type) {
  const std::string_view name = Enum<GroupType>::name(type);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

QString GroupEditorViewModel::typeName() const { return copy() ? nameOf(copy()->type) : QString(); }

QString GroupEditorViewModel::icon() const {
  return copy() && copy()->icon ? QString::fromStdString(*copy()->icon) : QString();
}

QStringList GroupEditorViewModel::typeChoices() const {
  QStringList out;
  for (GroupType t : selectableGroupTypes()) out << nameOf(t);
  return out;
}

// The reference leads into the cached list, which announce() drops, so callers read it at once and
// do not keep it.
const std::vector<CustomIssue>& GroupEditorViewModel::shownIssues() const {
  if (!shownIssues_) shownIssues_ = findIssues();
  return *shownIssues_;
}

std::vector<CustomIssue> GroupEditorViewModel::findIssues() const {
  std::vector<CustomIssue> out;
  if (!copy()) return out;
  // A new group shows the held-back kinds only after save() has set submitted_. Its blank name is
  // therefore not reported at first, while a reserved name typed into it is reported right away.
  const bool all = !isNew_ || submitted_;
  if (context_)
    for (CustomIssue& issue : proxyGroupIssues(*copy(), *context_))
      if (all || !heldBackOnNew(issue)) out.push_back(std::move(issue));
  // Filter errors are not held back, even on a new group: a blank one has no filter yet, so an
  // error comes from something entered.
  if (filterCheck_)
    for (CustomIssue& issue : groupFilterIssues(filterCheck_->errors()))
      out.push_back(std::move(issue));
  return out;
}

QString GroupEditorViewModel::issues() const {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return {};
  return customIssuesMessage(shownIssues(), *l10n);
}

bool GroupEditorViewModel::nameInvalid() const {
  // Goes by the shown issues and not by the name itself, so the blank name of a new group is not
  // marked before a save was tried.
  for (const CustomIssue& i : shownIssues())
    if (std::holds_alternative<EmptyNameIssue>(i) || std::holds_alternative<ReservedNameIssue>(i) ||
        std::holds_alternative<DuplicateNameIssue>(i))
      return true;
  return false;
}

// Commas go before the cut and so do not use up the limit: 70 characters with 6 commas among them
// keep the other 64. QString counts UTF-16 units, so a character outside the basic plane takes
// two.
QString GroupEditorViewModel::policyName(const QString& text) {
  QString out = text;
  out.remove(QLatin1Char(','));
  return out.left(64);
}

void GroupEditorViewModel::replace(ProxyGroup group) {
  // A value equal to the draft stops here, so a field that writes back what it was given causes
  // neither a rebuild nor a signal.
  if (copy() && *copy() == group) return;
  write(std::move(group));
  rebuild();
}

void GroupEditorViewModel::setName(const QString& text) {
  if (!copy()) return;
  ProxyGroup next = *copy();
  next.name = policyName(text).toStdString();
  replace(std::move(next));
}

void GroupEditorViewModel::setType(const QString& name) {
  if (!copy()) return;
  // A name that matches no selectable type leaves the draft as it is.
  for (GroupType t : selectableGroupTypes()) {
    if (name.toStdString() != Enum<GroupType>::name(t)) continue;
    ProxyGroup next = *copy();
    next.type = t;
    replace(std::move(next));
  }
}

void GroupEditorViewModel::setIcon(const QString& text) {
  if (!copy()) return;
  ProxyGroup next = *copy();
  // Blank text removes the icon: "  " stores nullopt, and " a.png " stores "a.png".
  next.icon = text.trimmed().isEmpty() ? std::nullopt : std::optional(text.trimmed().toStdString());
  replace(std::move(next));
}

void GroupEditorViewModel::removeMember(int index) {
  if (!copy()) return;
  // The index counts in the combined list from membersOf(), so the change is made there and
  // withMembers() puts the result back into the group.
  std::vector<Member> members = membersOf(*copy());
  if (index < 0 || index >= static_cast<int>(members.size())) return;
  members.erase(members.begin() + index);
  replace(withMembers(*copy(), members));
}

void GroupEditorViewModel::moveMember(int from, int to) {
  if (!copy()) return;
  replace(withMembers(*copy(), movedMember(membersOf(*copy()), from, to)));
}

// Tries to add a single row instead of showing all members again. If the proxy has no place of its
// own, the texts are missing or insertOne() declines, rebuild() gets false and shows the whole
// list.
void GroupEditorViewModel::appendProxy(const std::string& name) {
  if (!copy()) return;
  ProxyGroup next = *copy();
  if (!next.proxies) next.proxies.emplace();
  next.proxies->push_back(name);
  write(std::move(next));
  const auto l10n = currentAppLocalizations();
  // Looked up after the write, since the proxy must be in the draft to have a place. It was
  // appended, so its index is the size less one: 2 for the third proxy.
  const auto place = loneProxyPlace(*copy(), copy()->proxies->size() - 1);
  rebuild(place && l10n && memberRows_.insertOne(*place, {MemberKind::proxy, name}, *l10n));
}

void GroupEditorViewModel::removeProxyAt(size_t index) {
  if (!copy() || !copy()->proxies || index >= copy()->proxies->size()) return;
  const auto l10n = currentAppLocalizations();
  // Taken before the erase, while the index still means the proxy to remove; afterwards it would
  // mean the next one, or none.
  const auto place = loneProxyPlace(*copy(), index);
  ProxyGroup next = *copy();
  next.proxies->erase(next.proxies->begin() + static_cast<std::ptrdiff_t>(index));
  // A kind left without members is absent, as withMembers leaves it.
  if (next.proxies->empty()) next.proxies.reset();
  write(std::move(next));
  rebuild(place && l10n && memberRows_.removeOne(*place, *l10n));
}

// Brings all that is derived from the draft up to date, then announces it. rowsShown tells that
// the caller has already put the member rows right, so they need not be shown again.
void GroupEditorViewModel::rebuild(bool rowsShown) {
  ++revision_;
  const auto l10n = currentAppLocalizations();
  // Leaving here keeps factsChanged_ set, so the facts still reach the rows on the next rebuild
  // that has texts.
  if (!l10n) return;
  if (copy() && bound()) {
    // Made on the first rebuild that has both a draft and a container. Its callback announces,
    // which makes findIssues() read the errors again.
    if (!filterCheck_)
      filterCheck_ = std::make_unique<GroupFilterCheck>(container(), [this] { announce(); });
    filterCheck_->update(*copy());
  }
  // New facts renew every row, whatever the caller changed.
  if (factsChanged_) {
    memberRows_.setFacts(facts_);
    rowsShown = false;
  }
  factsChanged_ = false;
  if (!rowsShown) memberRows_.show(copy() ? membersOf(*copy()) : std::vector<Member>{}, *l10n);
  announce();
}

void GroupEditorViewModel::seed(ProxyGroup group) {
  // A second seed would discard the edits made since the first.
  if (record_.seeded()) return;
  record_.seed(container(), std::move(group));
  // A page of the editor's scope that writes the group: the editor shows it.
  heldSub_ = record_.listen([this](const ProxyGroup&) {
    // Skips the writes made through write(), whose callers rebuild themselves. Otherwise a rebuild
    // could run inside write(), before appendProxy() or removeProxyAt() has changed its single
    // row.
    if (writing_) return;
    rebuild();
  });
}

void GroupEditorViewModel::write(ProxyGroup group) {
  writing_ = true;
  record_.set(std::move(group));
  writing_ = false;
}

void GroupEditorViewModel::showAlert(const QString& title, const QString& text) {
  dialogs()->alert(title, text).ignore();
}

void GroupEditorViewModel::save() {
  // saving_ stays set until the run ends, so another call during the wait does nothing.
  if (saving_ || !copy() || !context_ || !id_) return;
  saving_ = true;
  // Set before the announcement, so a new group shows its held-back issues from now on, even if
  // this save is refused.
  submitted_ = true;
  announce();
  saveRun();
}

void GroupEditorViewModel::saveRun() {
  // A snapshot: the filters are checked for exactly this value, and finishSave() compares it with
  // the draft afterwards. Without a filter check the future is ready with nullopt, which adds no
  // blocking issue.
  const ProxyGroup checked = *copy();
  auto check = filterCheck_ ? filterCheck_->checkNow(checked)
                            : async::makeReadyFuture(std::optional<GroupFilterErrors>());
  QPointer<GroupEditorViewModel> self(this);
  check
      .then([self, checked](const std::optional<GroupFilterErrors>& filters) {
        if (self) self->finishSave(checked, filters);
      })
      .catchError([self](std::exception_ptr) {
        // A check that fails ends the save with nothing stored; clearing saving_ lets the user try
        // again.
        if (!self) return;
        self->saving_ = false;
        self->announce();
      })
      .ignore();
}

void GroupEditorViewModel::finishSave(const ProxyGroup& checked,
                                      const std::optional<GroupFilterErrors>& filters) {
  const auto l10n = currentAppLocalizations();
  // What save() tested may have changed during the wait, so it is tested again before anything is
  // used.
  if (!copy() || !context_ || !id_ || !l10n) {
    saving_ = false;
    announce();
    return;
  }
  // Edited while the core was asked: the check starts over with the copy as it is now.
  if (!(*copy() == checked)) {
    // saving_ stays set, as this is still the same save. If the name went from A to AB during the
    // wait, AB is checked before it is stored.
    saveRun();
    return;
  }
  std::vector<CustomIssue> blocking;
  for (CustomIssue& i : proxyGroupIssues(*copy(), *context_))
    if (blocksSave(i)) blocking.push_back(std::move(i));
  // A core that could not be asked blocks nothing.
  if (filters)
    for (CustomIssue& i : groupFilterIssues(*filters)) blocking.push_back(std::move(i));
  if (!blocking.empty()) {
    saving_ = false;
    announce();
    showAlert(saveBlockedTitle(*l10n), customIssuesMessage(blocking, *l10n));
    return;
  }
  ProxyGroup group = *copy();
  // The new id goes into this local copy only. The draft keeps -1 until put() has succeeded, so
  // after a refusal it is still an unsaved group.
  if (group.id == -1) group.id = snowflake().id();
  group.profileId = *id_;
  const bool stored = container().notifier(proxyGroupsProvider(*id_)).put(group);
  saving_ = false;
  // A refusal by put() is reported as a duplicate name, although the checks above passed. The
  // draft stays as it was, ready to be renamed and saved again.
  if (!stored) {
    announce();
    showAlert(saveBlockedTitle(*l10n), customIssueMessage(DuplicateNameIssue{group.name}, *l10n));
    return;
  }
  // The draft takes the stored id before saved() goes out, so a listener finds the group as it was
  // stored.
  write(group);
  rebuild();
  emit saved();
  emit closeRequested();
}

void GroupEditorViewModel::askDelete() {
  const auto l10n = currentAppLocalizations();
  // A new group has nothing stored to delete, so no question is asked.
  if (!copy() || isNew_ || !id_ || !l10n) return;
  const int64_t groupId = copy()->id;
  const int64_t profileId = *id_;
  QPointer<GroupEditorViewModel> self(this);
  askDeleteGroups(container(), dialogs(), profileId, {groupId}, l10n->confirmDeleteProxyGroup())
      .then([self, groupId, profileId](const bool& yes) {
        // If this object or its container went away while the question was open, the answer is
        // dropped and the group stays.
        state::Container* c = self ? self->liveContainer() : nullptr;
        if (!yes || !c) return;
        c->notifier(proxyGroupsProvider(profileId)).delAll({groupId});
        emit self->deleted();
        emit self->closeRequested();
      })
      .ignore();
}

}  // namespace tw::views

namespace tw::views {

// True closes the editor and false keeps it open. Text that reads as it stands is applied at once.
// Text that had to be rewritten goes back into the editor with an alert, and the result is false.
// Unreadable text, or a rewrite with no editor to take it, leads to the question whether to
// discard the changes, whose answer is the result.
async::Future<bool> GroupEditorViewModel::applyQuickEdit(const std::string& start,
                                                         const std::string& text,
                                                         ReplaceEditorText replaceText) {
  const auto l10n = currentAppLocalizations();
  if (text == start || !copy() || !l10n) return async::makeReadyFuture(true);
  try {
    // Each definition is read on top of the current draft, and the draft itself is not touched
    // until the result is written.
    auto read = readRelaxed(text, relaxedContextFor(EditorSchema::proxyGroup),
                            [this](std::string_view t) { return copy()->withDefinitionYaml(t); });
    if (!read.rewrite) {
      write(std::move(read.value));
      ++generation_;
      rebuild();
      return async::makeReadyFuture(true);
    }
    // Read only once rewritten: the rewrite goes into the editor, undoable, and is applied
    // only when the user leaves again. Without an editor to show it, nothing is applied.
    if (replaceText) {
      replaceText(QString::fromStdString(read.rewrite->text));
      return dialogs()->alert(l10n->tip(), relaxedRepairMessage(*l10n, *read.rewrite)).then([] {
        return false;
      });
    }
  } catch (const std::exception&) {
    // Text that is no YAML, or no mapping with a name and a type: both are format errors.
  }
  const QString question = l10n->definitionNotMap() + "\n\n" + l10n->discardChanges();
  return dialogs()->ask({l10n->tip(), question, QString(), true});
}

void GroupEditorViewModel::quickEdit() {
  const auto l10n = currentAppLocalizations();
  if (!copy() || !l10n) return;
  ConfigEdit edit;
  edit.title = copy()->name.empty() ? l10n->quickEdit() : QString::fromStdString(copy()->name);
  edit.text = copy()->definitionYaml();
  edit.schema = EditorSchema::proxyGroup;
  QPointer<GroupEditorViewModel> self(this);
  // start holds the YAML as it was handed out, so leaving with the same text counts as no edit.
  edit.onLeave = [self, start = edit.text](const std::string& text, const EditorContent& content) {
    if (!self) return async::makeReadyFuture(true);
    return self->applyQuickEdit(start, text, content.replaceText);
  };
  // Without an editor the hand-off fails, and says so in the log.
  container().read(configEditorProvider)->edit(std::move(edit)).ignore();
}

void GroupEditorViewModel::openIconPicker() {
  if (!copy()) return;
  ViewArgs args;
  args.key = icon();
  args.title = QString::fromStdString(copy()->name);
  QPointer<GroupEditorViewModel> self(this);
  container()
      .read(viewRequestsProvider)
      ->open(PageId::IconPicker, args)
      .then([self](const ViewResult& picked) {
        // Closing the picker without a choice keeps the present icon. A choice goes through
        // setIcon(), where blank text removes the icon.
        if (self && picked && picked->picked) self->setIcon(*picked->picked);
      })
      .ignore();
}

void GroupEditorViewModel::openNodePicker() {
  ViewArgs args;
  // The picker gets this view model itself and so works on the same draft; this object has to live
  // for as long as the picker uses it.
  args.model = this;
  container().read(viewRequestsProvider)->open(PageId::GroupNodePicker, args).ignore();
}

}  // namespace tw::views

#include "moc_group_editor_view_model.cpp"
