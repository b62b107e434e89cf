// DnsQuery: one DNS query the core answered, with its tags, search fields and summary.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/search_query.h"
#include "enum/enum.h"
#include "models/app/json_readers.h"

namespace tw {

// The user-visible labels the tags use; English unless the catalog supplies its texts.
struct DnsQueryLabels {
  std::function<std::string(DnsQueryInitiator)>
      initiator;  // "App", "Rule", "Direct", "Proxies", "Other"
  std::string cache = "Cache";
  static const DnsQueryLabels& english();
};

struct DnsQuery {
  std::string domain;
  std::string type;
  std::optional<DnsQueryInitiator> initiator;  // an unknown name reads as none
  std::string upstream;
  bool cached = false;
  std::vector<std::string> answers;
  std::string rcode;  // "NOERROR" on success
  std::string error;
  int64_t delay = 0;  // milliseconds
  Timestamp time;

  bool operator==(const DnsQuery&) const = default;
  static constexpr std::string_view recordName = "DnsQuery";
  template <class Self = DnsQuery>
  static const auto& fields() {
    using D = Self;
    static const auto table = std::make_tuple(
        field("domain", &D::domain).required(), field("type", &D::type).required(),
        field("initiator", &D::initiator).lenient(), field("upstream", &D::upstream),
        field("cached", &D::cached), field("answers", &D::answers), field("rcode", &D::rcode),
        field("error", &D::error), field("delay", &D::delay),
        field("time", &D::time).required().writeWith(writeUtc));
    return table;
  }

  bool hasFailureRcode() const { return !rcode.empty() && rcode != "NOERROR"; }
  bool isFailed() const { return !error.empty() || hasFailureRcode(); }
  std::vector<std::string> resultTags(
      const DnsQueryLabels& labels = DnsQueryLabels::english()) const;
  // The query type, then the result tags.
  std::vector<std::string> tags(const DnsQueryLabels& labels = DnsQueryLabels::english()) const;
  SearchFields searchFields(const DnsQueryLabels& labels = DnsQueryLabels::english()) const;
  // The error, else the answers joined by ", ".
  std::string summary() const;
};

}  // namespace tw
