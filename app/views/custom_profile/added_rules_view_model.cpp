/*
 * Drives the list of global rules: it keeps the latest list from the provider and gives a generic
 * page the functions to show, search, reorder and delete its items. Changes go to the provider's
 * notifier and come back through the watch, which refreshes the page; nothing here edits the held
 * list. Adding, editing and quick actions open other pages through the view requests.
 */
#include "views/custom_profile/added_rules_view_model.h"

#include "providers/database/rules_providers.h"
#include "ui/form/form_messages.h"
#include "views/shared/view_requests.h"

namespace tw::views {
namespace {

// Row keys reach this class as text; one that is not an integer gives none, and the callers then
// do nothing.
std::optional<int64_t> addedRuleIdOf(const QString& text) {
  bool ok = false;
  const qlonglong id = text.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return id;
}

RuleRow addedRuleRow(const Rule& rule, bool selecting, bool selected) {
  // No issue check: a target only a profile could supply shows as invalid.
  return ruleRowOf(rule, checkRuleRow(rule, true, false, std::nullopt), true, selecting, selected);
}

}  // namespace

AddedRulesViewModel::AddedRulesViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  // The page is made before the watch because the callback uses page_. Its item function may run
  // before any list has arrived and then returns null.
  page_ = new Page(this, config());
  watch(globalRulesProvider, [this](const state::AsyncValue<RuleRecords>& v) {
    // A state without a value, such as a first load, leaves the last list in place; the page is
    // refreshed either way.
    if (const RuleRecords* list = v.valueOrNull()) {
      auto held = std::make_shared<const RuleRecords>(*list);
      // This pointer refers to the items but shares ownership of the whole record set, so they
      // live as long as someone holds it. A later list replaces rules_ without disturbing a holder
      // of the earlier one.
      rules_ = std::shared_ptr<const std::vector<Rule>>(held, &held->items());
    }
    page_->refresh();
  });
}

AddedRulesViewModel::Page::Config AddedRulesViewModel::config() {
  Page::Config c;
  c.title = ui::form::text("addedRules");
  {
    const ui::TextArg rule[] = {ui::form::text("rule")};
    c.emptyText = ui::form::text("nullTip", rule);
  }
  // The message does not depend on the chosen ids, so the future is ready at once.
  c.deleteText = [](const std::vector<int64_t>&) {
    const ui::TextArg rule[] = {ui::form::text("rule")};
    return async::makeReadyFuture(ui::form::text("deleteMultipTip", rule));
  };
  c.items = [this] { return rules_; };
  c.row = [](const Rule& r, Page::RowState s) { return addedRuleRow(r, s.selecting, s.selected); };
  c.keyOf = [](const Rule& r) { return r.id; };
  // Both positions are cast to size_t, so they must not be negative.
  c.reorder = [this](int from, int to) {
    container()
        .notifier(globalRulesProvider)
        .order(static_cast<size_t>(from), static_cast<size_t>(to));
  };
  c.add = [this] { add(); };
  c.addMenuItems = {{ui::form::text("quickActions"), [this] { quickActions(); }}};
  // The ids are copied from the vector into the collection type delAll() takes.
  c.remove = [this](const std::vector<int64_t>& ids) {
    container().notifier(globalRulesProvider).delAll({ids.begin(), ids.end()});
  };
  c.searchTerms = [](const Rule& r) -> std::vector<std::optional<QString>> {
    std::vector<std::optional<QString>> out;
    for (const std::string& f : r.searchFields()) out.emplace_back(QString::fromStdString(f));
    return out;
  };
  return c;
}

// The result points into the current list and may dangle once rules_ is replaced, so use it at
// once and do not store it. It is null before the first list and for an unknown id.
const Rule* AddedRulesViewModel::find(int64_t ruleId) const {
  if (!rules_) return nullptr;
  for (const Rule& r : *rules_)
    if (r.id == ruleId) return &r;
  return nullptr;
}

void AddedRulesViewModel::tap(const QString& key) {
  // While rows are being selected, a tap only toggles the mark; otherwise it opens the rule for
  // editing.
  if (page_->selecting()) {
    page_->toggle(key);
    return;
  }
  if (const auto id = addedRuleIdOf(key)) edit(*id);
}

void AddedRulesViewModel::showInfo(const QString& key) {
  const auto id = addedRuleIdOf(key);
  // The rule is looked up again by id, since it may have been deleted after its row was drawn.
  const Rule* rule = id ? find(*id) : nullptr;
  if (!rule) return;
  // Built by the same helper as the list row, so the alert reports the same check result. The
  // selection flags are false because only the info text is used.
  const RuleRow row = addedRuleRow(*rule, false, false);
  if (!row.info.empty())
    dialogs()->alert(ui::form::text("tip"), QString::fromStdString(row.info)).ignore();
}

// The form opens without a key for a new rule, whereas edit() sends the rule's id as the key to
// the same page.
void AddedRulesViewModel::add() {
  container().read(viewRequestsProvider)->open(PageId::RuleForm, {}).ignore();
}

void AddedRulesViewModel::edit(int64_t ruleId) {
  ViewArgs args;
  args.key = QString::number(ruleId);
  container().read(viewRequestsProvider)->open(PageId::RuleForm, args).ignore();
}

void AddedRulesViewModel::quickActions() {
  ViewArgs args;
  args.mode = 1;  // the global rules
  container().read(viewRequestsProvider)->open(PageId::RulePresets, args).ignore();
}

}  // namespace tw::views

#include "moc_added_rules_view_model.cpp"
