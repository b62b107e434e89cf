/*
 * Keeps the set of ticked presets and mirrors it in a row model that is rebuilt after each tick.
 * confirm() turns the set into rules, drops those that fail the save check and hands the rest to
 * one list in a single call.
 */
#include "views/custom_profile/rule_presets_view_model.h"

#include <vector>

#include "providers/database/rules_providers.h"
#include "ui/form/form_messages.h"
#include "views/custom_profile/rule_checks.h"

namespace tw::views {

RulePresetsViewModel::RulePresetsViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  // Fills the rows at once, so they can be shown before a profile is set.
  rebuild();
}

void RulePresetsViewModel::setProfileId(const QString& text) {
  bool ok = false;
  const qlonglong id = text.toLongLong(&ok);
  // The first text that parses as a number sticks; other text leaves id_ empty.
  if (!ok || id_) return;
  id_ = id;
  emit changed();
}

void RulePresetsViewModel::rebuild() {
  std::vector<PresetRow> rows;
  for (RulePreset p : Enum<RulePreset>::values()) {
    const std::vector<std::string>& lines = rulePresetLines(p);
    std::string text;
    // The line break goes before each line but the first, so there is none at the end.
    for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
    rows.push_back({std::string(Enum<RulePreset>::name(p)),
                    ui::form::text(rulePresetLabelKey(p)).toStdString(),
                    std::string(rulePresetGlyph(p)), lines, std::move(text), chosen_.contains(p)});
  }
  rows_.set(std::move(rows));
}

void RulePresetsViewModel::toggle(const QString& key) {
  const auto p = Enum<RulePreset>::fromName(key.toStdString());
  if (!p) return;
  // erase() returns how many it removed: 0 means the preset was not ticked, so it is added.
  if (!chosen_.erase(*p)) chosen_.insert(*p);
  rebuild();
  emit changed();
}

void RulePresetsViewModel::confirm() {
  // Some list must be named, by id or by the global flag. When both are set, the profile's list
  // takes the rules.
  if (chosen_.empty() || (!id_ && !global_)) return;
  std::vector<Rule> rules = rulePresetRules(chosen_);
  // The presets are literal; the same check as every saved rule still stands guard over them.
  std::erase_if(rules, [](const Rule& r) { return ruleSaveError(r).has_value(); });
  if (id_)
    container().notifier(profileRulesProvider(*id_)).putAll(RuleRecords(std::move(rules)));
  else
    container().notifier(globalRulesProvider).putAll(RuleRecords(std::move(rules)));
  emit closed();
}

}  // namespace tw::views

#include "moc_rule_presets_view_model.cpp"
