/*
 * Holds the state of one rule's form and turns it into a stored rule. open() takes effect once and
 * start() fills the fields, from the rule found in a watched list or from defaults for a new one.
 * The setters then change fields and emit changed(), on which the bound properties are read again.
 * issue() judges the current fields through the same built() rule that submit() stores, so what
 * passes the check is what gets saved. Until start() has run, submit() does nothing.
 */
#include "views/custom_profile/rule_form_view_model.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "base/snowflake.h"
#include "providers/database/rules_providers.h"
#include "ui/form/form_messages.h"
#include "views/custom_profile/rule_checks.h"
#include "viewkit/row_id.h"

namespace tw::views {
namespace {

constexpr std::string_view kMatchTarget = "MATCH";

}  // namespace

RuleFormViewModel::RuleFormViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {}

void RuleFormViewModel::setRequest(ViewRequest* request) {
  // The first non-null request wins. request_ is a QPointer and reads null again once its object
  // is destroyed, but a later request still changes nothing, because open() has its own guard.
  if (!request || request_) return;
  request_ = request;
  open(ui::rowIdOf(request->profileId()), ui::rowIdOf(request->key()));
}

void RuleFormViewModel::open(std::optional<int64_t> profile, std::optional<int64_t> ruleId) {
  if (opened_) return;
  opened_ = true;
  profile_ = profile;
  ruleId_ = ruleId;
  if (!ruleId) {
    start(nullptr);
    return;
  }
  // Runs for the values the watched list delivers. It reads ruleId_ without a test, which holds
  // because open() has already returned when there is no id.
  auto seed = [this](const state::AsyncValue<RuleRecords>& v) {
    const RuleRecords* rules = v.valueOrNull();
    // While the list has no value yet the form stays unloaded and waits for the next one.
    if (loaded_ || !rules) return;
    // Taken once: later changes of the list leave the form alone.
    const Rule* found = nullptr;
    // There is no break, so the last rule with the id would win. If none has it, found stays null
    // and the form starts as one for a new rule.
    for (const Rule& r : *rules)
      if (r.id == *ruleId_) found = &r;
    start(found);
  };
  if (profile)
    watch(profileRulesProvider(*profile), seed);
  else
    watch(globalRulesProvider, seed);
}

// base_ is set only when a rule is edited. That choice later decides the title, the fields built()
// starts from and whether submit() gives out an id.
void RuleFormViewModel::start(const Rule* rule) {
  if (rule) base_ = *rule;
  // Both default lists must hold at least one entry, since front() on an empty vector is
  // undefined.
  action_ = rule ? rule->ruleAction : addedRuleActions().front();
  target_ = rule && rule->ruleTarget ? *rule->ruleTarget : ruleTargetNames().front();
  content_ = rule ? QString::fromStdString(rule->content.value_or("")) : QString();
  noResolve_ = rule && rule->noResolve;
  src_ = rule && rule->src;
  loaded_ = true;
  emit changed();
}

QString RuleFormViewModel::title() const { return ui::form::text(base_ ? "editRule" : "addRule"); }

QString RuleFormViewModel::typeKeyword() const {
  return QString::fromUtf8(ruleActionKeyword(action_));
}

QString RuleFormViewModel::targetLabel() const {
  if (target_ == kMatchTarget) return ui::form::text("matchTarget");
  return QString::fromStdString(target_);
}

std::vector<std::string> RuleFormViewModel::targetChoices() const {
  std::vector<std::string> out = ruleTargetNames();
  out.emplace_back(kMatchTarget);
  // A target outside the fixed names, say "Proxy", is put first, so the user still finds the
  // current choice in the list.
  if (std::find(out.begin(), out.end(), target_) == out.end()) out.insert(out.begin(), target_);
  return out;
}

Rule RuleFormViewModel::built() const {
  // Starting from the edited rule keeps the fields this form has no input for, such as its id and
  // order key.
  Rule r = base_ ? *base_ : Rule::init();
  r.ruleAction = action_;
  // As typed: the line reader trims, and the checks below hold it to that.
  r.content = content_.toStdString();
  r.ruleTarget = target_;
  r.noResolve = noResolve_;
  r.src = src_;
  return r;
}

// The checks run from narrow to wide and stop at the first problem: empty content, bad payload,
// empty target, then the whole line.
std::optional<RuleFormIssue> RuleFormViewModel::issue() const {
  if (content_.isEmpty())
    return RuleFormIssue{RuleFormField::content, ui::form::emptyTip(ui::form::text("content"))};
  // The probe carries only type and content, so an error found here belongs to the content input.
  Rule probe = Rule::init();
  probe.ruleAction = action_;
  probe.content = content_.toStdString();
  if (const auto e = probe.payloadError())
    return RuleFormIssue{RuleFormField::content, ui::form::text(rulePayloadErrorKey(*e))};
  if (target_.empty())
    return RuleFormIssue{RuleFormField::target, ui::form::text("splitStrategyNotEmpty")};
  // Nothing typed may change the line the core reads: no line break, no comma in the target,
  // and the line reads back as this rule.
  if (const auto e = ruleSaveError(built())) {
    // A target "A,B" is blamed on the target; with a clean target, a line break in the content is
    // blamed on the content.
    const bool inTarget = target_.find_first_of(",\r\n") != std::string::npos;
    return RuleFormIssue{inTarget ? RuleFormField::target : RuleFormField::content, *e};
  }
  return std::nullopt;
}

QString RuleFormViewModel::errorText() const {
  // Nothing sets showIssue_ back to false, so after one failed submit the message follows the
  // fields until they pass.
  if (!showIssue_) return {};
  const auto i = issue();
  return i ? i->message : QString();
}

bool RuleFormViewModel::contentError() const {
  if (!showIssue_) return false;
  const auto i = issue();
  return i && i->field == RuleFormField::content;
}

void RuleFormViewModel::setContent(const QString& text) {
  // Equal text emits nothing, which ends the loop when a bound text field writes back the value it
  // has just received.
  if (content_ == text) return;
  content_ = text;
  emit changed();
}

void RuleFormViewModel::setNoResolve(bool on) {
  noResolve_ = on;
  emit changed();
}

void RuleFormViewModel::setSrc(bool on) {
  src_ = on;
  emit changed();
}

void RuleFormViewModel::setType(RuleAction action) {
  action_ = action;
  emit changed();
}

void RuleFormViewModel::setTarget(const std::string& target) {
  target_ = target;
  emit changed();
}

void RuleFormViewModel::chooseType() {
  const std::vector<RuleAction> types = offeredTypes();
  QStringList labels;
  for (RuleAction a : types) labels << QString::fromUtf8(ruleActionKeyword(a));
  // The answer may come after the form is gone, so the callback holds a QPointer and tests it
  // first.
  QPointer<RuleFormViewModel> self(this);
  dialogs()
      ->choose({ui::form::text("proxyType"), labels})
      .then([self, types](const std::optional<int>& at) {
        // The answer is an index into the labels. It is checked against the captured copy of the
        // list they were made from, and no answer leaves the type as it is.
        if (self && at && *at >= 0 && *at < static_cast<int>(types.size()))
          self->setType(types[static_cast<size_t>(*at)]);
      })
      .ignore();
}

void RuleFormViewModel::chooseTarget() {
  // The list depends on target_, so the callback keeps this copy: building it again at answer time
  // could shift the indexes against the labels shown.
  const std::vector<std::string> targets = targetChoices();
  QStringList labels;
  for (const std::string& t : targets)
    labels << (t == kMatchTarget ? ui::form::text("matchTarget") : QString::fromStdString(t));
  QPointer<RuleFormViewModel> self(this);
  dialogs()
      ->choose({ui::form::text("splitStrategy"), labels})
      .then([self, targets](const std::optional<int>& at) {
        if (self && at && *at >= 0 && *at < static_cast<int>(targets.size()))
          self->setTarget(targets[static_cast<size_t>(*at)]);
      })
      .ignore();
}

void RuleFormViewModel::submit() {
  if (!loaded_) return;
  // The issue is computed even while messages are hidden, so a first submit cannot store a failing
  // rule.
  if (issue()) {
    showIssue_ = true;
    emit changed();
    return;
  }
  Rule rule = built();
  // A new rule gets its id here and its order key from the list that stores it.
  if (!base_) rule.id = snowflake().id();
  if (profile_)
    container().notifier(profileRulesProvider(*profile_)).put(std::move(rule));
  else
    container().notifier(globalRulesProvider).put(std::move(rule));
  emit closed();
}

}  // namespace tw::views

#include "moc_rule_form_view_model.cpp"
