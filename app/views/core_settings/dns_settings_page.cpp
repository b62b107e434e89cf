/*
 * Groups DNS keys into titled sections by walking them once and emitting a section each time the
 * section name changes. All sections read one shared source. Keys of one section must therefore be
 * adjacent in the offered list, or its title appears twice.
 */
#include "views/core_settings/dns_settings_page.h"

#include <string>
#include <string_view>

namespace tw::views {
namespace {

// The section of a key: the keys come in this order, so each section is one run of them.
std::string_view sectionOf(DnsOverrideKey key) {
  using K = DnsOverrideKey;
  // Tested from the last section's first key downwards; in rising order, the options or Fake-IP
  // test would swallow later keys.
  if (key >= K::fallbackFilterGeoip) return "fallbackFilter";
  if (key >= K::defaultNameserver) return "Nameserver";
  if (key >= K::fakeIpRange) return "Fake-IP";
  return "options";
}

}  // namespace

std::shared_ptr<DnsSectionSettings> DnsSettingsPage::listDns(
    std::shared_ptr<const viewkit::SectionTarget<Dns, DnsOverrideKey>> target,
    std::vector<DnsOverrideKey> offered) {
  if (offered.empty()) offered = Enum<DnsOverrideKey>::values();
  auto source = std::make_shared<DnsSectionSettings>(
      [this]() -> state::Container& { return container(); }, std::move(target), offered);
  std::string_view current;
  std::vector<std::string> keys;
  auto flush = [&] {
    if (keys.empty()) return;
    section(current);
    fields(source, keys);
    keys.clear();
  };
  for (DnsOverrideKey key : offered) {
    // The empty start value matches no section, so the first key flushes nothing.
    if (sectionOf(key) != current) {
      flush();
      current = sectionOf(key);
    }
    keys.emplace_back(Enum<DnsOverrideKey>::wire(key));
  }
  // No later key closes the last run, so it is flushed here.
  flush();
  return source;
}

}  // namespace tw::views

#include "moc_dns_settings_page.cpp"
