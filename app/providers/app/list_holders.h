// The bounded list holders: logs (5000), requests (2000), DNS queries (3000), traffic samples (30).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/fixed_list.h"
#include "base/log_redaction.h"
#include "models/app/app_state.h"
#include "models/app/dns_query.h"
#include "models/app/log_entry.h"
#include "models/app/tracker_info.h"
#include "models/app/traffic.h"
#include "platform/async/future.h"
#include "platform/state/notifier.h"

namespace tw {

// Logs 5000, requests 2000 and traffic samples 30 come with the start-up record.
inline constexpr size_t kDnsQueriesCapacity = 3000;

// Appends publish a new value over the same backing list; a disposed holder ignores them.
template <class T, size_t Capacity>
class BoundedListHolder : public state::Notifier<FixedList<T>> {
 public:
  FixedList<T> build(state::Ref&) override { return FixedList<T>(Capacity); }
  void append(T item) {
    if (!this->mounted()) return;
    auto current = this->value();
    this->setValue(current.append(std::move(item)));
  }
  // One published value for the whole batch; an empty batch publishes nothing.
  void appendAll(std::vector<T> items) {
    if (!this->mounted() || items.empty()) return;
    auto current = this->value();
    this->setValue(current.appendAll(std::move(items)));
  }
};

class SaveFilePicker;

class Logs : public BoundedListHolder<Log, kLogsCapacity> {
 public:
  // The core's lines name provider URLs as the profile spells them: credentials are masked.
  void add(Log log) {
    log.payload = redactLogText(log.payload);
    append(std::move(log));
  }
  void addAll(std::vector<Log> logs) {
    for (Log& log : logs) log.payload = redactLogText(log.payload);
    appendAll(std::move(logs));
  }
  // Offers the current log as a file to save (see log_export.h); true when a place was chosen.
  async::Future<bool> exportLogs(SaveFilePicker& picker);
};

class Requests : public BoundedListHolder<TrackerInfo, kRequestsCapacity> {
 public:
  void addRequest(TrackerInfo info) { append(std::move(info)); }
  // id -> (download, upload) byte totals; only the newest entry of an id is updated.
  void updateTraffic(const std::map<std::string, std::pair<int64_t, int64_t>>& totals);
};

class DnsQueries : public BoundedListHolder<DnsQuery, kDnsQueriesCapacity> {
 public:
  void addDnsQuery(DnsQuery query) { append(std::move(query)); }
};

class Traffics : public BoundedListHolder<Traffic, kTrafficsCapacity> {
 public:
  void addTraffic(Traffic traffic) { append(traffic); }
  // A new empty list; earlier values keep their samples.
  void clear();
};

extern const state::NotifierProvider<Logs> logsProvider;
extern const state::NotifierProvider<Requests> requestsProvider;
extern const state::NotifierProvider<DnsQueries> dnsQueriesProvider;
extern const state::NotifierProvider<Traffics> trafficsProvider;

}  // namespace tw
