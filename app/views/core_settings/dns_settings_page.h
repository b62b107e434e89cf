// DnsSettingsPage: the rows of a DNS settings page over one target, grouped as the core's DNS
// keys are (Options, Fake-IP, Nameserver, Fallback filter) in the keys' own order; a section
// shows while one of its keys is chosen. GlobalDnsSettings and ProfileDnsSettings choose the
// target and the keys offered.
#pragma once

#include <memory>
#include <vector>

#include "models/clash/dns.h"
#include "viewkit/settings_page.h"
#include "viewkit/settings_section.h"

namespace tw::views {

using DnsSectionSettings = viewkit::SectionSettings<Dns, DnsOverrideKey>;

class DnsSettingsPage : public viewkit::SettingsPage {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  using SettingsPage::SettingsPage;

 protected:
  // The rows of `offered` (every key when empty) on `target`; returns the source they read.
  std::shared_ptr<DnsSectionSettings> listDns(
      std::shared_ptr<const viewkit::SectionTarget<Dns, DnsOverrideKey>> target,
      std::vector<DnsOverrideKey> offered = {});
};

}  // namespace tw::views
