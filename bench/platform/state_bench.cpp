// Cost of publishing to holders and of recomputing chains of derived holders.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/async/virtual_scheduler.h"
#include "platform/state/state.h"

using namespace tw::state;

namespace {

// Measures what it costs to publish a value through a notifier and bring the providers and
// listeners that depend on it up to date. Each benchmark creates a scheduler, then a container,
// and subscribes before the timed loop starts. An iteration publishes with setValue and then
// drains the scheduler, so both the publish and the work it queued are timed.
class Source : public Notifier<long> {
 public:
  long build(Ref&) override { return 0; }
};
const NotifierProvider<Source> sourceProvider("sourceProvider", Lifetime::keepAlive);

// A chain of n derived holders, each adding one to the previous.
std::vector<std::unique_ptr<Provider<long>>> makeChain(int n) {
  std::vector<std::unique_ptr<Provider<long>>> chain;
  chain.reserve(n);
  for (int i = 0; i < n; ++i) {
    // A raw pointer is enough for the lambda to keep: the providers live on the heap, so their
    // addresses stay the same when the vector is returned. The caller must keep the whole vector
    // alive, because every link reads the one before it.
    const Provider<long>* prev = i == 0 ? nullptr : chain.back().get();
    chain.push_back(std::make_unique<Provider<long>>(
        "link" + std::to_string(i), Lifetime::keepAlive,
        [prev](Ref& ref) { return (prev ? ref.watch(*prev) : ref.watch(sourceProvider)) + 1; }));
  }
  return chain;
}

void BM_ChainOf1000Derived(benchmark::State& state) {
  tw::async::VirtualScheduler sched;
  // Declared before the container, so on exit the subscription goes first, then the container, and
  // the providers they refer to last.
  auto chain = makeChain(1000);
  Container c;
  long last = 0;
  auto sub = c.listen(*chain.back(), [&](const long*, const long& v) { last = v; });
  long i = 0;
  for (auto _ : state) {
    // Each iteration publishes a number not used before. Publishing 1 makes the first link 2 and
    // the last one 1001.
    c.notifier(sourceProvider).setValue(++i);
    sched.runUntilIdle();
  }
  benchmark::DoNotOptimize(last);
  state.counters["recomputes/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChainOf1000Derived)->Unit(benchmark::kMicrosecond);

void BM_100kPublishesWithListener(benchmark::State& state) {
  tw::async::VirtualScheduler sched;
  Container c;
  long seen = 0;
  auto sub = c.listen(sourceProvider, [&](const long*, const long& v) { seen += v; });
  auto& n = c.notifier(sourceProvider);
  long i = 0;
  for (auto _ : state) {
    // The scheduler is not drained between these publishes, only once after all 100,000. i runs on
    // across iterations, so no value repeats.
    for (int k = 0; k < 100000; ++k) n.setValue(++i);
    sched.runUntilIdle();
  }
  benchmark::DoNotOptimize(seen);
  state.counters["publishes/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 100000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_100kPublishesWithListener)->Unit(benchmark::kMillisecond);

// The 1 s tick: a list of 10,000 connections replaced, three derived views over it.
struct Conn {
  long id;
  long up;
  long down;
  bool operator==(const Conn&) const = default;
};
// A shared_ptr compares by address, so two lists with equal rows are still different values.
class Conns : public Notifier<std::shared_ptr<const std::vector<Conn>>> {
 public:
  std::shared_ptr<const std::vector<Conn>> build(Ref&) override {
    return std::make_shared<std::vector<Conn>>();
  }
};
const NotifierProvider<Conns> connsProvider("connsProvider", Lifetime::keepAlive);
const Provider<long> totalUpProvider("totalUpProvider", Lifetime::keepAlive, [](Ref& ref) {
  const auto& list = *ref.watch(connsProvider);
  // The 0L makes the running total a long; with a plain 0 it would be an int, and each sum would
  // be narrowed.
  return std::accumulate(list.begin(), list.end(), 0L,
                         [](long a, const Conn& c) { return a + c.up; });
});
const Provider<std::size_t> countProvider("countProvider", Lifetime::keepAlive, [](Ref& ref) {
  return ref.watch(connsProvider, [](const auto& l) { return l->size(); });
});

void BM_TickOver10kConnections(benchmark::State& state) {
  tw::async::VirtualScheduler sched;
  Container c;
  long up = 0;
  auto s1 = c.listen(totalUpProvider, [&](const long*, const long& v) { up = v; });
  auto s2 = c.listen(countProvider, [](const std::size_t*, const std::size_t&) {});
  std::vector<Conn> base(10000);
  for (long i = 0; i < 10000; ++i) base[i] = {i, i, i};
  long tick = 0;
  for (auto _ : state) {
    ++tick;
    // A fresh copy per tick, because the list handed over before it is shared as const. Copying
    // the 10,000 rows is part of the measured time.
    auto next = std::make_shared<std::vector<Conn>>(base);
    // The offset is added to base, not to the previous list, so the total grows by 10,000 a tick:
    // 49,995,000 at rest, 50,005,000 after the first.
    for (auto& conn : *next) conn.up += tick;
    c.notifier(connsProvider).setValue(std::move(next));
    sched.runUntilIdle();
  }
  benchmark::DoNotOptimize(up);
}
BENCHMARK(BM_TickOver10kConnections)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
