/*
 * Lists the chosen keys over the patch's dns record, with dnsOverrideKeys beside it, and then
 * finishes the page; keys of one section stay adjacent because listDns starts a section at each
 * change.
 */
#include "views/core_settings/global_dns_settings.h"

namespace tw::views {

GlobalDnsSettings::GlobalDnsSettings(QObject* parent) : DnsSettingsPage(nullptr, parent) {
  using K = DnsOverrideKey;
  listDns(viewkit::patchSection(&PatchClashConfig::dns, &PatchClashConfig::dnsOverrideKeys,
                                "dnsOverrideDesc"),
          {K::listen, K::ipv6, K::enhancedMode, K::fakeIpFilter, K::fakeIpFilterMode,
           K::defaultNameserver, K::nameserver, K::fallback, K::proxyServerNameserver,
           K::directNameserver});
  finish();
}

}  // namespace tw::views

#include "moc_global_dns_settings.cpp"
