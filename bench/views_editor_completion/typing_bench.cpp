// Typing a root key at the end of a 10 MB profile (200,000 rules) in the editor with the YAML
// editor's completion, against a stock Qt Quick TextEdit holding the same text, in windows of
// the same size with the software renderer. Each key from its event to the painted frame (p95
// and median), then a pause as long as the completion's and a little more, so that the
// completion runs after every key; the UI thread's longest stretch over all of it, the typing
// and the pauses (each turn of the event loop), beside two frames. The first round starts with
// a source that has walked nothing yet, as after opening the document. A stock key takes
// seconds at this size, so the floor types one round. TW_BENCH_NO_WORDS=1 leaves the document's
// words out of the completion.

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/support/editor_bench.h"
#include "models/editor/editor_schema.h"
#include "penwright/completion/controller_completion.h"
#include "views/editor/completion/completion_source.h"

using namespace tw;
using bench::frame;

namespace {

constexpr int kRules = 200'000, kRounds = 3;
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

}  // namespace

int main(int argc, char** argv) {
  bench::EditorBenchApp app(argc, argv);
  const QString text = bench::rulesProfile(kRules);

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
  return 0;
}
