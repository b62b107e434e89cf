// ProfileOverrides: one profile's DNS, NTP, sniffer and TUN overrides and its provider options.
#pragma once

#include "models/clash/dns.h"
#include "models/clash/ntp.h"
#include "models/clash/profile_tun.h"
#include "models/clash/proxy_provider_options.h"
#include "models/clash/sniffer.h"

namespace tw {

struct ProfileOverrides {
  Dns dns;
  DnsOverrideKeys dnsOverrideKeys;
  Ntp ntp;
  NtpOverrideKeys ntpOverrideKeys;
  Sniffer sniffer;
  SnifferOverrideKeys snifferOverrideKeys;
  ProfileTun tun;
  TunOverrideKeys tunOverrideKeys;
  OrderedMap<ProxyProviderOptions> proxyProviders;

  TW_RECORD_SPECIAL_MEMBERS(ProfileOverrides);
  static constexpr std::string_view recordName = "ProfileOverrides";
  template <class Self = ProfileOverrides>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("dns", &Self::dns).readWith(Dns::safeFromJson),
                        field("dns-override-keys", &Self::dnsOverrideKeys),
                        field("ntp", &Self::ntp).readWith(Ntp::safeFromJson),
                        field("ntp-override-keys", &Self::ntpOverrideKeys),
                        field("sniffer", &Self::sniffer).readWith(Sniffer::safeFromJson),
                        field("sniffer-override-keys", &Self::snifferOverrideKeys),
                        field("tun", &Self::tun).readWith(ProfileTun::safeFromJson),
                        field("tun-override-keys", &Self::tunOverrideKeys),
                        field("proxy-providers", &Self::proxyProviders));
    return table;
  }

  // The reader for stored profiles: damaged parts dropped under "profile overrides".
  static ProfileOverrides safeFromJson(const Json& json);

  // When `enable` is chosen, the section's own switch; otherwise DNS counts as on, NTP and the
  // sniffer as off.
  bool customDnsEnabled() const;
  bool customNtpEnabled() const;
  bool customSnifferEnabled() const;

  // The profile's own chosen TUN values laid over the global override; the key set holds the
  // global keys first, then the profile's others.
  ProfileOverrides overAppTun(const ProfileTun& globalTun, const TunOverrideKeys& globalKeys) const;
};
TW_EXTERN_RECORD_CODEC(ProfileOverrides);

}  // namespace tw
