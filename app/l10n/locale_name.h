// Locales as the localization core names them: parsing a stored setting, canonical forms and
// fallback names.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::l10n {

struct Locale {
  std::string language;
  std::string script;
  std::string country;

  // "zh_Hans_CN", "en_US", "fr": the parts present, joined by "_".
  std::string toString() const;
  bool operator==(const Locale&) const = default;
};

// A stored language setting split at "_": language; language and country; language, script and
// country. None for no setting, an empty one, or more than three parts.
std::optional<Locale> getLocaleForString(std::optional<std::string_view> setting);

// Deprecated language codes replaced by current ones ("iw" -> "he"); region codes likewise ("BU" ->
// "MM").
std::string currentLanguageCode(std::string_view language);
std::string currentRegionCode(std::string_view region);

// The name `load` works with: the language alone when there is no country, else the full text form,
// with deprecated codes replaced.
std::string localeNameForLoad(const Locale& locale);

// Names of up to four characters stay; otherwise "-" becomes "_" and a region of up to three
// characters is upper-cased ("en-us" -> "en_US"); "C" is "en_ISO".
std::string canonicalizedLocale(std::string_view name);

// The names tried, in order, when `name` has to match one of a known set: the name, its canonical
// form, language and region without a script, the language alone, the old/new aliases, then
// "fallback".
std::vector<std::string> localeFallbackNames(std::string_view name);

// The first fallback name that `exists` accepts.
std::optional<std::string> verifiedLocale(std::string_view name,
                                          const std::function<bool(const std::string&)>& exists);

}  // namespace tw::l10n
