// CoreEvent: an event pushed by the core, and the records of its payloads by kind.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "record/record.h"

namespace tw {

struct CoreEvent {
  CoreEventType type = CoreEventType::log;
  Json data;  // as read, unchecked; the dispatcher reads it by kind

  bool operator==(const CoreEvent&) const = default;
  static constexpr std::string_view recordName = "CoreEvent";
  template <class Self = CoreEvent>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("type", &Self::type).required(), field("data", &Self::data));
    return table;
  }
};

// One entry of a requestTraffic event.
struct ConnectionTraffic {
  std::string id;
  int64_t upload = 0;
  int64_t download = 0;

  bool operator==(const ConnectionTraffic&) const = default;
  static constexpr std::string_view recordName = "ConnectionTraffic";
  template <class Self = ConnectionTraffic>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("id", &Self::id).required(), field("upload", &Self::upload),
                        field("download", &Self::download));
    return table;
  }
};

// The data of a geoUpdate event.
struct GeoUpdateEvent {
  std::string type;
  bool updating = false;
  bool skipped = false;
  std::optional<std::string> error;

  bool operator==(const GeoUpdateEvent&) const = default;
  static constexpr std::string_view recordName = "GeoUpdateEvent";
  template <class Self = GeoUpdateEvent>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("type", &Self::type).required(), field("updating", &Self::updating).required(),
        field("skipped", &Self::skipped), field("error", &Self::error));
    return table;
  }
};

// The text payload of loaded, crash and dialerLoop events; fails when it is not a text.
std::string coreEventText(const CoreEvent& event);
// The requestTraffic payload; fails on a value that is not a list of such maps.
std::vector<ConnectionTraffic> connectionTrafficsOf(const Json& data);

// The events of one pushed frame: a single value counts as a list of one; every map is read
// as a CoreEvent, and one that fails is reported to `onError` and skipped.
std::vector<CoreEvent> coreEventsFromData(
    const Json& data, const std::function<void(const std::string&)>& onError = {});

}  // namespace tw
