/*
 * Joins the stored rules of one custom profile to a general list page. config() gives the page
 * callbacks to read, draw, search and change rules. Changes go to the notifier of the profile's
 * rule list, and the resulting list comes back through the watch in setProfileId(), the one place
 * that assigns rules_. The rule editor, the presets and the quick edit are opened through request
 * providers. Callbacks that run after a wait hold a QPointer, since this object may be gone by
 * then.
 */
#include "views/custom_profile/custom_rules_view_model.h"

#include <QPointer>
#include <map>
#include <set>
#include <utility>

#include "base/snowflake.h"
#include "l10n/app_localizations.h"
#include "models/clash/rule_list.h"
#include "providers/custom_profile/custom_profile_providers.h"
#include "providers/custom_profile/issue_text.h"
#include "providers/custom_profile/profile_checks.h"
#include "providers/custom_profile/profile_context.h"
#include "providers/database/rules_providers.h"
#include "views/custom_profile/rule_checks.h"
#include "views/shared/config_editor.h"
#include "views/shared/editor_requests.h"
#include "views/shared/view_requests.h"
#include "viewkit/row_id.h"

namespace tw::views {
CustomRulesViewModel::CustomRulesViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  // The callbacks in the config capture this, so the page may call them only while this object
  // lives.
  page_ = new Page(this, config());
}

CustomRulesViewModel::Page::Config CustomRulesViewModel::config() {
  Page::Config c;
  c.title = ui::form::text("rule");
  c.emptyText = ui::form::text("ruleEmpty");
  // Stays an empty optional until the first list arrives, which keeps "not loaded yet" apart from
  // a loaded list without rules.
  c.items = [this] { return rules_; };
  c.row = [this](const Rule& r, Page::RowState s) { return rowOf(r, s); };
  c.reorder = [this](int from, int to) {
    if (!id_) return;
    container()
        .notifier(profileRulesProvider(*id_))
        .order(static_cast<size_t>(from), static_cast<size_t>(to));
  };
  c.add = [this] { add(); };
  c.quickEdit = [this] { quickEdit(); };
  c.addMenuItems = {{ui::form::text("quickActions"), [this] { quickActions(); }}};
  c.remove = [this](const std::vector<int64_t>& ids) {
    if (id_) container().notifier(profileRulesProvider(*id_)).delAll({ids.begin(), ids.end()});
  };
  // A rule without a target still gives two terms, the first of them nullopt, so the positions of
  // the terms do not shift.
  c.searchTerms = [](const Rule& r) -> std::vector<std::optional<QString>> {
    std::optional<QString> target;
    if (r.ruleTarget) target = QString::fromStdString(*r.ruleTarget);
    return {target, QString::fromStdString(r.rawValue())};
  };
  c.rowMenu = [this](const Rule& r) {
    // The menu entries keep the id and not the rule: the list may have been replaced by the time
    // one is chosen, so copy() and askDeleteOne() look the rule up again.
    const int64_t id = r.id;
    return std::vector<ui::ListPageModel::MenuItem>{
        {ui::form::text("copy"), [this, id] { copy(id); }},
        {ui::form::text("delete"), [this, id] { askDeleteOne(id); }, true}};
  };
  return c;
}

void CustomRulesViewModel::setProfileId(const QString& text) {
  const auto id = ui::rowIdOf(text);
  // Only the first valid id is taken, so neither watch is registered twice.
  if (!id || id_) return;
  id_ = *id;
  watch(profileRulesProvider(*id), [this](const state::AsyncValue<RuleRecords>& v) {
    // A state without a value keeps the rules already held, so they do not vanish while the list
    // is read again.
    if (const RuleRecords* list = v.valueOrNull()) rules_ = *list;
    page_->refresh();
  });
  // Rows check again when the groups, proxies or providers change.
  watch(customProfileDataProvider(*id), [this](const CustomProfileDataValue& v) {
    context_ = v.context;
    page_->refreshRows();
  });
  emit changed();
}

RuleRow CustomRulesViewModel::rowOf(const Rule& rule, Page::RowState s) const {
  std::optional<QString> issue;
  const auto l10n = currentAppLocalizations();
  // Until the profile context and the texts are both there, the row is checked with no profile
  // issue rather than held back.
  if (context_ && l10n) {
    const auto issues = customRuleIssues(rule, *context_);
    if (!issues.empty()) issue = customIssuesMessage(issues, *l10n);
  }
  return ruleRowOf(rule, checkRuleRow(rule, false, true, issue), false, s.selecting, s.selected);
}

// The pointer leads into rules_ and holds only until that list is replaced, so callers use it at
// once and keep the id for anything later. It is null while the rules load and for an unknown id,
// which indexOfId() reports as an index outside the list.
const Rule* CustomRulesViewModel::find(int64_t ruleId) const {
  if (!rules_) return nullptr;
  const std::size_t at = rules_->indexOfId(ruleId);
  return at < rules_->size() ? &(*rules_)[at] : nullptr;
}

void CustomRulesViewModel::tap(const QString& key) {
  if (page_->selecting()) {
    page_->toggle(key);
    return;
  }
  if (const auto id = ui::rowIdOf(key)) edit(*id);
}

void CustomRulesViewModel::showInfo(const QString& key) {
  const auto id = ui::rowIdOf(key);
  const Rule* rule = id ? find(*id) : nullptr;
  if (!rule) return;
  // Computed afresh from the present rule and context, so the alert tells the problem as it stands
  // now. The selection state plays no part and stays at its default.
  const RuleRow row = rowOf(*rule, {});
  if (!row.info.empty())
    dialogs()->alert(ui::form::text("tip"), QString::fromStdString(row.info)).ignore();
}

// An empty ruleId asks for a new rule, as add() does; edit() passes the number as text, such as
// "42".
void CustomRulesViewModel::openEditor(const QString& ruleId) {
  if (!id_) return;
  ViewArgs args;
  args.profileId = profileId();
  args.key = ruleId;
  container().read(viewRequestsProvider)->open(PageId::CustomRuleEditor, args).ignore();
}

void CustomRulesViewModel::add() { openEditor(QString()); }

void CustomRulesViewModel::edit(int64_t ruleId) { openEditor(QString::number(ruleId)); }

void CustomRulesViewModel::copy(int64_t ruleId) {
  const Rule* rule = id_ ? find(ruleId) : nullptr;
  if (!rule) return;
  // The copy keeps its source's order key: the list puts it right after the source.
  Rule copy = *rule;
  // With the source's id the two rules could not be told apart by find() or by a deletion, which
  // both go by id.
  copy.id = snowflake().id();
  container().notifier(profileRulesProvider(*id_)).insertAfterEach({{ruleId, copy}});
}

void CustomRulesViewModel::askDeleteOne(int64_t ruleId) {
  if (!id_ || !find(ruleId)) return;
  const ui::TextArg args[] = {ui::form::text("rule")};
  // The profile id is taken now, and the container is asked for again after the answer. If the
  // page has gone while the question was open, nothing is deleted.
  const int64_t profile = *id_;
  QPointer<CustomRulesViewModel> self(this);
  dialogs()
      ->ask({ui::form::text("tip"), ui::form::text("deleteTip", args), ui::form::text("delete"),
             true})
      .then([self, profile, ruleId](bool yes) {
        state::Container* c = self ? self->liveContainer() : nullptr;
        if (yes && c) c->notifier(profileRulesProvider(profile)).delAll({ruleId});
      })
      .ignore();
}

async::Future<bool> CustomRulesViewModel::applyQuickEdit(const std::string& start,
                                                         const std::string& text) {
  // Unchanged text closes the editor without being read, so merely looking at the rules writes
  // nothing.
  if (text == start || !id_ || !rules_) return async::makeReadyFuture(true);
  RulesFromText read = rulesFromText(text, rules_->items());
  if (!read.error) {
    // The list is replaced as a whole: if five rules are edited down to four, the fifth is gone
    // from the profile.
    container().notifier(profileRulesProvider(*id_)).setAll(RuleRecords(std::move(read.rules)));
    return async::makeReadyFuture(true);
  }
  // Confirm drops the changes and leaves; anything else goes on editing.
  const QString question = *read.error + "\n\n" + ui::form::text("discardChanges");
  return dialogs()->ask({ui::form::text("tip"), question, QString(), true});
}

void CustomRulesViewModel::quickEdit() {
  // While the rules load there is nothing to edit.
  if (!rules_ || !id_) return;
  ConfigEdit edit;
  edit.title = ui::form::text("rule");
  edit.text = encodeRuleList(rules_->items());
  edit.schema = EditorSchema::rules;
  QPointer<CustomRulesViewModel> self(this);
  // The text first handed out is kept as start, to recognize an edit that changed nothing. If this
  // object has gone in the meantime, true lets the editor close with nothing applied.
  edit.onLeave = [self, start = edit.text](const std::string& text, const EditorContent&) {
    if (!self) return async::makeReadyFuture(true);
    return self->applyQuickEdit(start, text);
  };
  container().read(configEditorProvider)->edit(std::move(edit)).ignore();
}

void CustomRulesViewModel::quickActions() {
  if (!id_) return;
  ViewArgs args;
  args.profileId = profileId();
  container().read(viewRequestsProvider)->open(PageId::RulePresets, args).ignore();
}

}  // namespace tw::views

#include "moc_custom_rules_view_model.cpp"
