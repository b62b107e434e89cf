// Cost of future continuations, coroutine awaits and worker round trips.
#include <benchmark/benchmark.h>

#include "platform/async/async.h"

using namespace tw::async;

namespace {

// Times three ways of getting a value through a future: a chain of continuations, a coroutine
// awaiting one promise after another, and a job sent to a worker pool. Each benchmark sets up its
// VirtualScheduler first and reads a future only after runUntilIdle has returned, so draining the
// scheduler is part of the figure.
void BM_ThenChain(benchmark::State& state) {
  VirtualScheduler sched;
  for (auto _ : state) {
    Promise<int> p;
    auto f = p.future();
    // f ends as the future of the last link, so the value read below is 100: zero plus one per
    // continuation.
    for (int i = 0; i < 100; ++i) f = f.then([](int v) { return v + 1; });
    p.setValue(0);
    sched.runUntilIdle();
    benchmark::DoNotOptimize(f.value());
  }
  state.counters["continuations/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 100, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThenChain)->Unit(benchmark::kMicrosecond);

Future<int> awaitMany(std::vector<Promise<int>>& gates) {
  int sum = 0;
  for (auto& g : gates) sum += co_await g.future();
  co_return sum;
}

void BM_CoroutineAwaits(benchmark::State& state) {
  VirtualScheduler sched;
  for (auto _ : state) {
    std::vector<Promise<int>> gates(100);
    // The coroutine holds gates by reference across its suspensions, so the vector must outlive
    // it; the loop below resolves every gate first.
    auto f = awaitMany(gates);
    for (auto& g : gates) {
      g.setValue(1);
      sched.runUntilIdle();
    }
    benchmark::DoNotOptimize(f.value());
  }
  state.counters["awaits/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CoroutineAwaits)->Unit(benchmark::kMicrosecond);

void BM_WorkerRoundTrip(benchmark::State& state) {
  VirtualScheduler sched;
  WorkerPool pool(2);
  for (auto _ : state) {
    auto f = pool.run([](int x) { return x * 2; }, 21);
    sched.runUntilIdle();
    benchmark::DoNotOptimize(f.value());
  }
}
BENCHMARK(BM_WorkerRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
