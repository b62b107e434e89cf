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
#include "providers/database/rules_providers.h"
#include "ui/form/form_messages.h"
#include "views/custom_profile/rule_checks.h"

namespace tw::views {
namespace {

std::optional<int64_t> ruleEditorIdOf(const QString& s) {
  bool ok = false;
  const qlonglong id = s.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return id;
}

QString ruleEditorNamed(std::string_view key, const std::string& name) {
  const ui::TextArg args[] = {QString::fromStdString(name)};
  return ui::form::text(key, args);
}

}  // namespace

RuleEditorViewModel::RuleEditorViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {}

void RuleEditorViewModel::setProfileId(const QString& s) {
  const auto id = ruleEditorIdOf(s);
  if (!id || id_) return;
  id_ = *id;
  watch(profileRulesProvider(*id), [this](const state::AsyncValue<RuleRecords>& v) {
    const RuleRecords* rules = v.valueOrNull();
    if (rule_ || !rules) return;
    // The copy is taken once: later changes of the list do not touch the edit.
    Rule start = Rule::init();
    if (const auto want = ruleEditorIdOf(ruleId_)) {
      for (const Rule& r : *rules)
        if (r.id == *want) start = r;
    }
    rule_ = std::move(start);
    emit changed();
  });
  watch(customProfileDataProvider(*id), [this](const CustomProfileDataValue& v) {
    context_ = v.context;
    emit changed();
  });
  emit changed();
}

void RuleEditorViewModel::update(Rule next) {
  if (rule_ == next) return;
  rule_ = std::move(next);
  emit changed();
}

QString RuleEditorViewModel::title() const {
  return ui::form::text(isNew() ? "addRule" : "editRule");
}

QString RuleEditorViewModel::typeName() const {
  return rule_ ? QString::fromUtf8(Enum<RuleAction>::name(rule_->ruleAction)) : QString();
}

QString RuleEditorViewModel::content() const {
  return rule_ ? QString::fromStdString(rule_->content.value_or("")) : QString();
}

QString RuleEditorViewModel::contentError() const {
  if (!rule_ || isRuleSet() || isMatch()) return {};
  const auto e = rule_->payloadError();
  return e ? ui::form::text(rulePayloadErrorKey(*e)) : QString();
}

QString RuleEditorViewModel::ruleSet() const {
  return rule_ ? QString::fromStdString(rule_->ruleProvider.value_or("")) : QString();
}

QString RuleEditorViewModel::ruleSetError() const {
  if (!rule_ || !context_ || !rule_->ruleProvider || rule_->ruleProvider->empty()) return {};
  if (context_->data().ruleProviders.count(*rule_->ruleProvider)) return {};
  return ruleEditorNamed("invalidRuleSet", *rule_->ruleProvider);
}

QString RuleEditorViewModel::target() const {
  return rule_ ? QString::fromStdString(rule_->ruleTarget.value_or("")) : QString();
}

bool RuleEditorViewModel::targetInvalid() const {
  // Valid while the profile's context loads.
  if (!rule_ || !context_) return false;
  return !context_->isRuleLineTarget(rule_->ruleTarget);
}

QString RuleEditorViewModel::targetError() const {
  if (!targetInvalid() || !rule_->ruleTarget || rule_->ruleTarget->empty()) return {};
  return ruleEditorNamed("invalidPolicy", *rule_->ruleTarget);
}

std::vector<RuleAction> RuleEditorViewModel::offeredTypes() {
  // Declared order, RULE-SET after DSCP, MATCH last.
  std::vector<RuleAction> out = addedRuleActions();
  const auto dscp = std::find(out.begin(), out.end(), RuleAction::DSCP);
  out.insert(dscp == out.end() ? out.end() : dscp + 1, RuleAction::RULE_SET);
  out.push_back(RuleAction::MATCH);
  return out;
}

std::vector<std::string> RuleEditorViewModel::offeredTargets() const {
  std::vector<std::string> groups;
  if (context_)
    for (const ProxyGroup& g : context_->data().proxyGroups) groups.push_back(g.name);
  std::vector<std::string> out;
  for (const std::string& name : ruleTargetNames())
    if (std::find(groups.begin(), groups.end(), name) == groups.end()) out.push_back(name);
  out.insert(out.end(), groups.begin(), groups.end());
  if (context_)
    for (const std::string& p : context_->namedProxies()) out.push_back(p);
  return out;
}

void RuleEditorViewModel::setContent(const QString& s) {
  if (!rule_) return;
  Rule next = *rule_;
  // Kept as typed; the checks trim where the line reader would.
  next.content = s.toStdString();
  update(std::move(next));
}

void RuleEditorViewModel::setNoResolve(bool on) {
  if (!rule_ || rule_->src) return;
  Rule next = *rule_;
  next.noResolve = on;
  update(std::move(next));
}

void RuleEditorViewModel::setSrc(bool on) {
  if (!rule_) return;
  Rule next = *rule_;
  next.src = on;
  update(std::move(next));
}

void RuleEditorViewModel::setType(RuleAction action) {
  if (!rule_) return;
  Rule next = *rule_;
  next.ruleAction = action;
  update(std::move(next));
}

void RuleEditorViewModel::setRuleSet(const std::string& name) {
  if (!rule_) return;
  Rule next = *rule_;
  next.ruleProvider = name;
  update(std::move(next));
}

void RuleEditorViewModel::setTarget(const std::string& name) {
  if (!rule_) return;
  Rule next = *rule_;
  next.ruleTarget = name;
  update(std::move(next));
}

void RuleEditorViewModel::choose(const QString& title, std::vector<std::string> options,
                                 std::function<void(const std::string&)> picked) {
  if (options.empty()) {
    const ui::TextArg args[] = {title};
    dialogs()->alert(ui::form::text("tip"), ui::form::text("nullTip", args)).ignore();
    return;
  }
  QStringList labels;
  for (const std::string& o : options) labels << QString::fromStdString(o);
  QPointer<RuleEditorViewModel> self(this);
  dialogs()
      ->choose({title, labels})
      .then([self, options = std::move(options),
             picked = std::move(picked)](const std::optional<int>& at) {
        if (self && at) picked(options[static_cast<size_t>(*at)]);
      })
      .ignore();
}

void RuleEditorViewModel::chooseType() {
  std::vector<std::string> names;
  const std::vector<RuleAction> types = offeredTypes();
  for (RuleAction a : types) names.emplace_back(Enum<RuleAction>::name(a));
  choose(ui::form::text("proxyType"), names, [this, types](const std::string& name) {
    for (RuleAction a : types)
      if (Enum<RuleAction>::name(a) == name) setType(a);
  });
}

void RuleEditorViewModel::chooseRuleSet() {
  std::vector<std::string> names;
  if (context_)
    names.assign(context_->data().ruleProviders.begin(), context_->data().ruleProviders.end());
  choose(ui::form::text("ruleProviders"), names, [this](const std::string& n) { setRuleSet(n); });
}

void RuleEditorViewModel::chooseTarget() {
  choose(ui::form::text("splitStrategy"), offeredTargets(),
         [this](const std::string& n) { setTarget(n); });
}

void RuleEditorViewModel::save() {
  const auto l10n = currentAppLocalizations();
  if (!rule_ || !id_ || !l10n) return;
  if (const auto error = ruleSaveError(*rule_)) {
    dialogs()->alert(saveBlockedTitle(*l10n), *error).ignore();
    return;
  }
  Rule stored = *rule_;
  if (stored.id == -1) stored.id = snowflake().id();
  // A rule without an order key goes first; an edited one keeps its place.
  container().notifier(profileRulesProvider(*id_)).put(stored);
  emit closed();
}

void RuleEditorViewModel::askDelete() {
  if (!rule_ || isNew() || !id_) return;
  const int64_t profile = *id_, ruleId = rule_->id;
  const ui::TextArg args[] = {ui::form::text("rule")};
  QPointer<RuleEditorViewModel> self(this);
  dialogs()
      ->ask({ui::form::text("tip"), ui::form::text("deleteTip", args), ui::form::text("delete"),
             true})
      .then([self, profile, ruleId](bool yes) {
        state::Container* c = self ? self->liveContainer() : nullptr;
        if (!yes || !c) return;
        c->notifier(profileRulesProvider(profile)).delAll({ruleId});
        emit self->closed();
      })
      .ignore();
}

}  // namespace tw::views

#include "moc_rule_editor_view_model.cpp"
