/*
 * Turns the core's connection list into records and derives from each one the texts a search looks
 * through and a short process label.
 */
#include "models/app/tracker_info.h"

#include "base/text_ext.h"

namespace tw {

TW_RECORD_CODEC(TrackerInfo);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(TrackerInfo);
TW_RECORD_CODEC(Metadata);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(Metadata);

SearchFields TrackerInfo::searchFields() const {
  const Metadata& m = metadata;
  SearchFields out{
      m.network,    m.host,    m.destinationIP, m.destinationPort,   m.sourceIP,
      m.sourcePort, m.process, m.processPath,   m.remoteDestination, m.destinationIPASN};
  // Each location code, and each chain entry below, becomes a search field of its own, not one
  // joined text.
  for (const auto& g : m.destinationGeoIP) out.emplace_back(g);
  out.emplace_back(m.specialProxy);
  out.emplace_back(m.specialRules);
  out.emplace_back(rule);
  out.emplace_back(rulePayload);
  for (const auto& c : chains) out.emplace_back(c);
  return out;
}

std::string TrackerInfo::progressText() const {
  std::string text = metadata.process;
  // A uid of 0 is left out: process "curl" with uid 1000 gives "curl(1000)", with uid 0 just
  // "curl".
  if (metadata.uid != 0) text += "(" + std::to_string(metadata.uid) + ")";
  return trimmed(text);
}

std::vector<TrackerInfo> trackerInfosOf(const Json& value) {
  std::vector<TrackerInfo> out;
  if (!value.is_object()) return out;
  auto it = value.find("connections");
  // No list, or one of the wrong type, gives an empty result, not an error.
  if (it == value.end() || !it->is_array()) return out;
  out.reserve(it->size());
  for (const auto& item : *it) {
    // Entries that are not maps are skipped, so the result can be shorter than the list. An
    // exception from reading a map is not caught here and would end the whole call.
    if (!item.is_object()) continue;
    out.push_back(fromJson<TrackerInfo>(item));
  }
  return out;
}

}  // namespace tw
