// ProfileNtpSettings: one custom profile's NTP page (there is no global one): the six NTP keys in
// one section, the profile's NTP issues above them, and the quick edit. Set profileId once, as it
// is made.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "models/clash/ntp.h"
#include "viewkit/settings_page.h"
#include "viewkit/settings_section.h"

namespace tw::views {

using NtpSectionSettings = viewkit::SectionSettings<Ntp, NtpOverrideKey>;

class ProfileNtpSettings : public viewkit::SettingsPage {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged FINAL)

 public:
  explicit ProfileNtpSettings(QObject* parent = nullptr);
  ProfileNtpSettings(state::Container& container, int64_t profileId);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  // Only the first id counts: the rows are listed for it.
  void setProfileId(const QString& id);
  const std::shared_ptr<NtpSectionSettings>& source() const { return source_; }

 signals:
  void profileIdChanged();

 private:
  void build(int64_t id);

  std::optional<int64_t> id_;
  std::shared_ptr<NtpSectionSettings> source_;
};

}  // namespace tw::views
