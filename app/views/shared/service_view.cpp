/*
 * Turns a service's probe result and phase into the words, colour and dot to draw, and prepares
 * its name and icon for display. A finished check outranks the phase in both statusOf() and
 * dotOf(); the phase counts only while there is no check. The words come from the catalog current
 * at the time of the call, so a text kept across a language change stays in the old language.
 */
#include "views/shared/service_view.h"

#include <QString>
#include <QTextBoundaryFinder>

#include "l10n/app_localizations.h"

namespace tw::services {

using desktop::ServiceProbeStatus;

StatusColor statusColorOf(ServiceProbeStatus status) {
  switch (status) {
    case ServiceProbeStatus::available:
      return StatusColor::success;
    case ServiceProbeStatus::unavailable:
    case ServiceProbeStatus::timeout:
    case ServiceProbeStatus::failed:
      return StatusColor::error;
    // Restricted, blocked, unsupported region and the other partial answers land here, as would a
    // status added later.
    default:
      return StatusColor::warning;
  }
}

std::string statusLabelOf(ServiceProbeStatus status) {
  const auto l = currentAppLocalizations();
  // Stays empty for a value that no case names; there is no default, so a new status needs its own
  // case here.
  QString text;
  switch (status) {
    case ServiceProbeStatus::available:
      text = l->serviceAvailable();
      break;
    case ServiceProbeStatus::unavailable:
      text = l->serviceUnavailable();
      break;
    case ServiceProbeStatus::restricted:
      text = l->serviceRestricted();
      break;
    case ServiceProbeStatus::disallowedIsp:
      text = l->serviceDisallowedIsp();
      break;
    case ServiceProbeStatus::blocked:
      text = l->serviceBlocked();
      break;
    case ServiceProbeStatus::unsupportedRegion:
      text = l->serviceUnsupportedRegion();
      break;
    case ServiceProbeStatus::originalsOnly:
      text = l->serviceOriginalsOnly();
      break;
    case ServiceProbeStatus::comingSoon:
      text = l->serviceComingSoon();
      break;
    case ServiceProbeStatus::timeout:
      text = l->timeout();
      break;
    case ServiceProbeStatus::failed:
      text = l->serviceFailed();
      break;
  }
  return text.toStdString();
}

StatusText ServiceView::statusOf() const {
  const auto l = currentAppLocalizations();
  if (check) {
    if (check->status == ServiceProbeStatus::available) {
      // An available service shows its delay in place of the word, 120 giving "120 ms", and in the
      // secondary colour; the success colour is left to the dot.
      if (check->delay) return {std::to_string(*check->delay) + " ms", StatusColor::secondary};
      return {l->serviceAvailable().toStdString(), StatusColor::secondary};
    }
    return {statusLabelOf(check->status), statusColorOf(check->status)};
  }
  switch (phase) {
    case ProbePhase::probing:
      return {l->loading().toStdString(), StatusColor::secondary};
    case ProbePhase::failed:
      return {l->serviceFailed().toStdString(), StatusColor::error};
    // No check and neither probing nor failed: the service reads as pending.
    default:
      return {l->servicePending().toStdString(), StatusColor::secondary};
  }
}

StatusColor ServiceView::dotOf() const {
  if (check) return statusColorOf(check->status);
  // Without a check only a failed phase gets a dot; a running probe shows none.
  return phase == ProbePhase::failed ? StatusColor::error : StatusColor::none;
}

std::string firstGraphemeOf(const std::string& text) {
  const QString s = QString::fromStdString(text);
  if (s.isEmpty()) return {};
  // One visible character can span several UTF-16 units, as an emoji with a skin tone does, so
  // taking the first unit could cut it apart.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
  const qsizetype end = finder.toNextBoundary();
  return s.left(end > 0 ? end : s.size()).toStdString();
}

std::optional<std::string> safeIconName(const std::optional<std::string>& icon) {
  if (!icon || icon->empty() || icon->size() > 64) return std::nullopt;
  for (const char c : *icon) {
    // Dots, slashes and capitals are refused, so "../a" and "Icon" both give none; the name is
    // rejected whole, never trimmed to fit.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return std::nullopt;
  }
  return icon;
}

}  // namespace tw::services
