/*
 * Invents connections and log lines from counters and elapsed time. A connection is just an index
 * below connections_: its fields are worked out afresh for each answer, and the only thing
 * remembered is which indexes were closed. Log lines come from a separate thread that pushes
 * batches through state_. mutex_ guards the closed set and the stop flag.
 */
#include "synthetic_load.h"

#include "traffic_counters.h"

namespace standin {

namespace {
constexpr const char* kPrefix = "synthetic-";
}

SyntheticLoad::SyntheticLoad(CoreState& state, int connections, int logsPerSecond)
    : state_(state), connections_(connections), logsPerSecond_(logsPerSecond) {
  // Without a positive rate no thread exists, hence the joinable check in the destructor. The
  // thread uses state_ by reference, so that object must outlive this one.
  if (logsPerSecond_ > 0) thread_ = std::thread([this] { logLoop(); });
}

SyntheticLoad::~SyntheticLoad() {
  {
    // Setting the flag under the lock keeps the log thread from missing the wake-up between
    // testing the flag and going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SyntheticLoad::addConnections(Json& answer) const {
  if (connections_ <= 0) return;
  const auto now = std::chrono::system_clock::now();
  // The count is in milliseconds, which is why the total below is divided by 1000.
  const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(now - start_).count();
  std::set<int> closed;
  {
    std::lock_guard lock(mutex_);
    // Working on a copy keeps the lock short while a long list is built.
    closed = closed_;
  }
  Json& list = answer["connections"];
  for (int i = 0; i < connections_; ++i) {
    if (closed.count(i)) continue;
    // Rates spread over many powers of two, a tenth of them idle, so the ranking has work.
    const std::int64_t rate = i % 10 == 0 ? 0 : (std::int64_t{1} << (i % 24));
    // Index 13 has a rate of 8192, so after 5000 ms it shows 40960 down and 5120 up.
    const std::int64_t down = rate * seconds / 1000;
    list.push_back(Json{
        {"id", kPrefix + std::to_string(i)},
        {"metadata",
         {{"network", i % 3 == 0 ? "udp" : "tcp"},
          {"type", "HTTP"},
          {"sourceIP", "127.0.0.1"},
          {"sourcePort", std::to_string(40000 + i % 20000)},
          {"destinationIP",
           "10.0." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256)},
          {"destinationPort", "443"},
          {"host", "host" + std::to_string(i) + ".synthetic.test"},
          {"uid", 0},
          {"process", "load" + std::to_string(i % 7)},
          {"processPath", ""},
          {"remoteDestination", ""},
          {"specialProxy", ""},
          {"specialRules", ""}}},
        {"upload", down / 8},
        {"download", down},
        {"start", isoUtc(start_ - std::chrono::seconds(i % 3600))},
        {"chains", Json::array({"DIRECT"})},
        {"rule", "Match"},
        {"rulePayload", ""},
    });
  }
}

bool SyntheticLoad::close(const std::string& id) {
  if (id.rfind(kPrefix, 0) != 0) return false;
  try {
    const int i = std::stoi(id.substr(std::string(kPrefix).size()));
    if (i < 0 || i >= connections_) return false;
    std::lock_guard lock(mutex_);
    // insert reports whether the index was new, so closing the same id twice returns false the
    // second time.
    return closed_.insert(i).second;
  } catch (const std::exception&) {
    return false;
  }
}

void SyntheticLoad::closeAll() {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < connections_; ++i) closed_.insert(i);
}

void SyntheticLoad::logLoop() {
  // Lines go out in batches of 10 ms, one event frame each, so a high rate stays a few frames.
  using namespace std::chrono;
  const auto tick = milliseconds(10);
  std::int64_t sent = 0;
  const auto begin = steady_clock::now();
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, tick, [this] { return stopping_; })) {
    // Released before state_.mutex is taken and kept free during the push, so this thread never
    // holds both locks and closing is not held up.
    lock.unlock();
    bool logging;
    {
      std::lock_guard stateLock(state_.mutex);
      logging = state_.logging;
    }
    // Counted from the start, not per tick, so late wake-ups are made up and rounding does not add
    // up: at 250 a second, 2 are due after 10 ms and 5 after 20 ms.
    const auto due =
        duration_cast<milliseconds>(steady_clock::now() - begin).count() * logsPerSecond_ / 1000;
    if (!logging) {
      // Skips what fell due while logging was off; otherwise switching it on would release the
      // whole backlog at once.
      sent = due;
    } else if (due > sent) {
      Json batch = Json::array();
      for (; sent < due; ++sent)
        batch.push_back(
            Json{{"type", "log"},
                 {"data",
                  {{"LogLevel", sent % 50 == 0 ? "warning" : "info"},
                   {"Payload", "[TCP] 127.0.0.1:" + std::to_string(40000 + sent % 20000) +
                                   " --> load" + std::to_string(sent) +
                                   ".synthetic.test:443 match Match using DIRECT"}}}});
      if (state_.pushEvent) state_.pushEvent(batch);
    }
    lock.lock();
  }
}

}  // namespace standin
