// ProfileTunSettings: one custom profile's TUN page: the TUN keys a user sets here, in one
// section, taking precedence over the global TUN entries. The other TUN keys are not offered (a
// profile may still hold them from an import, and they still take effect). No quick edit. Set
// profileId once, as it is made.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "models/clash/profile_tun.h"
#include "viewkit/settings_page.h"
#include "viewkit/settings_section.h"

namespace tw::views {

using TunSectionSettings = viewkit::SectionSettings<ProfileTun, TunOverrideKey>;

class ProfileTunSettings : public viewkit::SettingsPage {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged FINAL)

 public:
  explicit ProfileTunSettings(QObject* parent = nullptr);
  ProfileTunSettings(state::Container& container, int64_t profileId);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  // Only the first id counts: the rows are listed for it.
  void setProfileId(const QString& id);
  const std::shared_ptr<TunSectionSettings>& source() const { return source_; }

 signals:
  void profileIdChanged();

 private:
  void build(int64_t id);

  std::optional<int64_t> id_;
  std::shared_ptr<TunSectionSettings> source_;
};

}  // namespace tw::views
