/*
 * Edits one protocol's entry inside the sniffer overrides of a profile, and holds the helpers that
 * turn protocol keys and ports into text. The page needs both a profile id and a protocol, which
 * may be set in either order; each setter calls build(), and the call that completes the pair
 * creates the source and the rows. The same helpers serve the sniffer page, so both agree on names
 * and keys.
 */
#include "views/core_settings/sniff_protocol_settings.h"

#include "l10n/app_localizations.h"
#include "viewkit/settings_section.h"

namespace tw::views {

std::string_view sniffProtocolLabel(SnifferOverrideKey key) {
  // The key's path is "sniff." and the protocol's name.
  const std::string_view wire = Enum<SnifferOverrideKey>::wire(key);
  // For "sniff.HTTP" the dot is at 5, so the label starts at 6 and is "HTTP". A name without a dot
  // is returned whole.
  const auto dot = wire.find('.');
  return dot == std::string_view::npos ? wire : wire.substr(dot + 1);
}

// Searches only the protocols, so the key of another sniffer setting gives none.
std::optional<SnifferOverrideKey> sniffProtocolOf(std::string_view key) {
  for (SnifferOverrideKey k : kSniffProtocols)
    if (Enum<SnifferOverrideKey>::wire(k) == key) return k;
  return std::nullopt;
}

QString sniffPortsText(const Json& ports) {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return {};
  // Anything but an array counts as no ports, so a malformed value reads as the default.
  const qint64 n = ports.is_array() ? static_cast<qint64>(ports.size()) : 0;
  return n < 1 ? l10n->defaultText() : l10n->itemsCount(n);
}

SniffProtocolSettings::SniffProtocolSettings(QObject* parent) : SettingsPage(nullptr, parent) {}

SniffProtocolSettings::SniffProtocolSettings(state::Container& container, int64_t profileId,
                                             SnifferOverrideKey key)
    : SettingsPage(&container), id_(profileId), key_(key) {
  build();
}

void SniffProtocolSettings::setProfileId(const QString& id) {
  bool ok = false;
  const qint64 value = id.toLongLong(&ok);
  if (!ok || id_) return;
  id_ = value;
  build();
}

QString SniffProtocolSettings::protocol() const {
  if (!key_) return {};
  const std::string_view wire = Enum<SnifferOverrideKey>::wire(*key_);
  return QString::fromUtf8(wire.data(), static_cast<qsizetype>(wire.size()));
}

void SniffProtocolSettings::setProtocol(const QString& key) {
  if (key_) return;
  // An unknown key leaves key_ empty and emits nothing, so a later call can still choose the
  // protocol.
  key_ = sniffProtocolOf(key.toStdString());
  if (key_) build();
}

QString SniffProtocolSettings::title() const {
  if (!key_) return {};
  const std::string_view label = sniffProtocolLabel(*key_);
  return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

void SniffProtocolSettings::build() {
  // With the id set first and the protocol second, the first call stops here for want of a key and
  // only reports the change, while the second goes on to build. The source_ test keeps the rows
  // from being added twice.
  if (!id_ || !key_ || source_) {
    emit changed();
    return;
  }
  // A local copy lets the two functions below capture the key itself, with no need to reach back
  // into the page.
  const SnifferOverrideKey key = *key_;
  // The first function takes this protocol's entry out of the sniffer, and the second returns a
  // sniffer with the changed entry put in, so an edit is written through the whole record.
  source_ = std::make_shared<SniffEntrySettings>(
      [this]() -> state::Container& { return container(); },
      viewkit::profileSection(*id_, &ProfileOverrides::sniffer,
                              &ProfileOverrides::snifferOverrideKeys),
      [key](const Sniffer& s) { return s.sniffOf(key); },
      [key](const Sniffer& s, SnifferConfig entry) { return s.withSniff(key, std::move(entry)); });
  section({});
  fields(source_, std::vector<std::string>{"ports", "override-destination"});
  finish();
  emit changed();
}

}  // namespace tw::views

#include "moc_sniff_protocol_settings.cpp"
