/*
 * Maps each provider option to its field in ProxyProviderOptions and to what its row needs:
 * section, control, limit, unit and label. Three private helpers return a pointer to the option's
 * text, number or switch field, or null when the option is of another type, and the operations
 * below try them in turn. The IP version has no such helper and is handled by name or as the last
 * case left. No state is kept here: the functions work on copies or const references and return
 * the result, so a caller has to store what comes back.
 */
#include "views/custom_profile/provider_options.h"

#include <algorithm>

#include "l10n/app_localizations.h"

namespace tw::views {

namespace {

using PO = ProviderOption;

// Emptying a row's text unsets the field through this, while providerOptionReset writes an empty
// text directly and so leaves the field set.
std::optional<std::string> providerTextOrNone(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Takes one to ten ASCII digits; other input gives no value, so "12a" unsets the field instead of
// leaving the old number in place. The length is checked before the conversion: ten digits reach
// at most 9999999999, which fits int64_t, so stoll cannot go out of range. Leading zeros are lost:
// "007" gives 7.
std::optional<int64_t> providerNumberOrNone(const std::string& text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoll(text);
}

// The pointer aims into `p`, so it is valid as long as the caller's object is, and writing through
// it changes that object. A new switch option needs a case here as well as in
// providerOptionControl.
std::optional<bool>* providerSwitchOf(PO o, ProxyProviderOptions& p) {
  switch (o) {
    case PO::lazy:
      return &p.healthCheck.lazy;
    case PO::udp:
      return &p.proxyOverride.udp;
    case PO::skipCertVerify:
      return &p.proxyOverride.skipCertVerify;
    default:
      return nullptr;
  }
}

std::optional<std::string>* providerTextOf(PO o, ProxyProviderOptions& p) {
  switch (o) {
    case PO::url:
      return &p.healthCheck.url;
    case PO::expectedStatus:
      return &p.healthCheck.expectedStatus;
    case PO::additionalPrefix:
      return &p.proxyOverride.additionalPrefix;
    case PO::additionalSuffix:
      return &p.proxyOverride.additionalSuffix;
    default:
      return nullptr;
  }
}

std::optional<int64_t>* providerNumberOf(PO o, ProxyProviderOptions& p) {
  if (o == PO::interval) return &p.healthCheck.interval;
  if (o == PO::timeout) return &p.healthCheck.timeout;
  return nullptr;
}

}  // namespace

ProviderOptionSection providerOptionSection(ProviderOption o) {
  switch (o) {
    case PO::url:
    case PO::interval:
    case PO::timeout:
    case PO::lazy:
    case PO::expectedStatus:
      return ProviderOptionSection::healthCheck;
    case PO::additionalPrefix:
    case PO::additionalSuffix:
      return ProviderOptionSection::name;
    default:
      return ProviderOptionSection::connection;
  }
}

ProviderOptionControl providerOptionControl(ProviderOption o) {
  switch (o) {
    case PO::interval:
    case PO::timeout:
      return ProviderOptionControl::number;
    case PO::lazy:
    case PO::udp:
    case PO::skipCertVerify:
      return ProviderOptionControl::toggle;
    case PO::ipVersion:
      return ProviderOptionControl::choice;
    default:
      return ProviderOptionControl::text;
  }
}

int providerOptionLimit(ProviderOption o) {
  switch (o) {
    case PO::url:
      return 2048;
    case PO::expectedStatus:
      return 128;
    case PO::additionalPrefix:
    case PO::additionalSuffix:
      return 255;
    case PO::interval:
    case PO::timeout:
      return 10;
    // Switches and the IP version take no typed text, so they have no limit.
    default:
      return 0;
  }
}

std::string providerOptionUnit(ProviderOption o) {
  return o == PO::interval ? "s" : o == PO::timeout ? "ms" : "";
}

QString providerOptionLabel(ProviderOption o, const AppLocalizations& l) {
  switch (o) {
    case PO::url:
      return l.testUrl();
    case PO::interval:
      return l.testInterval();
    case PO::timeout:
      return l.timeout();
    case PO::lazy:
      return l.testWhenUsed();
    case PO::expectedStatus:
      return l.expectedStatus();
    case PO::additionalPrefix:
      return l.additionalPrefix();
    case PO::additionalSuffix:
      return l.additionalSuffix();
    case PO::udp:
      return QStringLiteral("UDP");
    case PO::skipCertVerify:
      return l.skipCertVerify();
    case PO::ipVersion:
      return l.ipVersion();
  }
  return {};
}

QString providerSectionTitle(ProviderOptionSection s, const AppLocalizations& l) {
  switch (s) {
    case ProviderOptionSection::healthCheck:
      return l.healthCheck();
    case ProviderOptionSection::name:
      return l.name();
    case ProviderOptionSection::connection:
      return l.connection();
  }
  return {};
}

bool providerOptionIsSet(ProviderOption o, const ProxyProviderOptions& options) {
  // The field helpers need a mutable object, so the const input is copied and the pointers aim
  // into the copy.
  ProxyProviderOptions p = options;
  if (auto* t = providerTextOf(o, p)) return t->has_value();
  if (auto* n = providerNumberOf(o, p)) return n->has_value();
  if (auto* s = providerSwitchOf(o, p)) return s->has_value();
  // Just ipVersion gets this far: each of the other nine options is matched by one of the helpers.
  return p.proxyOverride.ipVersion.has_value();
}

std::vector<ProviderOption> providerOptionsShownIn(const ProxyProviderOptions& options) {
  std::vector<ProviderOption> out;
  for (ProviderOption o : Enum<ProviderOption>::values())
    if (providerOptionIsSet(o, options)) out.push_back(o);
  return out;
}

ProxyProviderOptions providerOptionReset(ProviderOption o, ProxyProviderOptions p) {
  switch (o) {
    case PO::url:
      p.healthCheck.url = std::string(kProviderTestUrl);
      break;
    case PO::interval:
      p.healthCheck.interval = 300;
      break;
    case PO::timeout:
      p.healthCheck.timeout = 5000;
      break;
    case PO::ipVersion:
      p.proxyOverride.ipVersion = IpVersion::dual;
      break;
    default:
      // The remaining texts start empty but set, so providerOptionIsSet already holds for them,
      // and the switches start on.
      if (auto* t = providerTextOf(o, p)) *t = std::string();
      if (auto* s = providerSwitchOf(o, p)) *s = true;
      break;
  }
  return p;
}

ProxyProviderOptions providerOptionClear(ProviderOption o, ProxyProviderOptions p) {
  // At most one of these helpers matches a given option, so the other fields stay as they were.
  if (auto* t = providerTextOf(o, p)) t->reset();
  if (auto* n = providerNumberOf(o, p)) n->reset();
  if (auto* s = providerSwitchOf(o, p)) s->reset();
  if (o == PO::ipVersion) p.proxyOverride.ipVersion.reset();
  return p;
}

ProxyProviderOptions providerOptionWithText(ProviderOption o, ProxyProviderOptions p,
                                            const std::string& text) {
  const int limit = providerOptionLimit(o);
  if (auto* t = providerTextOf(o, p)) {
    // The field takes no more than its limit, counted in characters as typed.
    const QString typed = QString::fromStdString(text).left(limit);
    *t = providerTextOrNone(typed.toStdString());
  }
  // A number is not cut to its limit: eleven digits give no value, not the first ten. Switches and
  // the IP version pass through unchanged.
  if (auto* n = providerNumberOf(o, p)) *n = providerNumberOrNone(text);
  return p;
}

std::string providerOptionValue(ProviderOption o, const ProxyProviderOptions& options) {
  ProxyProviderOptions p = options;
  if (auto* t = providerTextOf(o, p)) return t->value_or(std::string());
  // An unset number shows as an empty text, not as 0.
  if (auto* n = providerNumberOf(o, p)) return *n ? std::to_string(**n) : std::string();
  if (auto* s = providerSwitchOf(o, p)) return s->value_or(true) ? "true" : "false";
  return std::string(Enum<IpVersion>::wire(p.proxyOverride.ipVersion.value_or(IpVersion::dual)));
}

ProxyProviderOptions providerOptionToggled(ProviderOption o, ProxyProviderOptions p) {
  // Unset counts as on, the same reading providerOptionValue shows, so the first toggle stores
  // false and the next one true. Toggling does not lead back to unset; providerOptionClear does
  // that.
  if (auto* s = providerSwitchOf(o, p)) *s = !s->value_or(true);
  return p;
}

std::vector<ProviderOption> providerOptionsToAdd(const std::vector<ProviderOption>& shown) {
  std::vector<ProviderOption> hidden;
  for (ProviderOption o : Enum<ProviderOption>::values())
    if (std::find(shown.begin(), shown.end(), o) == shown.end()) hidden.push_back(o);
  // Sections are collected in the order their first hidden option appears, then the hidden options
  // are dealt out section by section. With url and udp shown, the order is health check, name,
  // connection, and the result runs from interval to ipVersion. The enum already lists its
  // sections in one piece each, so this regrouping matters once an option is declared away from
  // its section.
  std::vector<ProviderOptionSection> order;
  for (ProviderOption o : hidden) {
    const auto s = providerOptionSection(o);
    if (std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);
  }
  std::vector<ProviderOption> out;
  for (ProviderOptionSection s : order)
    for (ProviderOption o : hidden)
      if (providerOptionSection(o) == s) out.push_back(o);
  return out;
}

bool isEmptyProviderOptions(const ProxyProviderOptions& options) {
  return options == ProxyProviderOptions{};
}

Profile withProviderOptions(Profile profile, const std::string& name,
                            const ProxyProviderOptions& options) {
  auto& map = profile.overrides.proxyProviders;
  // An option that is set to an empty text still differs from the default, so such options keep
  // their entry.
  if (isEmptyProviderOptions(options))
    map.erase(name);
  else
    map.set(name, options);
  return profile;
}

}  // namespace tw::views
