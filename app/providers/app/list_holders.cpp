/*
 * Defines the kept-alive holders for logs, requests, DNS queries and traffic, along with the
 * updates that rewrite a held list. Those updates skip an unmounted holder, work on a copy and
 * publish it with a single setValue.
 */
#include "providers/app/list_holders.h"

namespace tw {

const state::NotifierProvider<Logs> logsProvider("logsProvider", state::Lifetime::keepAlive);
const state::NotifierProvider<Requests> requestsProvider("requestsProvider",
                                                         state::Lifetime::keepAlive);
const state::NotifierProvider<DnsQueries> dnsQueriesProvider("dnsQueriesProvider",
                                                             state::Lifetime::keepAlive);
const state::NotifierProvider<Traffics> trafficsProvider("trafficsProvider",
                                                         state::Lifetime::keepAlive);

void Requests::updateTraffic(const std::map<std::string, std::pair<int64_t, int64_t>>& totals) {
  if (!mounted()) return;
  // Found ids are erased from this copy, so it runs empty once all are matched; an id with no
  // entry makes the walk go on to the oldest one.
  auto pending = totals;
  std::map<size_t, TrackerInfo> updates;
  // The index is tested before it is decremented: three entries are visited as 2, 1, 0, and an
  // empty list is not entered.
  auto current = value();
  // Newest first: recent connections are found quickly, and the walk stops once all are found.
  for (size_t i = current.size(); i-- > 0 && !pending.empty();) {
    auto it = pending.find(current[i].id);
    if (it == pending.end()) continue;
    TrackerInfo changed = current[i];
    // The pair holds download first: totals of {300, 20} set download to 300 and upload to 20.
    changed.download = it->second.first;
    changed.upload = it->second.second;
    updates.emplace(i, std::move(changed));
    pending.erase(it);
  }
  // With no match nothing is set, so the held list stays as it is.
  if (!updates.empty()) setValue(current.replace(updates));
}

void Traffics::clear() {
  if (!mounted()) return;
  auto fresh = value().copyWith();
  fresh.clear();
  setValue(std::move(fresh));
}

}  // namespace tw
