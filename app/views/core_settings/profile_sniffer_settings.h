// ProfileSnifferSettings: one custom profile's sniffer page (there is no global one): its switches
// and lists under "Options", the chosen protocols under "Protocols" (each row shows its ports and
// opens the protocol's own page), and the quick edit. Set profileId once, as it is made.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "models/clash/sniffer.h"
#include "viewkit/settings_page.h"
#include "viewkit/settings_section.h"

namespace tw::views {

using SnifferSectionSettings = viewkit::SectionSettings<Sniffer, SnifferOverrideKey>;

class ProfileSnifferSettings : public viewkit::SettingsPage {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged FINAL)

 public:
  explicit ProfileSnifferSettings(QObject* parent = nullptr);
  ProfileSnifferSettings(state::Container& container, int64_t profileId);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  // Only the first id counts: the rows are listed for it.
  void setProfileId(const QString& id);
  const std::shared_ptr<SnifferSectionSettings>& source() const { return source_; }
  // The page of one protocol's entry, by its key ("sniff.HTTP").
  void openProtocol(const QString& key);

 signals:
  void profileIdChanged();

 private:
  void build(int64_t id);

  std::optional<int64_t> id_;
  std::shared_ptr<SnifferSectionSettings> source_;
};

}  // namespace tw::views
