// SniffProtocolSettings: the page of one sniffed protocol's entry in a custom profile's sniffer:
// its ports (each a port or a range) and its override-destination choice, which may stay the
// default. Every row writes the profile at once, keeping the entry's other field; emptying the
// ports keeps the protocol chosen. Set profileId and protocol once, as it is made.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "models/clash/sniffer.h"
#include "viewkit/entry_settings.h"
#include "viewkit/settings_page.h"

namespace tw::views {

inline constexpr std::array kSniffProtocols = {
    SnifferOverrideKey::sniffHttp, SnifferOverrideKey::sniffTls, SnifferOverrideKey::sniffQuic};

// "HTTP", "TLS", "QUIC": the same in every language.
std::string_view sniffProtocolLabel(SnifferOverrideKey key);
// The protocol key of "sniff.HTTP" and the others; none for any other text.
std::optional<SnifferOverrideKey> sniffProtocolOf(std::string_view key);
// "Default" for no ports, else the count of them ("2 items").
QString sniffPortsText(const Json& ports);

using SniffEntrySettings = viewkit::EntrySettings<SnifferConfig, Sniffer, SnifferOverrideKey>;

class SniffProtocolSettings : public viewkit::SettingsPage {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY changed FINAL)
  // The protocol's key ("sniff.HTTP").
  Q_PROPERTY(QString protocol READ protocol WRITE setProtocol NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)

 public:
  explicit SniffProtocolSettings(QObject* parent = nullptr);
  SniffProtocolSettings(state::Container& container, int64_t profileId, SnifferOverrideKey key);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  void setProfileId(const QString& id);
  QString protocol() const;
  void setProtocol(const QString& key);
  QString title() const;
  const std::shared_ptr<SniffEntrySettings>& source() const { return source_; }

 signals:
  void changed();

 private:
  // Once both the profile and the protocol are known.
  void build();

  std::optional<int64_t> id_;
  std::optional<SnifferOverrideKey> key_;
  std::shared_ptr<SniffEntrySettings> source_;
};

}  // namespace tw::views
