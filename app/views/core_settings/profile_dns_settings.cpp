/*
 * Ties the DNS page to the overrides of one profile and adds editing them as YAML. The id arrives
 * through the constructor or the property, and build() then stores it, creates the source with its
 * rows, attaches the quick edit and finishes the page.
 */
#include "views/core_settings/profile_dns_settings.h"

#include <utility>

#include "views/shared/settings_quick_edit.h"

namespace tw::views {

ProfileDnsSettings::ProfileDnsSettings(QObject* parent) : DnsSettingsPage(nullptr, parent) {}

ProfileDnsSettings::ProfileDnsSettings(state::Container& container, int64_t profileId)
    : DnsSettingsPage(&container) {
  build(profileId);
}

void ProfileDnsSettings::setProfileId(const QString& id) {
  bool ok = false;
  const qint64 value = id.toLongLong(&ok);
  // Text that is not an integer leaves the page unbuilt, so a later valid id can still build it.
  if (!ok || id_) return;
  build(value);
}

void ProfileDnsSettings::build(int64_t id) {
  id_ = id;
  source_ = listDns(viewkit::profileSection(
      id, &ProfileOverrides::dns, &ProfileOverrides::dnsOverrideKeys, &CustomProfileIssues::dns));
  // These functions convert both ways: chosen keys to YAML, and YAML to a pair with the keys first
  // and the values second.
  source_->quickEditWith(
      {EditorSchema::dns,
       [](const Dns& dns, const DnsOverrideKeys& keys) { return dns.overrideYaml(keys); },
       [](const Dns& dns, std::string_view text) {
         DnsOverrideResult r = dns.applyOverrideYaml(text);
         return std::pair{std::move(r.keys), std::move(r.dns)};
       }});
  quickEditWith(
      [this] { openSettingsQuickEdit(*this, container(), QStringLiteral("DNS"), source_); });
  finish();
  emit profileIdChanged();
}

}  // namespace tw::views

#include "moc_profile_dns_settings.cpp"
