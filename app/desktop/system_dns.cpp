/*
 * Adds the resolver to the default network service's DNS servers and later restores the earlier
 * list. Requests only set the wanted state and queue a `converge` step on `tail_`, so steps run
 * one after another and don't interleave at their awaits. The record of the earlier servers is
 * held in memory and in the store, which lets a later run undo a change left by a previous one. A
 * record means there is something to restore.
 */
#include "desktop/system_dns.h"

#include <algorithm>
#include <exception>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "platform/prefs/preferences.h"

namespace tw::desktop {

nlohmann::ordered_json SystemDnsRecord::toJson() const {
  nlohmann::ordered_json j;
  j["service"] = service;
  j["servers"] = servers;
  return j;
}

// A malformed saved record reads as none, so `release` then has nothing to restore.
std::optional<SystemDnsRecord> SystemDnsRecord::fromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) return std::nullopt;
  auto s = json.find("service");
  auto l = json.find("servers");
  if (s == json.end() || !s->is_string() || s->get<std::string>().empty()) return std::nullopt;
  if (l == json.end() || !l->is_array()) return std::nullopt;
  SystemDnsRecord r{s->get<std::string>(), {}};
  for (const auto& e : *l)
    if (e.is_string()) r.servers.push_back(e.get<std::string>());
  return r;
}

std::optional<SystemDnsRecord> PreferencesSystemDnsStore::read() {
  auto map = prefs_->getSystemDnsRecordMap();
  if (!map) return std::nullopt;
  return SystemDnsRecord::fromJson(*map);
}

void PreferencesSystemDnsStore::write(const SystemDnsRecord& record) {
  prefs_->saveSystemDnsRecordMap(record.toJson());
}

void PreferencesSystemDnsStore::clear() { prefs_->clearSystemDnsRecord(); }

SystemDnsCoordinator::SystemDnsCoordinator(std::shared_ptr<DnsTools> tools,
                                           std::shared_ptr<SystemDnsStore> store,
                                           std::string resolver)
    : tools_(std::move(tools)),
      store_(std::move(store)),
      resolver_(std::move(resolver)),
      tail_(async::makeReadyFuture()) {}

// The error handler sits inside the chain, so a step that throws is logged and the next one still
// runs. Steps capture `this`, so the coordinator must outlive the queue.
async::Future<void> SystemDnsCoordinator::enqueue() {
  tail_ = tail_.then([this]() { return converge(); }).catchError([](std::exception_ptr e) {
    commonPrint().log("System DNS update failed: " + compactError(e), LogLevel::error);
  });
  return tail_;
}

async::Future<void> SystemDnsCoordinator::sync(bool wanted) {
  if (closed_) return tail_;
  // Read when a step runs, not when it is queued: after a quick `sync(true)` and `sync(false)`, a
  // step that has not started yet already sees false.
  desired_ = wanted;
  return enqueue();
}

async::Future<void> SystemDnsCoordinator::resync() {
  if (closed_) return tail_;
  return enqueue();
}

async::Future<void> SystemDnsCoordinator::shutdown() {
  // Both flags change before queueing, so waiting steps release too, and the returned future
  // completes after the final attempt to restore.
  closed_ = true;
  desired_ = false;
  return enqueue();
}

bool SystemDnsCoordinator::contains(const std::vector<std::string>& servers) const {
  return std::find(servers.begin(), servers.end(), resolver_) != servers.end();
}

async::Future<void> SystemDnsCoordinator::converge() {
  // Loaded once, on the first step. If the read throws, `loaded_` stays false and the next step
  // tries again.
  if (!loaded_) {
    record_ = store_->read();
    loaded_ = true;
  }
  if (desired_)
    co_await applyStep();
  else
    co_await release();
}

async::Future<void> SystemDnsCoordinator::release() {
  if (!record_) co_return;
  SystemDnsRecord held = *record_;
  auto answered = tools_->writeDnsServers(held.service, held.servers);
  // The record is dropped only after a successful write; on failure it stays, and a later step can
  // retry.
  if (co_await answered) {
    record_.reset();
    store_->clear();
  } else {
    commonPrint().log("Failed to restore the system DNS of " + held.service, LogLevel::warning);
  }
}

async::Future<void> SystemDnsCoordinator::applyStep() {
  auto service = co_await tools_->resolveDefaultService();
  if (!service) {
    commonPrint().log("Skipped the system DNS update, no default network service",
                      LogLevel::warning);
    co_return;
  }
  // Already recorded for this service: go through `reapply`, which checks whether the resolver is
  // still in the list.
  if (record_ && record_->service == *service) {
    co_await reapply(*service);
    co_return;
  }
  // The default service has changed. There is room for one record only, so the old service must be
  // restored first; going on after a failed release would overwrite the servers it still needs.
  if (record_) {
    std::string old = record_->service;
    co_await release();
    if (record_) {
      commonPrint().log("Skipped the system DNS update, " + old + " still holds it",
                        LogLevel::warning);
      co_return;
    }
  }
  auto current = co_await tools_->readDnsServers(*service);
  if (!current) {
    commonPrint().log("Skipped the system DNS update, unable to read " + *service,
                      LogLevel::warning);
    co_return;
  }
  SystemDnsRecord fresh{*service, *current};
  // Stored before the system is touched, so a crash leaves what to put back.
  store_->write(fresh);
  // The resolver was already there, so nothing is written. The record includes it, and a later
  // release keeps it in the list.
  if (contains(*current)) {
    record_ = fresh;
    co_return;
  }
  auto patched = *current;
  // Appended last, so the existing servers keep their order: A, B becomes A, B, resolver, while
  // the record holds A, B.
  patched.push_back(resolver_);
  auto answered = tools_->writeDnsServers(*service, patched);
  if (co_await answered)
    record_ = fresh;
  else
    store_->clear();
}

// `service` is taken by value so that it survives the awaits.
async::Future<void> SystemDnsCoordinator::reapply(std::string service) {
  auto current = co_await tools_->readDnsServers(service);
  if (!current) {
    commonPrint().log("Skipped the system DNS resync, unable to read " + service,
                      LogLevel::warning);
    co_return;
  }
  if (contains(*current)) co_return;
  // The resolver is gone from the list, so the current servers replace the recorded ones and
  // become what a release restores.
  SystemDnsRecord fresh{service, *current};
  store_->write(fresh);
  auto patched = *current;
  patched.push_back(resolver_);
  auto answered = tools_->writeDnsServers(service, patched);
  if (co_await answered) {
    record_ = fresh;
  } else {
    record_.reset();
    store_->clear();
  }
}

}  // namespace tw::desktop
