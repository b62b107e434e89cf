/*
 * Keeps live connections in a table under one mutex and their byte counts in atomics, so counting
 * takes no lock. open() enters a connection and hands back a shared record; counting raises that
 * record and the running totals, and finish() drops it from the table while the totals keep its
 * bytes. Each total has a pending twin that traffic() drains to work out a rate, under a second
 * mutex. Closers are taken out of the table under the lock and run after it is released.
 */
#include "traffic_counters.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

namespace standin {

namespace {

// An empty chain list gives false, so a connection without chains counts in the overall figures
// only.
bool isProxied(const std::vector<std::string>& chains) {
  return !chains.empty() && chains.front() != "DIRECT" && chains.front() != "REJECT";
}

// Clamps before the cast: a count past INT64_MAX shows as INT64_MAX instead of turning negative.
std::int64_t asInt(std::uint64_t value) {
  return static_cast<std::int64_t>(std::min<std::uint64_t>(value, INT64_MAX));
}

}  // namespace

ConnectionRecord::ConnectionRecord(std::string id, ConnectionMeta meta,
                                   std::chrono::system_clock::time_point start, bool proxied)
    : id_(std::move(id)), meta_(std::move(meta)), start_(start), proxied_(proxied) {}

// Calling an empty std::function throws, so a missing clock is replaced by steady_clock. lastRead_
// can call clock_ here because the class declares clock_ first, and members are initialised in
// that order.
TrafficCounters::TrafficCounters(Clock clock)
    : clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })),
      lastRead_(clock_()) {}

ConnectionHandle TrafficCounters::open(ConnectionMeta meta, Closer closer) {
  // Must be read before meta is moved into the record on the next statement.
  const bool proxied = isProxied(meta.chains);
  auto record = std::make_shared<ConnectionRecord>(randomUuid(), std::move(meta),
                                                   std::chrono::system_clock::now(), proxied);
  // live_ and order_ change together under this lock, so both hold the same ids; the live_.at()
  // calls elsewhere depend on that.
  std::lock_guard lock(mutex_);
  live_.emplace(record->id(), Entry{record, std::move(closer)});
  order_.push_back(record->id());
  return record;
}

// The caller's handle keeps the record alive, so bytes that arrive after finish() are still
// counted. Relaxed order is enough because the counters are plain sums that publish no other data.
void TrafficCounters::add(const ConnectionHandle& connection, std::uint64_t bytes, bool upload) {
  (upload ? connection->upload_ : connection->download_)
      .fetch_add(bytes, std::memory_order_relaxed);
  // 100 bytes on a direct connection raise all_ alone; on a proxied one they raise both sets.
  for (Totals* totals : {&all_, connection->proxied() ? &proxied_ : nullptr}) {
    if (totals == nullptr) continue;
    (upload ? totals->up : totals->down).fetch_add(bytes, std::memory_order_relaxed);
    (upload ? totals->pendingUp : totals->pendingDown).fetch_add(bytes, std::memory_order_relaxed);
  }
}

void TrafficCounters::finish(const ConnectionHandle& connection) {
  {
    std::lock_guard lock(mutex_);
    // A second finish() for the same connection erases nothing and skips the next step, where
    // std::find would return end(), which must not be erased.
    if (live_.erase(connection->id()) > 0)
      order_.erase(std::find(order_.begin(), order_.end(), connection->id()));
  }
  finished_.notify_all();
}

// Needs no lock: the metadata is const and the counts are atomic. While a relay is counting, the
// two counts may stem from slightly different moments.
TrafficCounters::Json TrafficCounters::recordJson(const ConnectionRecord& record) {
  const ConnectionMeta& m = record.meta();
  Json metadata = {
      {"network", m.network},
      {"type", m.type},
      {"sourceIP", m.sourceIP},
      {"destinationIP", m.destinationIP},
      {"sourcePort", m.sourcePort},
      {"destinationPort", m.destinationPort},
      {"host", m.host},
      {"uid", m.uid},
      {"process", m.process},
      {"processPath", m.processPath},
      {"remoteDestination", m.destinationIP},
      {"specialProxy", ""},
      {"specialRules", ""},
  };
  return Json{
      {"id", record.id()},
      {"metadata", std::move(metadata)},
      {"upload", asInt(record.upload())},
      {"download", asInt(record.download())},
      {"start", isoUtc(record.start())},
      {"chains", m.chains},
      {"rule", m.rule},
      {"rulePayload", m.rulePayload},
  };
}

TrafficCounters::Json TrafficCounters::connectionsJson() const {
  Json list = Json::array();
  {
    std::lock_guard lock(mutex_);
    // live_ is sorted by its random ids, so order_ is walked to list connections in opening order.
    for (const auto& id : order_) list.push_back(recordJson(*live_.at(id).record));
  }
  // Read after the lock is gone, so the totals may already hold bytes that the records above did
  // not show.
  return Json{{"downloadTotal", asInt(all_.down.load())},
              {"uploadTotal", asInt(all_.up.load())},
              {"connections", std::move(list)}};
}

// exchange(0) reads and clears in one step, so bytes added meanwhile fall into the next call.
// rateMutex_ keeps the interval and the bytes drained for it together when two threads ask.
TrafficCounters::Json TrafficCounters::traffic(bool onlyProxied) {
  std::lock_guard lock(rateMutex_);
  const auto now = clock_();
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(now - lastRead_).count();
  lastRead_ = now;
  // Both sets are taken, so "since the previous call" holds whichever flag the caller passes.
  const std::uint64_t allUp = all_.pendingUp.exchange(0), allDown = all_.pendingDown.exchange(0);
  const std::uint64_t proxiedUp = proxied_.pendingUp.exchange(0),
                      proxiedDown = proxied_.pendingDown.exchange(0);
  const std::uint64_t up = onlyProxied ? proxiedUp : allUp;
  const std::uint64_t down = onlyProxied ? proxiedDown : allDown;
  // Polled about once a second; a longer gap is averaged, a shorter one not inflated.
  const auto perSecond = [&](std::uint64_t bytes) {
    // 3000 bytes after 1500 ms give 3000 * 1000 / 1500 = 2000; after 500 ms they stay 3000. The
    // test also keeps an elapsed time of zero out of the division.
    return elapsed > 1000 ? asInt(bytes * 1000 / static_cast<std::uint64_t>(elapsed))
                          : asInt(bytes);
  };
  return Json{{"up", perSecond(up)}, {"down", perSecond(down)}};
}

TrafficCounters::Json TrafficCounters::totalTraffic(bool onlyProxied) const {
  const Totals& totals = onlyProxied ? proxied_ : all_;
  return Json{{"up", asInt(totals.up.load())}, {"down", asInt(totals.down.load())}};
}

// Live records keep their own counts, so a connection may afterwards show more bytes than the
// totals.
void TrafficCounters::resetTraffic() {
  std::lock_guard lock(rateMutex_);
  for (Totals* totals : {&all_, &proxied_}) {
    totals->up = 0;
    totals->down = 0;
    totals->pendingUp = 0;
    totals->pendingDown = 0;
  }
  // Without this the next rate would be averaged over time from before the reset.
  lastRead_ = clock_();
}

TrafficCounters::Json TrafficCounters::trafficChanges() {
  Json out = Json::array();
  std::lock_guard lock(mutex_);
  for (const auto& id : order_) {
    Entry& entry = live_.at(id);
    const std::uint64_t up = entry.record->upload(), down = entry.record->download();
    // The values sent are the connection's running counts, not differences: 100 bytes, then 50
    // more, are reported as 100 and then 150. A connection without bytes is not reported.
    if (up == entry.reportedUp && down == entry.reportedDown) continue;
    entry.reportedUp = up;
    entry.reportedDown = down;
    out.push_back(Json{{"id", id}, {"upload", asInt(up)}, {"download", asInt(down)}});
  }
  return out;
}

bool TrafficCounters::closeConnection(const std::string& id) {
  Closer closer;
  {
    std::lock_guard lock(mutex_);
    const auto it = live_.find(id);
    if (it == live_.end()) return false;
    // The exchange under the lock lets just one caller get the closer, here or in closeAll(). The
    // entry itself stays until finish().
    closer = std::exchange(it->second.closer, nullptr);
  }
  // Outside the lock: the relay's finish() takes it.
  if (closer) closer();
  return true;
}

std::size_t TrafficCounters::closeAll() {
  std::vector<Closer> closers;
  {
    std::lock_guard lock(mutex_);
    for (auto& [id, entry] : live_)
      if (entry.closer) closers.push_back(std::exchange(entry.closer, nullptr));
  }
  // Runs unlocked for the same reason as in closeConnection(). Entries whose closer was already
  // taken are not in the count.
  for (auto& closer : closers) closer();
  return closers.size();
}

std::size_t TrafficCounters::activeCount() const {
  std::lock_guard lock(mutex_);
  return live_.size();
}

bool TrafficCounters::waitForActiveAtMost(std::size_t count, std::chrono::milliseconds cap) const {
  std::unique_lock lock(mutex_);
  // The condition is tested before sleeping and once more at the timeout, so a connection that
  // ends right at the cap still gives true.
  return finished_.wait_for(lock, cap, [&] { return live_.size() <= count; });
}

ConnectionHandle TrafficCounters::find(const std::string& id) const {
  std::lock_guard lock(mutex_);
  const auto it = live_.find(id);
  return it == live_.end() ? nullptr : it->second.record;
}

// 1500000 microseconds split into 1 second and a rest of 500000, which prints as
// "1970-01-01T00:00:01.500000Z".
std::string isoUtc(std::chrono::system_clock::time_point time) {
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
  std::tm fields{};
  ::gmtime_r(&seconds, &fields);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", fields.tm_year + 1900,
                fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec,
                static_cast<int>(micros % 1000000));
  return text;
}

std::string randomUuid() {
  // One generator per thread, so drawing numbers needs no lock.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  const std::uint64_t high = generator(), low = generator();
  char text[37];
  // The literal 4 is the version digit. Masking with 0x3fff and setting 0x8000 fixes the variant
  // bits, so the fourth group starts with 8, 9, a or b. The 36 characters and the terminator fill
  // the buffer exactly.
  std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx",
                static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xffff),
                static_cast<unsigned>(high & 0x0fff),
                static_cast<unsigned>(((low >> 48) & 0x3fff) | 0x8000),
                static_cast<unsigned long long>(low & 0xffffffffffffULL));
  return text;
}

}  // namespace standin
