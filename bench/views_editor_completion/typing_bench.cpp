// Typing a root key at the end of a 10 MB profile (200,000 rules) in the editor with the YAML
// editor's completion, against a stock Qt Quick TextEdit holding the same text, in windows of
// the same size with the software renderer. Each key from its event to the painted frame (p95
// and median), then a pause as long as the completion's and a little more, so that the
// completion runs after every key; the UI thread's longest stretch over all of it, the typing
// and the pauses (each turn of the event loop), beside two frames. The first round starts with
// a source that has walked nothing yet, as after opening the document. A stock key takes
// seconds at this size, so the floor types one round. TW_BENCH_NO_WORDS=1 leaves the document's
// words out of the completion.
// Then the resident memory over five rounds of a rule line typed at the end (20 keys, each
// followed by the pause) and one find of a word on every rule line, the find bar closed after
// its matches came: the editor with its find and completion against the stock TextEdit typing
// the same keys and finding by QString::indexOf over its text, each in a process of its own
// (this program again, run with --rss editor or --rss stock), both at once. Printed per round,
// and after malloc_trim at the end, beside what malloc has handed out; the figure is the growth
// after the first round. TW_BENCH_RSS_ONLY=1 runs the memory figure alone.

#include <malloc.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/support/editor_bench.h"
#include "models/editor/editor_schema.h"
#include "penwright/find/find_controller.h"
#include "penwright/completion/controller_completion.h"
#include "views/editor/completion/completion_source.h"

using namespace tw;
using bench::frame;

namespace {

constexpr int kRules = 200'000, kRounds = 3, kRssRounds = 5;
// Twenty keys: a new line and a rule.
const char kRuleLine[] = "\n  - DOMAIN,a1.org,P";
const QString kFound = QStringLiteral("example");
static_assert(sizeof kRuleLine - 1 == 20);
constexpr int kIdleMs = penwright::PenwrightControllerCompletion::kPauseMs + 60;
const char kKeys[] = "snif";
const bench::EditorLook kLook{1000, 800, 16, QStringLiteral("JetBrainsMono")};

constexpr char kStock[] =
    "import QtQuick\n"
    "Flickable {\n"
    "  width: 1000; height: 800; clip: true\n"
    "  contentWidth: edit.contentWidth; contentHeight: edit.contentHeight\n"
    "  property alias text: edit.text\n"
    "  property alias edit: edit\n"
    "  TextEdit { id: edit; font.family: 'JetBrainsMono'; font.pixelSize: 16 }\n"
    "}\n";

struct Figures {
  std::vector<double> keys;  // ms, event to painted frame
  double longest = 0;        // ms, the longest turn of the event loop
  double p95() const {
    auto v = keys;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 95 / 100)];
  }
};

// Runs the event loop for `ms`, timing each turn.
void idle(int ms, Figures& f) {
  QElapsedTimer all;
  all.start();
  while (all.elapsed() < ms) {
    QElapsedTimer turn;
    turn.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    f.longest = std::max(f.longest, turn.nsecsElapsed() / 1e6);
  }
}

// One key into `target`, timed to the painted frame of `window`.
void key(QObject* target, QQuickWindow& window, QChar c, Figures& f) {
  QElapsedTimer t;
  t.start();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, {}, QString(c));
  QCoreApplication::sendEvent(target, &press);
  frame(window);
  const double ms = t.nsecsElapsed() / 1e6;
  f.keys.push_back(ms);
  f.longest = std::max(f.longest, ms);
}

double residentMb() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toDouble() * ::sysconf(_SC_PAGESIZE) / 1e6 : 0;
}

// What malloc hands out now, over all arenas.
double heapMb() {
  const struct mallinfo2 m = ::mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / 1e6;
}

QKeyEvent typed(char c) {
  if (c == '\n') return {QEvent::KeyPress, Qt::Key_Return, {}, QStringLiteral("\n")};
  return {QEvent::KeyPress, Qt::Key_unknown, {}, QString(QLatin1Char(c))};
}

// One side of the memory figure, in this process: prints "rss" and a figure per round, then the
// one after malloc_trim.
int rssRounds(const QString& text, bool stockSide) {
  QQmlEngine engine;
  std::vector<double> rss, heap;
  const auto measure = [&] {
    rss.push_back(residentMb());
    heap.push_back(heapMb());
  };
  Figures unused;
  if (!stockSide) {
    bench::EditorInWindow editor(text, kLook);
    auto& c = editor.controller();
    penwright::PenwrightControllerCompletion completion(c);
    completion.setWordCompletion(!std::getenv("TW_BENCH_NO_WORDS"));
    completion.setSource(views::editorCompletionSource(Language::yaml, EditorSchema::config));
    penwright::FindController find(c);
    penwright::CodeArea* area = &editor.area();
    area->setFindController(&find);
    QObject::connect(area, &penwright::CodeArea::scrollRequested, area, [area](qreal x, qreal y) {
      area->setContentX(x);
      area->setContentY(y);
    });
    area->forceActiveFocus();
    for (int i = 0; i < 5; ++i) editor.frame();
    for (int r = 0; r < kRssRounds; ++r) {
      c.setSelection(penwright::TextSelection::collapsed(c.length()));
      for (const char* k = kRuleLine; *k; ++k) {
        completion.setCompletionWanted(*k != '\n' && *k != ' ');
        QKeyEvent press = typed(*k);
        QCoreApplication::sendEvent(area, &press);
        editor.frame();
        idle(kIdleMs, unused);
      }
      find.show();
      find.setQuery(kFound);
      while (find.searching()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      editor.frame();
      find.hide();
      editor.frame();
      bench::settle();
      measure();
    }
    ::malloc_trim(0);
    measure();
  } else {
    QQuickWindow window;
    window.resize(kLook.width, kLook.height);
    window.show();
    QQmlComponent component(&engine);
    component.setData(kStock, QUrl("qrc:/bench/Stock.qml"));
    std::unique_ptr<QQuickItem> stock(qobject_cast<QQuickItem*>(component.create()));
    if (!stock) return 1;
    stock->setParentItem(window.contentItem());
    stock->setProperty("text", text);
    auto* edit = stock->property("edit").value<QQuickItem*>();
    edit->forceActiveFocus();
    for (int i = 0; i < 5; ++i) frame(window);
    for (int r = 0; r < kRssRounds; ++r) {
      edit->setProperty("cursorPosition", edit->property("length"));
      for (const char* k = kRuleLine; *k; ++k) {
        QKeyEvent press = typed(*k);
        QCoreApplication::sendEvent(edit, &press);
        frame(window);
        idle(kIdleMs, unused);
      }
      // Every match counted, the caret put on the first after it, as a find bar would.
      const QString all = edit->property("text").toString();
      const int caret = edit->property("cursorPosition").toInt();
      std::vector<qsizetype> found;
      for (qsizetype at = all.indexOf(kFound, 0, Qt::CaseInsensitive); at >= 0;
           at = all.indexOf(kFound, at + kFound.size(), Qt::CaseInsensitive))
        found.push_back(at);
      const auto next = std::lower_bound(found.begin(), found.end(), caret);
      if (!found.empty())
        edit->setProperty("cursorPosition", next == found.end() ? found.front() : *next);
      frame(window);
      bench::settle();
      measure();
    }
    ::malloc_trim(0);
    measure();
  }
  std::printf("rss");
  for (double v : rss) std::printf(" %.1f", v);
  std::printf("\nheap");
  for (double v : heap) std::printf(" %.1f", v);
  std::printf("\n");
  std::fflush(stdout);
  return 0;
}

// Runs both sides of the memory figure at once and prints them side by side.
void rssFigure(const char* self) {
  QProcess sides[2];
  const char* names[2] = {"editor", "stock"};
  for (int i = 0; i < 2; ++i) {
    sides[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sides[i].start(QString::fromLocal8Bit(self),
                   {QStringLiteral("--rss"), QString::fromLatin1(names[i])});
  }
  std::vector<double> rss[2], heap[2];
  for (int i = 0; i < 2; ++i) {
    sides[i].waitForFinished(-1);
    for (const QByteArray& line : sides[i].readAllStandardOutput().split('\n')) {
      const bool isRss = line.startsWith("rss "), isHeap = line.startsWith("heap ");
      if (!isRss && !isHeap) continue;
      for (const QByteArray& v : line.mid(line.indexOf(' ') + 1).split(' '))
        (isRss ? rss : heap)[i].push_back(v.toDouble());
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (rss[i].size() != kRssRounds + 1 || heap[i].size() != kRssRounds + 1) {
      std::printf("  resident memory: the %s side did not finish\n", names[i]);
      return;
    }
  }
  std::printf(
      "  resident memory, %d rounds of %d keys (each with its pause) and one find of \"%s\":\n",
      kRssRounds, static_cast<int>(sizeof kRuleLine - 1), qPrintable(kFound));
  for (int i = 0; i < 2; ++i) {
    std::printf("    %-22s", i == 0 ? "editor" : "floor (stock TextEdit)");
    for (int r = 0; r < kRssRounds; ++r) std::printf(" %7.1f", rss[i][r]);
    std::printf(" MB | after malloc_trim %7.1f MB | malloc'd in use", rss[i][kRssRounds]);
    for (int r = 0; r <= kRssRounds; ++r) std::printf(" %.1f", heap[i][r]);
    std::printf(" MB\n");
  }
  const double ours = rss[0][kRssRounds - 1] - rss[0][0];
  const double floor = rss[1][kRssRounds - 1] - rss[1][0];
  std::printf(
      "    growth after the first round: editor %+.1f MB (%+.1f MB a round) | floor %+.1f MB "
      "(goal: flat, within the floor's + 10 MB): %s\n",
      ours, ours / (kRssRounds - 1), floor, ours <= floor + 10 ? "met" : "not met");
}

}  // namespace

int main(int argc, char** argv) {
  bench::EditorBenchApp app(argc, argv);
  const QString text = bench::rulesProfile(kRules);
  if (argc == 3 && std::strcmp(argv[1], "--rss") == 0)
    return rssRounds(text, std::strcmp(argv[2], "stock") == 0);
  if (std::getenv("TW_BENCH_RSS_ONLY")) {
    rssFigure(argv[0]);
    return 0;
  }

  bench::EditorInWindow editor(text, kLook);
  auto& c = editor.controller();
  penwright::PenwrightControllerCompletion completion(c);
  completion.setWordCompletion(!std::getenv("TW_BENCH_NO_WORDS"));
  penwright::CodeArea* area = &editor.area();
  QObject::connect(area, &penwright::CodeArea::scrollRequested, area, [area](qreal x, qreal y) {
    area->setContentX(x);
    area->setContentY(y);
  });
  area->forceActiveFocus();

  QQmlEngine engine;
  QQuickWindow stockWindow;
  stockWindow.resize(kLook.width, kLook.height);
  stockWindow.show();
  QQmlComponent component(&engine);
  component.setData(kStock, QUrl("qrc:/bench/Stock.qml"));
  auto* stock = qobject_cast<QQuickItem*>(component.create());
  if (!stock) {
    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  stock->setParentItem(stockWindow.contentItem());
  stock->setProperty("text", text);
  auto* edit = stock->property("edit").value<QQuickItem*>();
  edit->forceActiveFocus();

  // Both shown at the end first: the jump there is another benchmark's.
  c.setSelection(penwright::TextSelection::collapsed(c.length()));
  for (int i = 0; i < 5; ++i) editor.frame();
  edit->setProperty("cursorPosition", edit->property("length"));
  for (int i = 0; i < 5; ++i) frame(stockWindow);

  Figures ours, floor;
  completion.setSource(views::editorCompletionSource(Language::yaml, EditorSchema::config));
  for (int r = 0; r < kRounds; ++r) {
    // A new line at the end, the caret on it at column 0, shown.
    c.setSelection(penwright::TextSelection::collapsed(c.length()));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {}, QStringLiteral("\n"));
    QCoreApplication::sendEvent(area, &enter);
    for (int i = 0; i < 5; ++i) editor.frame();
    idle(kIdleMs, ours);
    for (const char* k = kKeys; *k; ++k) {
      completion.setCompletionWanted(true);
      key(area, editor.window(), QLatin1Char(*k), ours);
      idle(kIdleMs, ours);
    }

    if (r > 0) continue;
    edit->setProperty("cursorPosition", edit->property("length"));
    QKeyEvent stockEnter(QEvent::KeyPress, Qt::Key_Return, {}, QStringLiteral("\n"));
    QCoreApplication::sendEvent(edit, &stockEnter);
    for (int i = 0; i < 5; ++i) frame(stockWindow);
    idle(kIdleMs, floor);
    for (const char* k = kKeys; *k; ++k) {
      key(edit, stockWindow, QLatin1Char(*k), floor);
      idle(kIdleMs, floor);
    }
  }
  const bool shown = completion.suggestions().has_value();
  std::printf(
      "a root key typed at the end of a %.1f MB profile (%d rules), %d rounds of %d keys (the "
      "floor one)\n",
      text.toUtf8().size() / 1e6, kRules, kRounds, static_cast<int>(sizeof kKeys - 1));
  std::printf(
      "  key to painted frame: editor p95 %.2f ms (median %.2f) | floor (stock TextEdit) "
      "p95 %.2f ms (median %.2f) | ratio p95 %.2f (goal <= 1.30)\n",
      ours.p95(), bench::median(ours.keys), floor.p95(), bench::median(floor.keys),
      ours.p95() / floor.p95());
  std::printf(
      "  longest UI-thread stretch, typing and pauses: editor %.2f ms | floor %.2f ms | "
      "two frames 33.33 ms: %s; suggestions shown at the end: %s\n",
      ours.longest, floor.longest, ours.longest <= 33.33 ? "within" : "over", shown ? "yes" : "no");
  delete stock;
  rssFigure(argv[0]);
  return 0;
}
