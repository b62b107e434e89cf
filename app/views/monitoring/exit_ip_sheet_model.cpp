/*
 * Shows the exit address found for one probe key. The probe state is kept whole, and either a new
 * state or a new key leads to recompute, which picks the entry and rebuilds the rows. The hide
 * switch travels through the app settings and comes back by the subscription, so the settings stay
 * the single source for it.
 */
#include "views/monitoring/exit_ip_sheet_model.h"

#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "views/monitoring/monitoring_texts.h"

namespace tw::monitoring {

namespace {
constexpr const char* kDash = "\u2014";
}

std::vector<ExitIpRow> exitIpRows(const ProbeEntry<OutboundIp>& entry) {
  const auto l = currentAppLocalizations();
  auto t = [&](QString (AppLocalizations::*get)() const) {
    return l ? ((*l).*get)().toStdString() : std::string();
  };
  // A known value wins over the phase: an entry that has a value shows it even if its phase is
  // failed.
  const bool known = entry.value.has_value();
  const bool failed = !known && entry.phase == ProbePhase::failed;
  std::vector<ExitIpRow> rows;
  std::string section = t(&AppLocalizations::basicInfo);
  // Each row takes one of three forms: a dash after a failure, a placeholder of the given width
  // while waiting, or the value. An empty known value also shows a dash, but the dash is never
  // offered for copying.
  auto add = [&](std::string id, std::string label, std::string value, double width, bool copies,
                 bool address = false) {
    ExitIpRow row{std::move(id), section, std::move(label), "", 0, "", address};
    if (!known) {
      if (failed)
        row.value = kDash;
      else
        row.placeholder = width;
    } else {
      row.value = value.empty() ? kDash : value;
      if (copies && !value.empty()) row.copyText = value;
    }
    rows.push_back(std::move(row));
  };
  // Points into the entry and is null until a value is known, so each use below checks it.
  const gateway::ExitIp* exit = known ? &entry.value->exitIp : nullptr;
  add("ip", t(&AppLocalizations::ipAddress), exit ? exit->ip : "", 96, true, true);
  std::string type;
  if (exit) {
    // Tested first, so a direct connection reads as disconnected whatever its address type.
    if (entry.value->direct)
      type = t(&AppLocalizations::disconnected);
    else if (exit->ipType == gateway::ExitIpType::residential)
      type = t(&AppLocalizations::ipTypeResidential);
    else if (exit->ipType == gateway::ExitIpType::native)
      type = t(&AppLocalizations::ipTypeNative);
    else if (exit->ipType == gateway::ExitIpType::datacenter)
      type = t(&AppLocalizations::ipTypeHosting);
    else
      type = t(&AppLocalizations::ipTypeUnknown);
  }
  add("type", t(&AppLocalizations::ipType), type, 64, false);
  std::string region;
  // With a name "Japan" and code "JP" this gives "Japan (JP)"; without a name, the code alone.
  if (exit)
    region =
        exit->countryName.empty() ? exit->country : exit->countryName + " (" + exit->country + ")";
  add("region", t(&AppLocalizations::country), region, 72, false);
  section = t(&AppLocalizations::network);
  add("org", t(&AppLocalizations::ipOrganization), exit ? exit->org : "", 120, true);
  // A number 64500 becomes "AS64500"; a missing one leaves the text empty, so the row shows a
  // dash.
  add("asn", t(&AppLocalizations::ipAsn),
      exit && exit->asn ? "AS" + std::to_string(*exit->asn) : "", 56, true);
  return rows;
}

ExitIpSheetModel::ExitIpSheetModel(QObject* parent) : ExitIpSheetModel(nullptr, parent) {}

ExitIpSheetModel::ExitIpSheetModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.hideIp; },
      [this](bool hide) {
        hideIp_ = hide;
        emit changed();
      });
  // Keeps the whole state, so a later key change can find its entry without a new probe.
  watch(outboundIpProbeProvider, [this](const OutboundIpProbe::State& s) {
    state_ = s;
    recompute();
  });
}

void ExitIpSheetModel::setProbeKey(const QString& key) {
  // Setting the same key again rebuilds nothing and emits nothing.
  if (key.toStdString() == key_) return;
  key_ = key.toStdString();
  recompute();
}

// Entry and rows are both replaced before the signal, so its listeners read matching data.
void ExitIpSheetModel::recompute() {
  entry_ = state_.entryOf(key_);
  rows_.set(exitIpRows(entry_));
  emit changed();
}

void ExitIpSheetModel::refresh() {
  // A running probe is left to finish; otherwise just this sheet's key is probed again.
  if (probing()) return;
  container().notifier(outboundIpProbeProvider).refresh({key_});
}

// Leaves hideIp_ alone; the subscription in the constructor updates it once the setting changes.
void ExitIpSheetModel::setHideIp(bool hide) {
  container().notifier(appSettingProvider).update([hide](AppSettingProps p) {
    p.hideIp = hide;
    return p;
  });
}

void ExitIpSheetModel::copy(const QString& text) { copyText(container(), text.toStdString()); }

// Rows carry the real address, so masking happens here. The mask has a fixed length and does not
// reveal the address's own.
QString ExitIpSheetModel::shown(const QString& address) const {
  return hideIp_ ? QStringLiteral("*****") : address;
}

}  // namespace tw::monitoring

#include "moc_exit_ip_sheet_model.cpp"
