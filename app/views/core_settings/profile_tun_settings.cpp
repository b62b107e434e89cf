/*
 * Lists a chosen set of one profile's TUN overrides in a single section. Whether the id comes from
 * the constructor or the property, build() runs for the first one only and creates the source
 * before adding its rows.
 */
#include "views/core_settings/profile_tun_settings.h"

namespace tw::views {

ProfileTunSettings::ProfileTunSettings(QObject* parent) : SettingsPage(nullptr, parent) {}

ProfileTunSettings::ProfileTunSettings(state::Container& container, int64_t profileId)
    : SettingsPage(&container) {
  build(profileId);
}

void ProfileTunSettings::setProfileId(const QString& id) {
  bool ok = false;
  const qint64 value = id.toLongLong(&ok);
  // A text that does not parse is dropped without using up the one chance to set the id.
  if (!ok || id_) return;
  build(value);
}

void ProfileTunSettings::build(int64_t id) {
  using K = TunOverrideKey;
  id_ = id;
  // fields() below names no keys, so this list decides which rows the page offers. The null stands
  // where the NTP page passes its issues member.
  source_ = std::make_shared<TunSectionSettings>(
      [this]() -> state::Container& { return container(); },
      viewkit::profileSection(id, &ProfileOverrides::tun, &ProfileOverrides::tunOverrideKeys,
                              nullptr, "profileTunSettingsDesc"),
      std::vector<K>{K::mtu, K::congestionController, K::routeAddress, K::routeExcludeAddress,
                     K::dnsHijack, K::udpTimeout, K::disableIcmpForwarding});
  section("options");
  fields(source_);
  finish();
  emit profileIdChanged();
}

}  // namespace tw::views

#include "moc_profile_tun_settings.cpp"
