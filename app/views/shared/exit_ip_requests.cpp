/*
 * Keeps the attached sheet hosts in order of arrival and signals the last one still alive.
 */
#include "views/shared/exit_ip_requests.h"

#include <algorithm>

namespace tw::views {

bool ExitIpRequests::open(const std::string& probeKey) {
  // Destroyed hosts leave null pointers behind; with A and a destroyed B attached, pruning makes
  // back() A.
  std::erase_if(hosts_, [](const QPointer<ExitIpSheetOpener>& h) { return h.isNull(); });
  if (hosts_.empty()) return false;
  emit hosts_.back()->openRequested(QString::fromStdString(probeKey));
  return true;
}

const state::Provider<std::shared_ptr<ExitIpRequests>> exitIpRequestsProvider(
    "exitIpRequestsProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return std::make_shared<ExitIpRequests>(); });

}  // namespace tw::views

#include "moc_exit_ip_requests.cpp"
