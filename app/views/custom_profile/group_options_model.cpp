/*
 * Builds the setting rows from the editor's current group and turns a row's action into a changed
 * copy of that group, handed back through update(). Which options have a row is kept in shown_ and
 * not read from the fields on each pass, so a field the user empties keeps its row. rebuild()
 * takes shown_ from the group for a new editor or a new form generation; add() and remove() adjust
 * it in between. Dialog answers arrive later, so their handlers hold a guarded pointer and change
 * the group as it is then.
 */
#include "views/custom_profile/group_options_model.h"

#include <algorithm>
#include <functional>
#include <set>

#include "l10n/app_localizations.h"
#include "ui/layout/item_position.h"

namespace tw::views {

namespace {

using O = GroupOption;

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<std::string>& basicTargets() {
  static const std::vector<std::string> names{"DIRECT",     "REJECT", "REJECT-DROP",
                                              "COMPATIBLE", "PASS",   "PASS-RULE"};
  return names;
}

std::string optionText(const QString& text) { return text.toStdString(); }

QString labelOf(GroupOption o, const AppLocalizations& l) {
  switch (o) {
    case O::emptyFallback:
      return l.emptyFallback();
    case O::url:
      return l.testUrl();
    case O::interval:
      return l.testInterval();
    case O::timeout:
      return l.timeout();
    case O::maxFailedTimes:
      return l.maxFailedTimes();
    case O::lazy:
      return l.testWhenUsed();
    case O::expectedStatus:
      return l.expectedStatus();
    case O::tolerance:
      return l.tolerance();
    case O::defaultSelected:
      return l.defaultSelected();
    case O::strategy:
      return l.strategy();
    case O::hashKey:
      return l.hashByInUser();
    case O::hidden:
      return l.hideFromList();
    case O::disableUDP:
      return l.disableUDP();
  }
  // Reached only by a value outside the cases above, which then gets an empty label.
  return {};
}

// An unset number becomes an empty text, while a stored 0 shows as "0", so the two stay distinct
// in the field.
std::string numberText(const std::optional<int64_t>& v) {
  return v ? std::to_string(*v) : std::string();
}

// The reverse of the key rebuild() puts in a row. A key that names no option gives nullopt, and
// the calling actions then do nothing.
std::optional<GroupOption> optionOf(const QString& key) {
  for (GroupOption o : Enum<GroupOption>::values())
    if (key.toStdString() == Enum<GroupOption>::name(o)) return o;
  return std::nullopt;
}

bool shownHas(const std::vector<GroupOption>& list, GroupOption o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

void GroupOptionsModel::setEditor(GroupEditorViewModel* editor) {
  if (editor_ == editor) return;
  if (editor_) disconnect(editor_, nullptr, this, nullptr);
  editor_ = editor;
  // Makes the next rebuild() take shown_ from the new group even when both editors have the same
  // form generation.
  started_ = false;
  if (editor_) connect(editor_, &GroupEditorViewModel::changed, this, &GroupOptionsModel::rebuild);
  rebuild();
}

std::vector<GroupOption> GroupOptionsModel::addable() const {
  std::vector<GroupOption> out;
  const ProxyGroup* g = editor_ ? editor_->copy() : nullptr;
  if (!g) return out;
  for (GroupOption o : Enum<GroupOption>::values())
    if (groupOptionAppliesTo(o, g->type, g->strategy) && !shownHas(shown_, o)) out.push_back(o);
  // Sections in the order of their first addable option.
  if (!out.empty()) {
    const GroupOptionSection first = groupOptionSection(out.front());
    // Brings the first option's section together at the front and keeps the order within both
    // parts: sections A, B, A, B become A, A, B, B. The options behind the first section are not
    // sorted further.
    std::stable_partition(out.begin(), out.end(),
                          [first](GroupOption o) { return groupOptionSection(o) == first; });
  }
  return out;
}

void GroupOptionsModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  const ProxyGroup* g = editor_ ? editor_->copy() : nullptr;
  if (!g || !l10n) {
    // Without a group or texts the section is empty, but shown_ and started_ stay as they are; a
    // group that arrives later is picked up through the editor's changed signal.
    rows_.set({});
    emit changed();
    return;
  }
  // The rows follow the group the editor opened with, and again after a quick edit replaced it.
  if (!started_ || generation_ != editor_->formGeneration()) {
    started_ = true;
    generation_ = editor_->formGeneration();
    // Between these moments shown_ is left alone here, so typing or a type change does not drop an
    // option from it.
    shown_ = groupOptionsShownIn(*g);
  }
  bool fallbackIssue = false;
  for (const CustomIssue& i : editor_->shownIssues())
    if (std::holds_alternative<InvalidEmptyFallbackIssue>(i)) fallbackIssue = true;
  std::vector<GroupOptionRow> out;
  for (GroupOption o : Enum<GroupOption>::values()) {
    // Rows come in the enum's order, not in the order they were added. An option the current type
    // does not take is skipped but stays in shown_, so its row returns when the type is switched
    // back.
    if (!shownHas(shown_, o) || !groupOptionAppliesTo(o, g->type, g->strategy)) continue;
    GroupOptionRow& r = out.emplace_back();
    r.key = std::string(Enum<GroupOption>::name(o));
    r.label = optionText(labelOf(o, *l10n));
    switch (o) {
      case O::lazy:
      case O::hidden:
      case O::disableUDP:
      case O::hashKey:
        r.kind = "toggle";
        // An unset lazy counts as on, the other switches as off. toggle() starts from the same
        // defaults, and the two must agree or the first click would seem to do nothing.
        r.checked = o == O::lazy         ? g->lazy.value_or(true)
                    : o == O::hidden     ? g->hidden.value_or(false)
                    : o == O::disableUDP ? g->disableUDP.value_or(false)
                                         : g->hashKey == std::optional<std::string>("in-user");
        break;
      case O::interval:
      case O::timeout:
      case O::maxFailedTimes:
      case O::tolerance:
        r.kind = "number";
        // Ten digits can exceed 32 bits, as 9999999999 does, but fit the 64-bit fields.
        r.maxLength = 10;
        r.value = numberText(o == O::interval    ? g->interval
                             : o == O::timeout   ? g->timeout
                             : o == O::tolerance ? g->tolerance
                                                 : g->maxFailedTimes);
        r.unit = o == O::interval ? "s" : o == O::maxFailedTimes ? "" : "ms";
        break;
      case O::url:
      case O::expectedStatus:
        r.kind = "text";
        r.maxLength = o == O::url ? 2048 : 128;
        r.value = (o == O::url ? g->url : g->expectedStatus).value_or(std::string());
        break;
      case O::strategy:
        r.kind = "picker";
        r.value = Enum<LoadBalanceStrategy>::wire(
            g->strategy.value_or(LoadBalanceStrategy::consistentHashing));
        break;
      case O::defaultSelected:
        r.kind = "picker";
        // Both an unset and an empty selection show the default text; the empty one is what pick()
        // stores for the default choice.
        r.value = g->defaultSelected && !g->defaultSelected->empty()
                      ? *g->defaultSelected
                      : optionText(l10n->defaultText());
        break;
      case O::emptyFallback:
        r.kind = "picker";
        r.value = emptyFallbackOf(*g);
        r.invalid = fallbackIssue;
        break;
    }
  }
  if (!addable().empty()) {
    GroupOptionRow& r = out.emplace_back();
    r.key = "add";
    r.kind = "add";
    r.label = optionText(l10n->addSettingEntry());
  }
  // Runs after the add row is in place, since that row can be the last one. One row gets
  // startAndEnd; three get start, middle and end.
  for (size_t i = 0; i < out.size(); ++i) {
    const bool first = i == 0, last = i + 1 == out.size();
    out[i].position = static_cast<int>(first && last ? ui::ItemPosition::startAndEnd
                                       : first       ? ui::ItemPosition::start
                                       : last        ? ui::ItemPosition::end
                                                     : ui::ItemPosition::middle);
  }
  rows_.set(std::move(out));
  // Sent after the rows are set, so a listener that reads them finds the new ones.
  emit changed();
}

// The change works on its own copy, because the editor's pointer is valid only until the next
// change. Without an editor or a loaded group nothing happens.
void GroupOptionsModel::update(const std::function<ProxyGroup(ProxyGroup)>& change) {
  if (!editor_ || !editor_->copy()) return;
  editor_->replace(change(*editor_->copy()));
}

void GroupOptionsModel::add() {
  const auto l10n = currentAppLocalizations();
  const std::vector<GroupOption> candidates = addable();
  if (!editor_ || !l10n || candidates.empty()) return;
  ui::Choice choice{l10n->addSettingEntry(), {}};
  // The options are listed in the order of candidates, so the answer's index can be used in that
  // list directly.
  for (GroupOption o : candidates) choice.options << labelOf(o, *l10n);
  QPointer<GroupOptionsModel> self(this);
  editor_->dialogs()
      ->choose(choice)
      .then([self, candidates](const std::optional<int>& index) {
        if (!self || !index || *index < 0 || *index >= static_cast<int>(candidates.size())) return;
        const GroupOption o = candidates[static_cast<size_t>(*index)];
        // The option may have gained a row while the dialog was open, hence the check. It joins
        // shown_ before the group changes, so a rebuild set off by the change already finds it.
        if (!shownHas(self->shown_, o)) self->shown_.push_back(o);
        self->update([o](ProxyGroup g) { return groupOptionReset(o, std::move(g)); });
        self->rebuild();
      })
      .ignore();
}

void GroupOptionsModel::remove(const QString& key) {
  const auto o = optionOf(key);
  if (!o) return;
  // Taken out before the group changes, for the same reason as in add(); the option then becomes
  // addable again if the type takes it.
  shown_.erase(std::remove(shown_.begin(), shown_.end(), *o), shown_.end());
  update([o](ProxyGroup g) { return groupOptionClear(*o, std::move(g)); });
  rebuild();
}

void GroupOptionsModel::setText(const QString& key, const QString& text) {
  const auto o = optionOf(key);
  if (!o) return;
  bool ok = false;
  // The text is read as a number and as a string, and the option decides which is stored. For a
  // number row "300" stores 300, while "", "12a" or a value beyond 64 bits unsets the field.
  const qlonglong n = text.toLongLong(&ok);
  const std::optional<int64_t> number =
      ok && !text.isEmpty() ? std::optional<int64_t>(n) : std::nullopt;
  const std::optional<std::string> value =
      text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
  update([o = *o, number, value](ProxyGroup g) {
    switch (o) {
      case O::interval:
        g.interval = number;
        break;
      case O::timeout:
        g.timeout = number;
        break;
      case O::maxFailedTimes:
        g.maxFailedTimes = number;
        break;
      case O::tolerance:
        g.tolerance = number;
        break;
      case O::url:
        g.url = value;
        break;
      case O::expectedStatus:
        g.expectedStatus = value;
        break;
      // The remaining options have no text field, so the group goes back unchanged.
      default:
        break;
    }
    return g;
  });
}

void GroupOptionsModel::toggle(const QString& key) {
  const auto o = optionOf(key);
  if (!o) return;
  update([o = *o](ProxyGroup g) {
    // With lazy unset the first toggle stores false; with hidden or disableUDP unset it stores
    // true.
    if (o == O::lazy) g.lazy = !g.lazy.value_or(true);
    if (o == O::hidden) g.hidden = !g.hidden.value_or(false);
    if (o == O::disableUDP) g.disableUDP = !g.disableUDP.value_or(false);
    // Off is the empty text: the row stays, the core gets no key.
    if (o == O::hashKey)
      g.hashKey = g.hashKey == std::optional<std::string>("in-user") ? "" : "in-user";
    return g;
  });
}

void GroupOptionsModel::pick(const QString& key) {
  const auto l10n = currentAppLocalizations();
  const auto o = optionOf(key);
  const ProxyGroup* g = editor_ ? editor_->copy() : nullptr;
  if (!o || !g || !l10n) return;
  // Runs parallel to choice.options: both must grow together, since the answer is an index into
  // this list.
  std::vector<std::string> values;  // what each choice stores
  ui::Choice choice{labelOf(*o, *l10n), {}};
  if (*o == O::strategy) {
    for (LoadBalanceStrategy s : Enum<LoadBalanceStrategy>::values())
      values.emplace_back(Enum<LoadBalanceStrategy>::wire(s));
    for (const std::string& v : values) choice.options << QString::fromStdString(v);
  } else if (*o == O::defaultSelected) {
    // The empty first value stands for the default and pairs with the default text.
    values.emplace_back();
    choice.options << l10n->defaultText();
    for (const std::string& name : g->proxies.value_or(std::vector<std::string>{})) {
      values.push_back(name);
      choice.options << QString::fromStdString(name);
    }
  } else if (*o == O::emptyFallback) {
    values = basicTargets();
    // The custom proxies some stored group of the profile lists, in the groups' order.
    std::set<std::string> pool, seen;
    for (const auto& [name, type] : editor_->facts().pool) pool.insert(name);
    for (const ProxyGroup& stored : editor_->facts().groups)
      for (const std::string& m : stored.proxies.value_or(std::vector<std::string>{}))
        if (pool.count(m) && seen.insert(m).second) values.push_back(m);
    for (const std::string& v : values) choice.options << QString::fromStdString(v);
  } else {
    return;
  }
  QPointer<GroupOptionsModel> self(this);
  editor_->dialogs()
      ->choose(choice)
      .then([self, o = *o, values](const std::optional<int>& index) {
        // A dismissed dialog or a model that is gone by now leaves the group untouched.
        if (!self || !index || *index < 0 || *index >= static_cast<int>(values.size())) return;
        const std::string value = values[static_cast<size_t>(*index)];
        self->update([o, value](ProxyGroup g) {
          if (o == O::strategy) {
            // The stored field is the enum, so the chosen wire text is matched back to its
            // strategy.
            for (LoadBalanceStrategy s : Enum<LoadBalanceStrategy>::values())
              if (Enum<LoadBalanceStrategy>::wire(s) == value) g.strategy = s;
          } else if (o == O::defaultSelected) {
            g.defaultSelected = value;
          } else {
            g.emptyFallback = value;
          }
          return g;
        });
      })
      .ignore();
}

}  // namespace tw::views

#include "moc_group_options_model.cpp"
