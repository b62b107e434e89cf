// Locale-facing helpers of the views: language names, the supported locales, and the delay failure
// text.
#pragma once

#include "l10n/app_localizations.h"
#include "l10n/locale_name.h"

#include <QString>

#include <vector>

namespace tw {

// The locale's name in the current language ("zh_CN" -> zhCN); any other locale gives its text
// form.
QString label(const l10n::Locale& locale, const AppLocalizations& l10n);

// The language's name in its own catalog ("ko" -> "한국어"), so a user who lands in a language
// they cannot read still finds theirs; a locale with no catalog gives its label() as above.
QString ownLabel(const l10n::Locale& locale, const AppLocalizations& l10n);

// The languages the picker offers after the system default, in its order: en, ar, es, fr, ko, ru,
// zh_CN.
const std::vector<l10n::Locale>& supportedLocales();

// Whether the view tree loads texts for the locale: its language (deprecated codes replaced) is
// that of a supported locale, whatever its region.
bool isSupportedLocale(const l10n::Locale& locale);

// The text of a failed delay test: -1 is a time-out, any other failed value just failed.
QString delayFailureText(int delay, const AppLocalizations& l10n);

}  // namespace tw
