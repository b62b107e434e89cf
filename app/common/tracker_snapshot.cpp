#include "common/tracker_snapshot.h"

#include "platform/async/installed.h"
#include "platform/async/scheduler.h"
#include "platform/async/worker_pool.h"

namespace tw {

TrackerSnapshot shareRecords(std::vector<TrackerInfo> records) {
  auto* owned = new std::vector<TrackerInfo>(std::move(records));
  return TrackerSnapshot(owned, [](const std::vector<TrackerInfo>* done) {
    // Small lists, a thread without an event loop (a worker) and a run without workers (its
    // end) free on the spot.
    auto* pool = Installed<async::WorkerPool>::current();
    if (!pool || done->size() < 256 || async::Scheduler::current() == nullptr) {
      delete done;
      return;
    }
    pool->runInLane([done] { delete done; }).ignore();
  });
}

}  // namespace tw
