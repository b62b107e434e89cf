// Service view: the status words, colours and badge dot of one checked service.
#pragma once

#include <optional>
#include <string>

#include "providers/state/route/probe_records.h"
#include "providers/state/route/service_status.h"

namespace tw::services {

// The colour roles a status is drawn in; QML maps them to the theme.
enum class StatusColor { none, secondary, success, warning, error };

struct StatusText {
  std::string text;
  StatusColor color = StatusColor::secondary;
  bool operator==(const StatusText&) const = default;
};

StatusColor statusColorOf(desktop::ServiceProbeStatus status);
// The status word in the current catalog.
std::string statusLabelOf(desktop::ServiceProbeStatus status);

struct ServiceView {
  ProbePhase phase = ProbePhase::empty;
  std::optional<ServiceCheck> check;

  StatusText statusOf() const;
  // none: no dot.
  StatusColor dotOf() const;
};

// The first user-perceived character of a name, empty for an empty name.
std::string firstGraphemeOf(const std::string& text);

// An icon name safe to join into an asset path: only [a-z0-9_-], none otherwise.
std::optional<std::string> safeIconName(const std::optional<std::string>& icon);

}  // namespace tw::services
