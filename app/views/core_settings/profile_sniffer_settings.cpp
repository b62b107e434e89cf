/*
 * Builds the sniffer page of one profile from a single source that serves both plain rows and
 * protocol entries. build() runs once, when the id is known: it creates the source, offers the
 * protocols on it, lists the two sections and attaches the quick edit. Tapping a protocol row
 * leads to openProtocol(), which asks for another page through the view requests and passes on the
 * profile and the key.
 */
#include "views/core_settings/profile_sniffer_settings.h"

#include <utility>

#include "l10n/app_localizations.h"
#include "views/core_settings/sniff_protocol_settings.h"
#include "views/shared/settings_quick_edit.h"
#include "views/shared/view_requests.h"

namespace tw::views {

ProfileSnifferSettings::ProfileSnifferSettings(QObject* parent) : SettingsPage(nullptr, parent) {}

ProfileSnifferSettings::ProfileSnifferSettings(state::Container& container, int64_t profileId)
    : SettingsPage(&container) {
  build(profileId);
}

void ProfileSnifferSettings::setProfileId(const QString& id) {
  bool ok = false;
  const qint64 value = id.toLongLong(&ok);
  // The id is fixed by the first text that parses, because build() adds rows and must not run
  // twice.
  if (!ok || id_) return;
  build(value);
}

void ProfileSnifferSettings::build(int64_t id) {
  using K = SnifferOverrideKey;
  id_ = id;
  // The key list leaves out the protocols. The loop below offers them one by one, since each is an
  // entry with its own page and not a plain value.
  source_ = std::make_shared<SnifferSectionSettings>(
      [this]() -> state::Container& { return container(); },
      viewkit::profileSection(id, &ProfileOverrides::sniffer,
                              &ProfileOverrides::snifferOverrideKeys),
      std::vector<K>{K::enable, K::overrideDest, K::forceDnsMapping, K::parsePureIp, K::forceDomain,
                     K::skipDomain, K::skipSrcAddress, K::skipDstAddress});
  // A protocol is added at an empty entry and goes back to one when removed.
  const Json empty = writeValue(SnifferConfig{});
  // Collects the key names in the order of kSniffProtocols, which is also the order of the
  // protocol rows.
  std::vector<std::string> protocols;
  for (K k : kSniffProtocols) {
    source_->offerPage(k, sniffProtocolLabel(k), empty);
    protocols.emplace_back(Enum<K>::wire(k));
  }
  source_->quickEditWith({EditorSchema::sniffer,
                          [](const Sniffer& sniffer, const SnifferOverrideKeys& keys) {
                            return sniffer.overrideYaml(keys);
                          },
                          [](const Sniffer& sniffer, std::string_view text) {
                            SnifferOverrideResult r = sniffer.applyOverrideYaml(text);
                            return std::pair{std::move(r.keys), std::move(r.sniffer)};
                          }});
  section("options");
  // These eight names match the keys given to the source above, so a new plain key needs a place
  // in both lists.
  fields(source_, std::vector<std::string>{"enable", "override-destination", "force-dns-mapping",
                                           "parse-pure-ip", "force-domain", "skip-domain",
                                           "skip-src-address", "skip-dst-address"});
  section("sniffProtocols");
  fields(source_, protocols);
  // The key is captured by value because the callbacks run long after the loop has ended. An entry
  // that is not an object, or has no "ports", counts as an empty list and shows the default text;
  // one with two ports shows a count of 2.
  for (const std::string& key : protocols)
    opensPage(
        key,
        [](const Json& entry) {
          return sniffPortsText(entry.is_object() ? entry.value("ports", Json::array())
                                                  : Json::array());
        },
        [this, key] { openProtocol(QString::fromStdString(key)); });
  quickEditWith([this] {
    // The title is looked up when the quick edit opens, so it is in the language current at that
    // moment.
    const auto l10n = currentAppLocalizations();
    openSettingsQuickEdit(*this, container(), l10n->sniffer(), source_);
  });
  finish();
  emit profileIdChanged();
}

// The id and the key travel as text, the form in which SniffProtocolSettings takes its two
// properties. With no id there is no profile to name, so nothing opens.
void ProfileSnifferSettings::openProtocol(const QString& key) {
  if (!id_) return;
  ViewArgs args;
  args.profileId = profileId();
  args.key = key;
  container().read(viewRequestsProvider)->open(PageId::SniffProtocol, args).ignore();
}

}  // namespace tw::views

#include "moc_profile_sniffer_settings.cpp"
