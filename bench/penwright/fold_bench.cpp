// Folding and colouring against their floors, measured in the same run.
// - Folding a 100,000-line block in a 100,002-line document: the native pass that finds every
//   fold, folding the block through the text area (the toggle, then the frame: the area's own
//   layout and paint, and the whole window rendered), unfolding it the same way, and the
//   editor's own line-by-line rule scanning the block, each against one linear indentation scan
//   of the lines.
// - Colouring a viewport of 60 lines (YAML, JavaScript, JSON): the tokenizers and the highlighter
//   building formats against a plain per-line scan of the same characters.
// Runs offscreen on the software renderer unless the environment names a platform and backend.

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "penwright/code_area/code_area.h"
#include "penwright/code_area/controller_handle.h"
#include "penwright/controller.h"
#include "penwright/document.h"
#include "penwright/folding/fold_model.h"
#include "penwright/folding/fold_rules.h"
#include "penwright/syntax/highlight_theme.h"
#include "penwright/syntax/syntax_highlighter.h"
#include "platform/async/installed.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/quor_lib.h"
#include "quor_api/binding/rope_editor.h"

using namespace tw;
using namespace tw::penwright;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBlock = 100000;

double since(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

template <class T>
T await(async::Future<T> f) {
  while (!f.isReady()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return f.value();
}

// The best of a few runs of fn, in microseconds.
template <class F>
double best(int reps, F fn) {
  double out = 1e300;
  for (int i = 0; i < reps; ++i) {
    const auto start = Clock::now();
    fn();
    out = std::min(out, since(start));
  }
  return out;
}

QString blockDocument() {
  QString text = QStringLiteral("block:\n");
  for (int i = 0; i < kBlock; ++i)
    text += i % 3 ? QStringLiteral("  - item %1 {a: [1]}\n").arg(i)
                  : QStringLiteral("  key%1: value\n").arg(i);
  text += QStringLiteral("tail: 1");
  return text;
}

// The floor: the end of the first line's indentation block by one pass over the lines.
int linearIndentScan(const QStringList& lines) {
  int end = 0;
  for (int i = 1; i < lines.size(); ++i) {
    const QString& l = lines[i];
    int c = 0;
    while (c < l.size() && l[c] == u' ') ++c;
    if (c == l.size()) continue;
    if (c == 0) break;
    end = i;
  }
  return end;
}

void report(const char* what, double value, double floor) {
  std::printf("  %-34s %10.0f us  floor %10.0f us  ratio %.2f\n", what, value, floor,
              value / floor);
}

void windowFrame(QQuickWindow& window) {
  QCoreApplication::processEvents();
  window.update();
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window, &request);
}

struct ItemFigures {
  double fold = 0, foldWindow = 0, unfold = 0;
};

// The text area over the document in a window: once the native pass has answered, the block's
// fold is toggled and the frame after it drawn, as a press on its icon would.
ItemFigures foldThroughTheItem(const PenwrightDocument& doc) {
  ItemFigures out;
  QQuickWindow window;
  window.resize(800, 600);
  ControllerHandle handle;
  handle.controller().load(doc);
  handle.controller().tabSize = 2;
  auto* area = new CodeArea(window.contentItem());
  area->setSize({800, 600});
  area->setFontPixelSize(14);
  QObject::connect(area, &CodeArea::scrollRequested, area, [area](qreal x, qreal y) {
    area->setContentX(x);
    area->setContentY(y);
  });
  area->setController(&handle);
  window.show();
  windowFrame(window);
  area->lineStartsFold(0);  // asks once: asking again would restart the 300 ms wait
  const auto settle = Clock::now();
  while (area->foldsForTests()->lastFoldVersion() != handle.controller().version() &&
         since(settle) < 10e6)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (area->foldEndLine(0) != kBlock) {
    std::printf("no native fold of the block within 10 s\n");
    return out;
  }
  const auto unfoldQuietly = [&] {
    if (area->isLineFolded(0)) area->toggleFoldAt(0);
    area->renderFrame();
  };
  const auto foldedShort = [&] {
    // Folded, the content is the header, the line after the block and the padding.
    if (area->contentHeight() > 600 || area->paintedLineCount() != 2)
      std::printf("the fold did not reach the frame\n");
  };
  out.fold = 1e300;
  out.foldWindow = 1e300;
  out.unfold = 1e300;
  for (int i = 0; i < 5; ++i) {
    unfoldQuietly();
    auto start = Clock::now();
    area->toggleFoldAt(0);
    area->renderFrame();
    out.fold = std::min(out.fold, since(start));
    foldedShort();
    start = Clock::now();
    area->toggleFoldAt(0);
    area->renderFrame();
    out.unfold = std::min(out.unfold, since(start));
    area->renderFrame();
    start = Clock::now();
    area->toggleFoldAt(0);
    windowFrame(window);
    out.foldWindow = std::min(out.foldWindow, since(start));
    foldedShort();
  }
  delete area;
  return out;
}

void foldFigures() {
  const QString text = blockDocument();
  const QStringList lines = text.split(u'\n');
  auto doc = await(PenwrightDocument::fromText(text));
  PenwrightController controller;
  controller.load(*doc);
  controller.tabSize = 2;

  int end = 0;
  const double floor = best(5, [&] { end = linearIndentScan(lines); });
  if (end != kBlock) std::printf("unexpected floor end %d\n", end);

  auto& rope = const_cast<Rope&>(controller.rope());
  const double native = best(5, [&] { await(tw::quor::foldsComputeAll(rope.bridge(), 2)); });

  const FoldSource source{[&](int a, int b) { return controller.getLinesRange(a, b); },
                          controller.lineCount(), 2};
  const double client =
      best(5, [&] { end = foldEndForLine(0, controller.getLineText(0), source).value_or(-1); });
  if (end != kBlock) std::printf("unexpected client end %d\n", end);

  const ItemFigures item = foldThroughTheItem(*doc);

  std::printf("folding a %d-line block (%lld lines)\n", kBlock,
              static_cast<long long>(lines.size()));
  report("native pass over the document", native, floor);
  report("fold, then the area's frame", item.fold, floor);
  report("fold, then the window's frame", item.foldWindow, floor);
  report("unfold, then the area's frame", item.unfold, floor);
  report("line rule scanning the block", client, floor);
  controller.dispose();
  doc->dispose();
}

QStringList viewport(SyntaxLanguage language) {
  QStringList out;
  for (int i = 0; i < 60; ++i) {
    switch (language) {
      case SyntaxLanguage::yaml:
        out << (i % 2 ? QStringLiteral("  - {name: \"node %1\", port: 443, udp: true}  # x").arg(i)
                      : QStringLiteral("    server: host%1.example.org  # comment").arg(i));
        break;
      case SyntaxLanguage::javaScript:
        out << QStringLiteral(
                   "  const x%1 = config.proxies.filter((p) => /hk/i.test(p.name)); "
                   "// %1 `t ${a}`")
                   .arg(i);
        break;
      default:
        out << QStringLiteral("  \"key%1\": [1, 2.5, true, null, \"text\"],").arg(i);
        break;
    }
  }
  return out;
}

// The floor: one pass over every character of the lines.
int plainScan(const QStringList& lines) {
  int n = 0;
  for (const QString& l : lines)
    for (const QChar c : l) n += c == u':' || c == u'"';
  return n;
}

void syntaxFigures() {
  std::printf("colouring a 60-line viewport\n");
  const auto theme = editorHighlightTheme(true, SyntaxLanguage::yaml, Qt::white, Qt::black);
  for (const auto& [name, language] : {std::pair{"YAML", SyntaxLanguage::yaml},
                                       std::pair{"JavaScript", SyntaxLanguage::javaScript},
                                       std::pair{"JSON", SyntaxLanguage::json}}) {
    const QStringList lines = viewport(language);
    volatile int sink = 0;
    const double floor = best(50, [&] { sink = sink + plainScan(lines); });
    const auto tokenize = tokenizerFor(language);
    const double tokens = best(50, [&] {
      for (const QString& l : lines) sink = sink + static_cast<int>(tokenize(l).size());
    });
    const double spans = best(50, [&] {
      SyntaxHighlighter h(language, theme);  // a cold cache each run
      for (const QString& l : lines) sink = sink + static_cast<int>(h.formats(l, true).size());
    });
    std::printf("  %s\n", name);
    report("tokenizing", tokens, floor);
    report("tokens to formats, cold cache", spans, floor);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("QT_QUICK_BACKEND")) setenv("QT_QUICK_BACKEND", "software", 1);
  setenv("QSG_RENDER_LOOP", "basic", 1);
  QGuiApplication app(argc, argv);
  async::QtScheduler scheduler;
  InstalledService<async::WorkerPool> pool;
  await(tw::quor::QuorLib::init());
  foldFigures();
  syntaxFigures();
}
