/*
 * Decodes pushed core events and their payloads; coreEventsFromData isolates failures per item,
 * while the two payload readers let theirs reach the caller.
 */
#include "models/app/core_event.h"

namespace tw {

std::string coreEventText(const CoreEvent& event) { return readValue<std::string>(event.data); }

std::vector<ConnectionTraffic> connectionTrafficsOf(const Json& data) {
  return readValue<std::vector<ConnectionTraffic>>(data);
}

std::vector<CoreEvent> coreEventsFromData(const Json& data,
                                          const std::function<void(const std::string&)>& onError) {
  std::vector<CoreEvent> out;
  auto readOne = [&](const Json& item) {
    // Values that are not maps are dropped without a call to onError.
    if (!item.is_object()) return;
    try {
      out.push_back(fromJson<CoreEvent>(item));
    } catch (const std::exception& e) {
      // An empty std::function would throw when called, hence the test.
      if (onError) onError(std::string("Unable to parse Core event: ") + e.what());
    }
  };
  if (data.is_array()) {
    for (const auto& item : data) readOne(item);
  } else {
    readOne(data);
  }
  return out;
}

}  // namespace tw
