// How the proxy field catalogue reads on a form: each field's row label, the group the "Add
// setting" sheet lists it under, whether it is a credential, and how many characters its input
// takes.
#pragma once

#include <QString>

#include "models/clash/proxy_field.h"
#include "record/enum_meta.h"

namespace tw {
class AppLocalizations;
}

namespace tw::ui {

// In the order of the "Add setting" sheet's sections.
TW_ENUM(ProxyFieldSection, authentication, transport, tls, other, connection);

QString proxyFieldLabel(ProxyField f, const AppLocalizations& l10n);
QString proxyFieldSectionTitle(ProxyFieldSection s, const AppLocalizations& l10n);
ProxyFieldSection proxyFieldSection(ProxyField f);
// A required credential sits under "Authentication", not "Basic info".
bool proxyFieldIsCredential(ProxyField f);
// Text and number rows, each item of a list, each value of a map.
int proxyFieldMaxLength(ProxyField f);

}  // namespace tw::ui
