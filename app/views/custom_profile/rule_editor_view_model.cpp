/*
 * Edits one rule in a scoped record and stores or deletes it through the profile's rule list.
 * setProfileId starts three watches: the rules seed the record once, the profile data supplies the
 * context for validity marks, and the pool feeds the target picker. Setters copy the held rule,
 * change one field and pass the copy to update; the listener on the record then emits changed(),
 * which refreshes the bound properties. Pickers take the same road through choose and pick. save
 * runs ruleSaveError before anything reaches the list.
 */
#include "views/custom_profile/rule_editor_view_model.h"

#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "base/snowflake.h"
#include "l10n/app_localizations.h"
#include "providers/custom_profile/custom_profile_providers.h"
#include "providers/custom_profile/issue_text.h"
#include "providers/custom_profile/profile_context.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/rules_providers.h"
#include "ui/form/form_messages.h"
#include "views/custom_profile/rule_checks.h"
#include "views/shared/view_requests.h"
#include "viewkit/row_id.h"

namespace tw::views {
namespace {

QString ruleEditorNamed(std::string_view key, const std::string& name) {
  const ui::TextArg args[] = {QString::fromStdString(name)};
  return ui::form::text(key, args);
}

}  // namespace

RuleEditorViewModel::RuleEditorViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {}

// Works once: text that is no id, or a second call, is ignored. ruleId_ has to be set by then,
// because the rules callback reads it to find the rule to edit.
void RuleEditorViewModel::setProfileId(const QString& s) {
  const auto id = ui::rowIdOf(s);
  if (!id || id_) return;
  id_ = *id;
  watch(profileRulesProvider(*id), [this](const state::AsyncValue<RuleRecords>& v) {
    const RuleRecords* rules = v.valueOrNull();
    // While the list is still loading there is no value, and the seeding waits for a later call.
    if (record_.seeded() || !rules) return;
    // Seeded once: later changes of the list do not touch the edit.
    Rule start = Rule::init();
    // If no rule has the wanted id, the editor keeps the fresh Rule::init().
    if (const auto want = ui::rowIdOf(ruleId_)) {
      for (const Rule& r : *rules)
        if (r.id == *want) start = r;
    }
    seed(std::move(start));
  });
  watch(customProfileDataProvider(*id), [this](const CustomProfileDataValue& v) {
    context_ = v.context;
    refreshChoices();
    emit changed();
  });
  watch(customProxiesProvider, [this](const state::AsyncValue<CustomProxyList>& v) {
    // A state without a value leaves the last known pool in place.
    if (const CustomProxyList* pool = v.valueOrNull()) pool_ = *pool;
    refreshChoices();
  });
  emit changed();
}

void RuleEditorViewModel::seed(Rule rule) {
  record_.seed(container(), std::move(rule));
  // Whoever writes the held rule (this editor or a page on its scope), the rows follow.
  heldSub_ = record_.listen([this](const Rule&) { emit changed(); });
  // The listener is attached after the seeding, so the loaded rule is announced here directly.
  emit changed();
}

// An equal rule is dropped, so setting a field to the value it already has emits no change.
void RuleEditorViewModel::update(Rule next) {
  if (!record_.seeded() || record_.value() == next) return;
  record_.set(std::move(next));
}

QString RuleEditorViewModel::title() const {
  return ui::form::text(isNew() ? "addRule" : "editRule");
}

QString RuleEditorViewModel::typeName() const {
  return rule() ? QString::fromUtf8(Enum<RuleAction>::name(rule()->ruleAction)) : QString();
}

QString RuleEditorViewModel::content() const {
  return rule() ? QString::fromStdString(rule()->content.value_or("")) : QString();
}

// Rule-set and MATCH rules don't use the content, so text left from an earlier type raises no
// message here.
QString RuleEditorViewModel::contentError() const {
  if (!rule() || isRuleSet() || isMatch()) return {};
  const auto e = rule()->payloadError();
  return e ? ui::form::text(rulePayloadErrorKey(*e)) : QString();
}

QString RuleEditorViewModel::ruleSet() const {
  return rule() ? QString::fromStdString(rule()->ruleProvider.value_or("")) : QString();
}

// No message appears while the context loads or the name is empty; ruleSaveError reports an empty
// rule set when saving.
QString RuleEditorViewModel::ruleSetError() const {
  const Rule* r = rule();
  if (!r || !context_ || !r->ruleProvider || r->ruleProvider->empty()) return {};
  if (context_->data().ruleProviders.count(*r->ruleProvider)) return {};
  return ruleEditorNamed("invalidRuleSet", *r->ruleProvider);
}

QString RuleEditorViewModel::target() const {
  return rule() ? QString::fromStdString(rule()->ruleTarget.value_or("")) : QString();
}

bool RuleEditorViewModel::targetInvalid() const {
  // Valid while the profile's context loads.
  if (!rule() || !context_) return false;
  return !context_->isRuleLineTarget(rule()->ruleTarget);
}

// An empty target can be marked invalid by targetInvalid yet has no message here, as there is no
// name to put into it.
QString RuleEditorViewModel::targetError() const {
  if (!targetInvalid() || !rule()->ruleTarget || rule()->ruleTarget->empty()) return {};
  return ruleEditorNamed("invalidPolicy", *rule()->ruleTarget);
}

QString RuleEditorViewModel::choiceTitle() const {
  if (!choosing_) return {};
  switch (*choosing_) {
    case RuleChoiceKind::type:
      return ui::form::text("proxyType");
    case RuleChoiceKind::ruleSet:
      return ui::form::text("ruleSet");
    case RuleChoiceKind::target:
      return ui::form::text("splitStrategy");
  }
  return {};
}

QString RuleEditorViewModel::choiceValue() const {
  if (!choosing_ || !rule()) return {};
  switch (*choosing_) {
    case RuleChoiceKind::type:
      return typeName();
    case RuleChoiceKind::ruleSet:
      return ruleSet();
    case RuleChoiceKind::target:
      return target();
  }
  return {};
}

QString RuleEditorViewModel::choiceEmptyText() const {
  // An empty optional also differs from ruleSet, so this covers the case of no picker having been
  // opened.
  if (choosing_ != RuleChoiceKind::ruleSet) return {};
  const ui::TextArg args[] = {ui::form::text("ruleProviders")};
  return ui::form::text("nullTip", args);
}

void RuleEditorViewModel::setContent(const QString& s) {
  if (!rule()) return;
  Rule next = *rule();
  // Kept as typed; the checks trim where the line reader would.
  next.content = s.toStdString();
  update(std::move(next));
}

// Locked while src is on, when noResolveShown is true whatever is stored. The stored flag isn't
// touched by that: with noResolve false, turning src on shows it on, and turning src off shows it
// off again.
void RuleEditorViewModel::setNoResolve(bool on) {
  if (!rule() || rule()->src) return;
  Rule next = *rule();
  next.noResolve = on;
  update(std::move(next));
}

void RuleEditorViewModel::setSrc(bool on) {
  if (!rule()) return;
  Rule next = *rule();
  next.src = on;
  update(std::move(next));
}

// Content, rule set and switches are kept, so changing to another type and back brings the earlier
// input back.
void RuleEditorViewModel::setType(RuleAction action) {
  if (!rule()) return;
  Rule next = *rule();
  next.ruleAction = action;
  update(std::move(next));
}

void RuleEditorViewModel::setRuleSet(const std::string& name) {
  if (!rule()) return;
  Rule next = *rule();
  next.ruleProvider = name;
  update(std::move(next));
}

void RuleEditorViewModel::setTarget(const std::string& name) {
  if (!rule()) return;
  Rule next = *rule();
  next.ruleTarget = name;
  update(std::move(next));
}

// choosing_ stays set after a picker has closed, so later changes of context or pool keep
// refreshing the rows of the last kind opened.
void RuleEditorViewModel::refreshChoices() {
  if (!choosing_) return;
  choices_.set(ruleChoiceRows(*choosing_, context_.get(), pool_));
}

void RuleEditorViewModel::pick(RuleChoiceKind kind, const std::string& value) {
  switch (kind) {
    case RuleChoiceKind::type:
      if (const auto a = ruleTypeOfChoice(value)) setType(*a);
      return;
    case RuleChoiceKind::ruleSet:
      setRuleSet(value);
      return;
    case RuleChoiceKind::target:
      setTarget(value);
      return;
  }
}

void RuleEditorViewModel::choose(RuleChoiceKind kind) {
  if (!rule()) return;
  choosing_ = kind;
  refreshChoices();
  // Both signals are needed: the title and empty text notify through choiceChanged, the current
  // value through changed. They go out before the sheet opens, with the rows already filled.
  emit choiceChanged();
  emit changed();
  ViewArgs args;
  args.model = this;
  args.mode = static_cast<int>(kind);
  args.profileId = profileId();
  // The editor may be destroyed while the sheet is open, hence the guarded pointer. `kind` is
  // captured too, so a pick goes to the field it was opened for even if choosing_ has changed
  // since.
  QPointer<RuleEditorViewModel> self(this);
  container()
      .read(viewRequestsProvider)
      ->open(PageId::RuleChoice, args)
      .then([self, kind](const ViewResult& picked) {
        // A dismissal completes without a value and changes nothing.
        if (self && picked && picked->picked) self->pick(kind, picked->picked->toStdString());
      })
      .ignore();
}

void RuleEditorViewModel::chooseType() { choose(RuleChoiceKind::type); }

void RuleEditorViewModel::chooseRuleSet() { choose(RuleChoiceKind::ruleSet); }

void RuleEditorViewModel::chooseTarget() { choose(RuleChoiceKind::target); }

void RuleEditorViewModel::save() {
  const auto l10n = currentAppLocalizations();
  if (!rule() || !id_ || !l10n) return;
  // The check runs on the held rule before an id is assigned, so a refused save leaves the edit as
  // it was and the editor open.
  if (const auto error = ruleSaveError(*rule())) {
    dialogs()->alert(saveBlockedTitle(*l10n), *error).ignore();
    return;
  }
  Rule stored = *rule();
  // -1 marks a new rule. The id is given to the copy, while the held rule keeps -1; an edited rule
  // keeps its own id.
  if (stored.id == -1) stored.id = snowflake().id();
  // A rule without an order key goes first; an edited one keeps its place.
  container().notifier(profileRulesProvider(*id_)).put(stored);
  emit closed();
}

void RuleEditorViewModel::askDelete() {
  if (!rule() || isNew() || !id_) return;
  // Both ids are copied before asking, so the answer applies to the rule the question was about.
  const int64_t profile = *id_, ruleId = rule()->id;
  const ui::TextArg args[] = {ui::form::text("rule")};
  QPointer<RuleEditorViewModel> self(this);
  dialogs()
      ->ask({ui::form::text("tip"), ui::form::text("deleteTip", args), ui::form::text("delete"),
             true})
      .then([self, profile, ruleId](bool yes) {
        // The editor or its container may be gone by the time the answer arrives; in that case
        // nothing is deleted.
        state::Container* c = self ? self->liveContainer() : nullptr;
        if (!yes || !c) return;
        c->notifier(profileRulesProvider(profile)).delAll({ruleId});
        emit self->closed();
      })
      .ignore();
}

}  // namespace tw::views

#include "moc_rule_editor_view_model.cpp"
