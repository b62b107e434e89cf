#include "l10n/locale_labels.h"

#include "l10n/message_lookup.h"
#include "l10n/message_render.h"

#include <optional>

namespace tw {

namespace {

std::optional<l10n::MessageKey> nameKeyOf(const std::string& name) {
  using K = l10n::MessageKey;
  if (name == "ar") return K::ar;
  if (name == "en") return K::en;
  if (name == "es") return K::es;
  if (name == "fr") return K::fr;
  if (name == "ko") return K::ko;
  if (name == "ru") return K::ru;
  if (name == "zh_CN") return K::zhCN;
  return std::nullopt;
}

}  // namespace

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

QString ownLabel(const l10n::Locale& locale, const AppLocalizations& l10n) {
  const std::string name = locale.toString();
  const auto key = nameKeyOf(name);
  const l10n::CatalogTable* own = l10n::findExact(name);
  if (!key || !own) return label(locale, l10n);
  const l10n::Message& m = own->messages[static_cast<std::size_t>(*key)];
  if (!m.present) return label(locale, l10n);
  return l10n::renderMessage(m, {}, name);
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
