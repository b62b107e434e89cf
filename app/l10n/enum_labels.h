// Localized labels of the enumerations the views name: one `label` overload per enumeration.
#pragma once

#include "enum/profile_enums.h"
#include "enum/settings_enums.h"
#include "enum/theme_enums.h"
#include "enum/view_enums.h"
#include "l10n/app_localizations.h"

#include <QString>

namespace tw {

QString label(PageLabel page, const AppLocalizations& l10n);
QString label(HotAction action, const AppLocalizations& l10n);
QString label(RestoreStrategy strategy, const AppLocalizations& l10n);
QString label(ColorStyle style, const AppLocalizations& l10n);
QString label(DnsQueryInitiator initiator, const AppLocalizations& l10n);

}  // namespace tw
