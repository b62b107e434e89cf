/*
 * Builds the core's map from the stored options, leaving out whatever is unset. Blank URL, status,
 * prefix and suffix texts are cleared first, so a section that holds nothing else equals a
 * default-constructed one and is skipped whole.
 */
#include "models/clash/proxy_provider_options.h"

#include "models/clash/clash_defaults.h"

namespace tw {

TW_RECORD_CODEC(ProxyProviderOptions);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(ProxyProviderOptions);
TW_RECORD_CODEC(ProviderOverride);
TW_RECORD_CODEC(ProviderHealthCheck);

namespace {
void emptyToNone(std::optional<std::string>& v) {
  if (v && v->empty()) v.reset();
}
}  // namespace

Json ProxyProviderOptions::definition() const {
  // The clearing is done on copies, so the stored options keep their blank texts.
  ProviderHealthCheck check = healthCheck;
  emptyToNone(check.url);
  emptyToNone(check.expectedStatus);
  ProviderOverride over = proxyOverride;
  emptyToNone(over.additionalPrefix);
  emptyToNone(over.additionalSuffix);

  Json out = Json::object();
  // With only an interval of 300 set, the section carries enable, the default test URL and the
  // interval; with only a blank url it is not written.
  if (!(check == ProviderHealthCheck{})) {
    Json h = Json::object();
    h["enable"] = true;
    h["url"] = check.url.value_or(kDefaultTestUrl);
    if (check.interval) h["interval"] = *check.interval;
    if (check.timeout) h["timeout"] = *check.timeout;
    if (check.lazy) h["lazy"] = *check.lazy;
    if (check.expectedStatus) h["expected-status"] = *check.expectedStatus;
    out["health-check"] = h;
  }
  if (filter) out["filter"] = *filter;
  if (excludeFilter) out["exclude-filter"] = *excludeFilter;
  if (!(over == ProviderOverride{})) {
    Json o = Json::object();
    if (over.additionalPrefix) o["additional-prefix"] = *over.additionalPrefix;
    if (over.additionalSuffix) o["additional-suffix"] = *over.additionalSuffix;
    if (over.udp) o["udp"] = *over.udp;
    if (over.skipCertVerify) o["skip-cert-verify"] = *over.skipCertVerify;
    if (over.ipVersion) o["ip-version"] = std::string(Enum<IpVersion>::wire(*over.ipVersion));
    out["override"] = o;
  }
  return out;
}

}  // namespace tw
