#include "l10n/locale_labels.h"

namespace tw {

QString label(const l10n::Locale& locale, const AppLocalizations& l10n) {
  const std::string name = locale.toString();
  if (name == "ar") return l10n.ar();
  if (name == "en") return l10n.en();
  if (name == "es") return l10n.es();
  if (name == "fr") return l10n.fr();
  if (name == "ja") return l10n.ja();
  if (name == "ko") return l10n.ko();
  if (name == "ru") return l10n.ru();
  if (name == "zh_CN") return l10n.zhCN();
  return QString::fromStdString(name);
}

const std::vector<l10n::Locale>& supportedLocales() {
  static const std::vector<l10n::Locale> locales{{"en", "", ""},  {"ar", "", ""}, {"es", "", ""},
                                                 {"fr", "", ""},  {"ko", "", ""}, {"ru", "", ""},
                                                 {"zh", "", "CN"}};
  return locales;
}

bool isSupportedLocale(const l10n::Locale& locale) {
  const std::string language = l10n::currentLanguageCode(locale.language);
  for (const auto& supported : supportedLocales())
    if (supported.language == language) return true;
  return false;
}

QString delayFailureText(int delay, const AppLocalizations& l10n) {
  return delay == -1 ? l10n.timeout() : l10n.delayFailed();
}

}  // namespace tw
