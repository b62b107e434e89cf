// Baseline: the cost of the benchmark loop itself, for reading the other figures against.
#include <benchmark/benchmark.h>

#include <string>

static void BM_StringCopy(benchmark::State& state) {
  const std::string text(64, 'x');
  for (auto _ : state) {
    std::string copy = text;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_StringCopy);

BENCHMARK_MAIN();
