// TrackerInfo and Metadata: one connection the core tracks, with its search fields and titles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/search_query.h"
#include "enum/enum.h"
#include "models/app/date_time.h"
#include "models/app/json_readers.h"

namespace tw {

struct Metadata {
  int64_t uid = 0;
  std::string network;
  std::string sourceIP;
  std::string sourcePort;
  std::string destinationIP;
  std::string destinationPort;
  std::string host;
  std::optional<DnsMode> dnsMode;  // an unknown name fails the reading
  std::string process;
  std::string processPath;
  std::string remoteDestination;
  std::vector<std::string> sourceGeoIP;
  std::vector<std::string> destinationGeoIP;
  std::string destinationIPASN;
  std::string sourceIPASN;
  std::string specialRules;
  std::string specialProxy;

  TW_RECORD_SPECIAL_MEMBERS(Metadata);
  static constexpr std::string_view recordName = "Metadata";
  template <class Self = Metadata>
  static const auto& fields() {
    using M = Self;
    static const auto table = std::make_tuple(
        field("uid", &M::uid), field("network", &M::network), field("sourceIP", &M::sourceIP),
        field("sourcePort", &M::sourcePort), field("destinationIP", &M::destinationIP),
        field("destinationPort", &M::destinationPort), field("host", &M::host),
        field("dnsMode", &M::dnsMode), field("process", &M::process),
        field("processPath", &M::processPath), field("remoteDestination", &M::remoteDestination),
        field("sourceGeoIP", &M::sourceGeoIP), field("destinationGeoIP", &M::destinationGeoIP),
        field("destinationIPASN", &M::destinationIPASN), field("sourceIPASN", &M::sourceIPASN),
        field("specialRules", &M::specialRules), field("specialProxy", &M::specialProxy));
    return table;
  }
};
TW_EXTERN_RECORD_CODEC(Metadata);

struct TrackerInfo {
  std::string id;
  int64_t upload = 0;
  int64_t download = 0;
  Timestamp start;
  Metadata metadata;
  std::vector<std::string> chains;
  std::string rule;
  std::string rulePayload;
  std::optional<int64_t> downloadSpeed;  // bytes per second
  std::optional<int64_t> uploadSpeed;

  TW_RECORD_SPECIAL_MEMBERS(TrackerInfo);
  static constexpr std::string_view recordName = "TrackerInfo";
  template <class Self = TrackerInfo>
  static const auto& fields() {
    using T = Self;
    static const auto table = std::make_tuple(
        field("id", &T::id).required(), field("upload", &T::upload),
        field("download", &T::download), field("start", &T::start).required().writeWith(writeUtc),
        field("metadata", &T::metadata).required(), field("chains", &T::chains).required(),
        field("rule", &T::rule).required(), field("rulePayload", &T::rulePayload).required(),
        field("downloadSpeed", &T::downloadSpeed), field("uploadSpeed", &T::uploadSpeed));
    return table;
  }

  SearchFields searchFields() const;
  // The host, else the destination address.
  std::string title() const {
    return metadata.host.empty() ? metadata.destinationIP : metadata.host;
  }
  // "curl(501)"; the uid only when not 0.
  std::string progressText() const;
};
TW_EXTERN_RECORD_CODEC(TrackerInfo);

// A connections snapshot of the core: {"connections": [...]}; other shapes give nothing, and a
// map element that is no TrackerInfo fails the whole call.
std::vector<TrackerInfo> trackerInfosOf(const Json& value);

}  // namespace tw
