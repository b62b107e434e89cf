// The editor page opened on the 10 MB profile of 200,000 rules and closed again, ten times: the
// document read on the workers, its controller, the text area in a window painted at the top and
// at the end, then all of it gone. Prints resident memory (from /proc/self/smaps_rollup) after
// each close beside the level before the first open and their ratio, the same for the anonymous
// pages (what the process itself keeps, without the code and fonts the first open maps), and
// what each reopen after the first kept. Also what the allocator still counts as in use and the
// threads alive, so a kept megabyte is told apart as a leak, allocator pages or a thread's own.
// TW_BENCH_MAPS=1 lists the anonymous mappings and the heap that grew over the ten,
// TW_BENCH_MALLOC_INFO=1 prints the allocator's arenas at the end, TW_BENCH_TRIM=1 returns the
// allocator's free pages after each close and times it.

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <map>
#include <sstream>
#include <string>

#include "bench/support/editor_bench.h"

using namespace tw;
using bench::EditorInWindow;

namespace {

constexpr int kRules = 200'000, kOpens = 10;
const bench::EditorLook kLook;

struct Memory {
  long residentKb = 0;
  long anonymousKb = 0;
  long inUseKb = 0;
  int threads = 0;
};

long fieldKb(const std::string& line) { return std::stol(line.substr(line.find(':') + 1)); }

Memory measure() {
  Memory m;
  std::ifstream rollup("/proc/self/smaps_rollup");
  for (std::string line; std::getline(rollup, line);) {
    if (line.rfind("Rss:", 0) == 0) m.residentKb = fieldKb(line);
    if (line.rfind("Anonymous:", 0) == 0) m.anonymousKb = fieldKb(line);
  }
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) m.threads = std::stoi(line.substr(8));
  const struct mallinfo2 info = mallinfo2();
  m.inUseKb = static_cast<long>((info.uordblks + info.hblkhd) / 1024);
  return m;
}

// Resident kB of each anonymous mapping, by its address range, and of the main heap.
std::map<std::string, long> anonymousMappings() {
  std::map<std::string, long> out;
  std::ifstream maps("/proc/self/smaps");
  std::string current;
  for (std::string line; std::getline(maps, line);) {
    const auto dash = line.find('-');
    if (dash != std::string::npos && dash < 17 && line.find(' ') > dash) {
      std::istringstream fields(line);
      std::string range, perms, offset, dev, inode, name;
      fields >> range >> perms >> offset >> dev >> inode >> name;
      current = name.empty() ? range + " " + perms : name == "[heap]" ? name : std::string();
    } else if (!current.empty() && line.rfind("Rss:", 0) == 0) {
      out[current] += fieldKb(line);
    }
  }
  return out;
}

// One open of the editor page's text area on the profile, painted at the top and at the end,
// then its close.
void openAndClose(const QString& text) {
  EditorInWindow editor(text, kLook);
  editor.frame();
  editor.area().setContentY(editor.area().contentHeight() - kLook.height);
  editor.frame();
}

double mb(long kb) { return kb / 1024.0; }

}  // namespace

int main(int argc, char** argv) {
  bench::EditorBenchApp app(argc, argv);
  const QString text = bench::rulesProfile(kRules);
  bench::settle();

  const Memory before = measure();
  const auto mapsBefore = anonymousMappings();
  std::printf("%d opens and closes of the editor on a %.1f MB profile of %d rules, %dx%d px\n",
              kOpens, text.toUtf8().size() / 1e6, kRules, kLook.width, kLook.height);
  std::printf(
      "  before the first open: resident %.1f MB, anonymous %.1f MB, in use %.1f MB, %d "
      "threads\n",
      mb(before.residentKb), mb(before.anonymousKb), mb(before.inUseKb), before.threads);
  Memory after = before, firstClose = before;
  for (int i = 0; i < kOpens; ++i) {
    openAndClose(text);
    bench::settle();
    if (std::getenv("TW_BENCH_TRIM")) {
      QElapsedTimer t;
      t.start();
      malloc_trim(0);
      std::printf("  trim %.2f ms\n", t.nsecsElapsed() / 1e6);
    }
    after = measure();
    if (i == 0) firstClose = after;
    std::printf(
        "  after close %2d: resident %.1f MB (%+.1f), anonymous %.1f MB, in use %.1f MB, "
        "%d threads\n",
        i + 1, mb(after.residentKb), mb(after.residentKb - before.residentKb),
        mb(after.anonymousKb), mb(after.inUseKb), after.threads);
  }
  if (std::getenv("TW_BENCH_MAPS")) {
    const auto mapsAfter = anonymousMappings();
    for (const auto& [range, kb] : mapsAfter) {
      const auto was = mapsBefore.find(range);
      const long grew = kb - (was == mapsBefore.end() ? 0 : was->second);
      if (grew > 256) std::printf("  grew: %s %+ld kB (now %ld kB)\n", range.c_str(), grew, kb);
    }
  }
  if (std::getenv("TW_BENCH_MALLOC_INFO")) malloc_info(0, stdout);
  const auto ratio = [](long now, long was) { return static_cast<double>(now) / was; };
  std::printf(
      "resident after %d closes %.1f MB | floor (before the first open) %.1f MB | ratio "
      "%.2f\n",
      kOpens, mb(after.residentKb), mb(before.residentKb),
      ratio(after.residentKb, before.residentKb));
  // The first open also maps the page's code and fonts once; those pages are the files'.
  std::printf(
      "  anonymous (the process's own pages) %.1f MB | floor %.1f MB | ratio %.2f (target "
      "<= 1.10)\n",
      mb(after.anonymousKb), mb(before.anonymousKb), ratio(after.anonymousKb, before.anonymousKb));
  std::printf(
      "  each reopen after the first kept %+.2f MB (close 1 to close %d); allocator in use "
      "%+.1f MB, ropes alive %d\n",
      mb(after.residentKb - firstClose.residentKb) / (kOpens - 1), kOpens,
      mb(after.inUseKb - before.inUseKb), penwright::Rope::liveCount());
  return 0;
}
