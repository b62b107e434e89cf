// Find over bench/rope's document (10 MB, 250,000 YAML lines): a literal and a regular
// expression against QString::indexOf and QRegularExpression (JIT) over the same text, and the
// find controller from query to delivered matches on its worker. And a 10 MB single line: a
// horizontal scroll through it, laid out in slices, against a QTextLayout of one viewport's
// slice per frame. Each figure is a ratio to its floor measured in the same run.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/editor_profile.h"
#include "penwright/code_area/renderer_layout.h"
#include "penwright/controller.h"
#include "penwright/document.h"
#include "penwright/find/find_controller.h"
#include "penwright/find/search_engine.h"
#include "platform/async/installed.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/quor_lib.h"

using namespace tw;
using Clock = std::chrono::steady_clock;

namespace {

// Keep kReps odd: controllerFigure alternates two queries, and its last round has to use the word
// that its floor counts.
constexpr int kWidth = 1000, kHeight = 800, kFont = 16, kReps = 5;

double since(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Turns this thread's event loop, up to 5 ms at a time, until the future is ready. A blocking wait
// would stop events for this thread from being handled meanwhile. Needs the application object to
// exist.
template <class T>
T await(async::Future<T> f) {
  while (!f.isReady()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return f.value();
}

QString document(int lines) {
  return QString::fromStdString(tw::bench::editorProfile(static_cast<std::size_t>(lines)));
}

// A ratio of 1 means as fast as the floor. The two counts are printed but not compared, so a
// mismatch shows only in the output.
void report(const char* name, double value, double floor, int found, int floorFound) {
  std::printf("  %-34s %10.0f us  floor %10.0f us  ratio %.2f  (%d / %d matches)\n", name, value,
              floor, value / floor, found, floorFound);
}

// Counts matches that don't overlap, since each search resumes after the previous match: "aa" in
// "aaaa" gives 2, at 0 and 2. The needle must not be empty, or the position would never advance.
int countIndexOf(const QString& text, const QString& needle, Qt::CaseSensitivity cs) {
  int n = 0;
  for (qsizetype at = text.indexOf(needle, 0, cs); at >= 0;
       at = text.indexOf(needle, at + needle.size(), cs))
    ++n;
  return n;
}

// MultilineOption lets ^ and $ match at every line, which the "- name:" pattern needs. Compiling
// the pattern is part of the time measured.
int countRegex(const QString& text, const QString& pattern) {
  const QRegularExpression re(pattern, QRegularExpression::MultilineOption);
  int n = 0;
  for (auto it = re.globalMatch(text); it.hasNext(); it.next()) ++n;
  return n;
}

// Returns the mean over kReps runs in microseconds, the first run included. Whatever f writes to
// captured variables is left from the last run.
template <class F>
double timed(F&& f) {
  double total = 0;
  for (int r = 0; r < kReps; ++r) {
    const auto start = Clock::now();
    f();
    total += since(start);
  }
  return total / kReps;
}

void findFigures(const QString& text) {
  using penwright::find::SearchQuery;
  std::printf("find over %d lines (%.1f MB of UTF-8)\n", 250000, text.toUtf8().size() / 1e6);
  int found = 0, floorFound = 0;
  struct Literal {
    const char* name;
    QString needle;
    bool caseSensitive;
  };
  for (const Literal& l :
       {Literal{"literal \"example\"", QStringLiteral("example"), true},
        Literal{"literal \"EXAMPLE\", any case", QStringLiteral("EXAMPLE"), false},
        Literal{"literal \"node 1\" (rarer)", QStringLiteral("node 1"), true}}) {
    const SearchQuery q{l.needle, false, l.caseSensitive};
    const double ours = timed([&] {
      found = penwright::find::search(text, q, {1 << 30, 0}).total;
    });
    const double floor = timed([&] {
      // Uses the same case rule as the query above, so that both sides count the same matches.
      floorFound =
          countIndexOf(text, l.needle, l.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    });
    report(l.name, ours, floor, found, floorFound);
  }
  for (const char* pattern : {"host\\d+\\.example", "^\\s+- name: .*\\(backup\\)$", "[0-9]{5}:"}) {
    const SearchQuery q{QString::fromLatin1(pattern), true, true};
    const double ours = timed([&] {
      found = penwright::find::search(text, q, {1 << 30, 0}).total;
    });
    const double floor = timed([&] { floorFound = countRegex(text, q.text); });
    const std::string name = std::string("regex ") + pattern;
    report(name.c_str(), ours, floor, found, floorFound);
  }
}

void controllerFigure(const QString& text) {
  auto doc = await(penwright::PenwrightDocument::fromText(text));
  penwright::PenwrightController controller;
  controller.load(*doc);
  // The document is disposed only after load has taken it; from here on only the controller is
  // used.
  doc->dispose();
  penwright::FindController find(controller);
  find.show();
  int found = 0, floorFound = 0;
  int round = 0;
  double longest = 0;  // the UI thread's longest stretch in a find: the call or a loop turn
  const double ours = timed([&] {
    // Clearing the query counts towards the round's total but not towards the longest stretch,
    // whose clock starts after it.
    find.setQuery(QString());
    auto start = Clock::now();
    // The word changes each round, so no round repeats the previous query. Rounds 1, 3 and 5
    // search "example", 2 and 4 "exampl"; the count left after round 5 is thus for "example", as
    // in the floor.
    find.setQuery(++round % 2 ? QStringLiteral("example") : QStringLiteral("exampl"));
    longest = std::max(longest, since(start));
    while (find.searching()) {
      start = Clock::now();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      longest = std::max(longest, since(start));
    }
    found = find.matchCount();
  });
  const double floor =
      timed([&] { floorFound = countIndexOf(text, QStringLiteral("example"), Qt::CaseSensitive); });
  report("controller: query to matches", ours, floor, found, floorFound);
  std::printf("  controller: longest UI-thread stretch in a find %.0f us (two frames 33333 us)\n",
              longest);
  // Disposed while the controller it was built on is still alive.
  find.dispose();
}

// One 10 MB line, shown whole, scrolled right a third of a viewport a frame.
void longLineFigure() {
  const int n = 10'000'000;
  QString line;
  line.reserve(n);
  const QString word = QStringLiteral("abcdefghij klmnop, ");
  while (line.size() < n) line += word;
  // The word has 19 characters, so the loop stops after 526,316 copies at 10,000,004 characters,
  // and this cuts the last 4.
  line.truncate(n);
  auto doc = await(penwright::PenwrightDocument::fromText(line));
  penwright::PenwrightController controller;
  controller.load(*doc);
  doc->dispose();
  penwright::RendererLayout layout(controller);
  QFont font(QStringLiteral("JetBrainsMono"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(kFont);
  layout.setFont(font);
  layout.resetForReplacedDocument();
  layout.showWholeLines();
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  const int frames = 60;
  // Starts halfway along the line, far from column 0. The font has to be set by now, as the width
  // depends on it.
  const double start = layout.lineWidth(0) / 2;
  const double ours = timed([&] {
    for (int i = 0; i < frames; ++i) {
      const double left = start + i * kWidth / 3.0;
      // Set before layout, so that the frame is laid out for its own scroll position.
      layout.setHorizontalView(left, kWidth);
      layout.layout(kWidth, kHeight, 0);
      QPainter p(&image);
      // Drawing at -left puts the line's x = left on the image's left edge.
      layout.paragraphFor(0).layout->draw(&p, QPointF(-left, 0));
    }
  });
  // The floor: each frame lays out exactly the characters one viewport shows, nothing more.
  const double avg = QFontMetricsF(font).horizontalAdvance(word) / word.size();
  // With an average of 10 px a character, 1000 px gives 100 + 1 = 101 characters; the extra one
  // covers the fraction cut off.
  const int shown = static_cast<int>(kWidth / avg) + 1;
  const double floor = timed([&] {
    for (int i = 0; i < frames; ++i) {
      const int from = static_cast<int>((start + i * kWidth / 3.0) / avg);
      QTextLayout slice(line.mid(from, shown), font);
      slice.beginLayout();
      // A width far beyond the slice's keeps it on one row, without wrapping.
      slice.createLine().setLineWidth(1e9);
      slice.endLayout();
      QPainter p(&image);
      slice.draw(&p, QPointF(0, 0));
    }
  });
  std::printf("a 10 MB single line, %d frames scrolled a third of a %d px viewport each\n", frames,
              kWidth);
  std::printf("  %-34s %10.0f us  floor %10.0f us  ratio %.2f  (%d layouts)\n",
              "sliced layout and paint", ours, floor, ours / floor, layout.measuredCount());
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QGuiApplication, which picks its platform when constructed. A value already
  // in the environment is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  async::QtScheduler scheduler;
  InstalledService<async::WorkerPool> pool;
  await(tw::quor::QuorLib::init());
  // findFigures prints 250000 as a fixed number, so change both together.
  const QString text = document(250000);
  findFigures(text);
  controllerFigure(text);
  longLineFigure();
}
