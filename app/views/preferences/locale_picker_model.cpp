/*
 * Derives the menu labels, the marked entry and the current label from the stored locale and the
 * current translations. Both subscriptions end in recompute, so a change of either refreshes all
 * three. Choosing an entry writes only the setting, and the new mark comes back through the
 * subscription.
 */
#include "views/preferences/locale_picker_model.h"

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "l10n/locale_labels.h"
#include "l10n/locale_name.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw::preferences {

const std::vector<std::optional<std::string>>& localeOptions() {
  // Built once on first use, so the returned reference stays valid and an index means the same
  // entry throughout the run.
  static const std::vector<std::optional<std::string>> options = [] {
    std::vector<std::optional<std::string>> out{std::nullopt};
    for (const l10n::Locale& locale : supportedLocales()) out.push_back(locale.toString());
    return out;
  }();
  return options;
}

QString localeLabelOf(const std::optional<std::string>& stored, const AppLocalizations& l10n) {
  const auto locale = l10n::getLocaleForString(stored);
  // Stored text that names no locale is labelled as the default too, which agrees with
  // markedLocaleOption returning 0 for it.
  if (!locale) return l10n.defaultText();
  return ownLabel(*locale, l10n);
}

int markedLocaleOption(const std::optional<std::string>& stored) {
  const auto locale = l10n::getLocaleForString(stored);
  if (!locale) return 0;
  const auto& options = localeOptions();
  // The search starts at 1 because entry 0 holds no value and must not be dereferenced.
  for (size_t i = 1; i < options.size(); ++i)
    if (*options[i] == locale->toString()) return static_cast<int>(i);
  return -1;
}

LocalePickerModel::LocalePickerModel(QObject* parent) : LocalePickerModel(nullptr, parent) {}

LocalePickerModel::LocalePickerModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.locale; },
      [this](const std::optional<std::string>& locale) {
        stored_ = locale;
        recompute();
      });
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { recompute(); });
}

void LocalePickerModel::recompute() {
  const auto l10n = currentAppLocalizations();
  // Without a catalog the last labels and mark are kept.
  if (!l10n) return;
  QStringList labels;
  for (const auto& option : localeOptions()) labels << localeLabelOf(option, *l10n);
  if (labels != labels_) {
    labels_ = labels;
    emit changed();
  }
  assign(marked_, markedLocaleOption(stored_), &LocalePickerModel::changed);
  assign(current_, localeLabelOf(stored_, *l10n), &LocalePickerModel::changed);
}

void LocalePickerModel::choose(int index) {
  const auto& options = localeOptions();
  // An index outside the list writes nothing, while 0 is valid and clears the stored locale.
  if (index < 0 || index >= static_cast<int>(options.size())) return;
  const std::optional<std::string> value = options[static_cast<size_t>(index)];
  container().notifier(appSettingProvider).update([&](AppSettingProps p) {
    p.locale = value;
    return p;
  });
}

}  // namespace tw::preferences

#include "moc_locale_picker_model.cpp"
