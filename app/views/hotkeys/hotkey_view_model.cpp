/*
 * Turns the watched bindings, refusals, developer mode and locale into rows for four section
 * models. Each watcher stores its part, if it has one, and calls rebuild(), which works everything
 * out again from the stored fields. Removal goes through saveBinding() and never touches the
 * models here.
 */
#include "views/hotkeys/hotkey_view_model.h"

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "views/hotkeys/binding_rules.h"

namespace tw::hotkeys {

HotKeyItemRow itemRowOf(const HotKeyRow& r) {
  HotKeyItemRow row;
  row.key = std::string(Enum<HotAction>::name(r.action));
  row.title = r.title.toStdString();
  row.glyph = r.glyph.toStdString();
  for (const QString& part : r.keyParts) row.keyParts.push_back(part.toStdString());
  // An action can be bound and failed at once: the caps come from the keys, the failure from its
  // own optional.
  row.bound = !r.keyParts.isEmpty();
  row.failed = r.failure.has_value();
  row.failure = r.failure.value_or(QString()).toStdString();
  return row;
}

HotKeyViewModel::HotKeyViewModel(QObject* parent) : HotKeyViewModel(nullptr, parent) {}

HotKeyViewModel::HotKeyViewModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  watch(hotKeyActionsProvider, [this](const std::vector<HotKeyAction>& list) {
    bindings_ = list;
    rebuild();
  });
  watch(hotKeyFailuresProvider, [this](const HotKeyFailureMap& failures) {
    failures_ = failures;
    rebuild();
  });
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.developerMode; },
      [this](bool on) {
        developerMode_ = on;
        rebuild();
      });
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { rebuild(); });
}

void HotKeyViewModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  // Without localizations the models keep their last rows; the locale watcher calls again.
  if (!l10n) return;
  std::array<std::vector<HotKeyItemRow>, kSections> rows;
  // The section index is used unchecked, so it must lie in 0 to 3.
  for (const HotKeyRow& r : hotKeyRowsOf(bindings_, failures_, developerMode_, *l10n))
    rows[static_cast<size_t>(r.sectionIndex)].push_back(itemRowOf(r));
  for (int i = 0; i < kSections; ++i)
    models_[static_cast<size_t>(i)].set(std::move(rows[static_cast<size_t>(i)]));
}

void HotKeyViewModel::remove(const QString& action) {
  const auto parsed = Enum<HotAction>::fromName(action.toStdString());
  // A name that matches no action changes nothing.
  if (!parsed) return;
  HotKeyAction none;
  none.action = *parsed;
  saveBinding(container(), none);
}

}  // namespace tw::hotkeys

#include "moc_hotkey_view_model.cpp"
