// The ten optional settings of a proxy provider's options in a custom profile: their order (the
// rows', the add sheet's and the first scan's), section, control, limit and the default a setting
// takes when added. Each operation changes that setting's field alone.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "models/app/profile.h"
#include "models/clash/proxy_provider_options.h"
#include "record/enum_meta.h"

namespace tw {
class AppLocalizations;
}

namespace tw::views {

TW_ENUM(ProviderOption, url, interval, timeout, lazy, expectedStatus, additionalPrefix,
        additionalSuffix, udp, skipCertVerify, ipVersion);
TW_ENUM(ProviderOptionSection, healthCheck, name, connection);
TW_ENUM(ProviderOptionControl, text, number, toggle, choice);

// The connectivity check a health check without its own URL runs.
inline constexpr std::string_view kProviderTestUrl = "https://www.gstatic.com/generate_204";

ProviderOptionSection providerOptionSection(ProviderOption o);
ProviderOptionControl providerOptionControl(ProviderOption o);
// The text limit; 10 digits for a number.
int providerOptionLimit(ProviderOption o);
// "s", "ms" or empty.
std::string providerOptionUnit(ProviderOption o);
QString providerOptionLabel(ProviderOption o, const AppLocalizations& l10n);
QString providerSectionTitle(ProviderOptionSection s, const AppLocalizations& l10n);

// Any value counts as set, an empty text or false included.
bool providerOptionIsSet(ProviderOption o, const ProxyProviderOptions& options);
// The options set in `options`, in table order.
std::vector<ProviderOption> providerOptionsShownIn(const ProxyProviderOptions& options);
// The setting at its default when added.
ProxyProviderOptions providerOptionReset(ProviderOption o, ProxyProviderOptions options);
ProxyProviderOptions providerOptionClear(ProviderOption o, ProxyProviderOptions options);
// A text or number row's input: an empty text unsets the field; a number takes digits only.
ProxyProviderOptions providerOptionWithText(ProviderOption o, ProxyProviderOptions options,
                                            const std::string& text);
// The value a row shows: a field's text, a switch's "true"/"false" (on when unset), the IP
// version's core string (dual when unset).
std::string providerOptionValue(ProviderOption o, const ProxyProviderOptions& options);
ProxyProviderOptions providerOptionToggled(ProviderOption o, ProxyProviderOptions options);

// The options not shown, grouped by section: sections by the table place of their first
// hidden option, options in table order inside each.
std::vector<ProviderOption> providerOptionsToAdd(const std::vector<ProviderOption>& shown);

// No field set at all: what a provider without an entry has.
bool isEmptyProviderOptions(const ProxyProviderOptions& options);

// The options written into the profile's overrides under the provider's name; a provider left
// with no option at all keeps no entry, so saving untouched options changes nothing.
Profile withProviderOptions(Profile profile, const std::string& name,
                            const ProxyProviderOptions& options);

}  // namespace tw::views
