// Figures for a 10 MB, 250,000-line document: load, edits, conversions, snapshots and the editor
// computations.

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "bench/support/editor_profile.h"
#include "editor_text.h"
#include "rope.h"
#include "text_input.h"

using quor::rope::Rope;
using Clock = std::chrono::steady_clock;

namespace {

// Prints the mean time in microseconds of loading, querying, editing and analysing one large rope.
// The steps in main share that rope and run in order, so the later ones work on text that the
// earlier edits have changed. Results of the queries are added to a checksum printed at the end,
// which keeps their work from being optimised away.
double since(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// YAML-like lines of about 40 bytes with nesting and some non-ASCII text.
std::string document(std::size_t lines) { return tw::bench::editorProfile(lines); }

// The clock runs around the whole loop, so the mean includes the call to f and anything f does to
// prepare. reps must not be zero, as it is the divisor.
template <class F>
void report(const char* what, int reps, F&& f) {
  const auto start = Clock::now();
  for (int i = 0; i < reps; ++i) f(i);
  std::printf("%-44s %12.3f us\n", what, since(start) / reps);
}

}  // namespace

int main() {
  const std::string text = document(250000);
  std::printf("document: %.1f MB, 250000 lines\n", text.size() / 1e6);

  Rope rope;
  report("load (fromText)", 5, [&](int) { rope = Rope::fromText(text); });
  report("load (bytes, UTF-8 check)", 5,
         [&](int) { rope = std::get<Rope>(quor::rope::ropeFromBytes(text)); });

  // The fixed seed gives the same sequence of positions on every run.
  std::mt19937 rng(7);
  // Both lengths are taken once, after loading and before any edit. They bound the random
  // positions and would be zero, an invalid divisor, for an empty rope.
  const std::uint64_t chars = rope.lenChars();
  const std::uint64_t lines = rope.lenLines();
  std::uint64_t sink = 0;
  report("charToLine (random)", 100000, [&](int) { sink += rope.charToLine(rng() % chars); });
  report("lineToChar (random)", 100000, [&](int) { sink += rope.lineToChar(rng() % lines); });
  report("charToUtf16 (random)", 100000, [&](int) { sink += rope.charToUtf16(rng() % chars); });
  report("line(i) (random)", 100000, [&](int) { sink += rope.line(rng() % lines).size(); });

  const std::uint64_t middle = chars / 2;
  report("insert in the middle (owned leaf)", 10000,
         [&](int i) { rope.insert(middle + i % 7, "x"); });
  // The emoji and the newline are two characters, though five bytes in UTF-8, so removing two
  // restores the text and its line count.
  report("insert + remove in the middle", 10000, [&](int) {
    rope.insert(middle, "😀\n");
    rope.remove(middle, middle + 2);
  });
  Rope snap;
  report("snapshot", 100000, [&](int) { snap = rope; });
  // Taking the snapshot again on each pass means every insert meets a rope that has just been
  // copied, not only the first.
  report("insert after a snapshot (path copy)", 10000, [&](int) {
    snap = rope;
    rope.insert(middle, "y");
  });
  report("sameText of a snapshot and an edited rope", 10, [&](int) {
    snap = rope;
    rope.insert(middle, "z");
    sink += rope.sameText(snap, middle, 1, "");
  });

  report("folds over the whole text", 5,
         [&](int) { sink += quor::rope::computeFolds(rope, 2).size(); });
  report("guides for 60 lines in the middle", 10000, [&](int) {
    sink += quor::rope::computeGuides(rope, lines / 2, lines / 2 + 60, 2).size();
  });
  report("matching bracket (nearby)", 10000, [&](int) {
    const auto at =
        rope.lineToChar(4 + 5 * (rng() % (lines / 5 - 1))) + 12;  // the '{' of a cipher line
    sink += rope.line(rope.charToLine(at)).size();
    sink += quor::rope::matchingBracket(rope, at).value_or(0);
  });
  report("words of the whole text", 3, [&](int) { sink += quor::rope::extractWords(rope).size(); });
  report("whole text as bytes", 5, [&](int) { sink += rope.text().size(); });
  std::printf("(checksum %llu)\n", static_cast<unsigned long long>(sink));
}
