// Folding and colouring against their floors, measured in the same run.
// - Folding a 100,000-line block in a 100,002-line document: the native pass that finds every
//   fold, folding the block and the layout taking its hidden lines, and the editor's own
//   line-by-line rule scanning the block, each against one linear indentation scan of the lines.
// - Colouring a viewport of 60 lines (YAML, JavaScript, JSON): the tokenizers and the highlighter
//   building formats against a plain per-line scan of the same characters.

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "penwright/controller.h"
#include "penwright/document.h"
#include "penwright/folding/fold_model.h"
#include "penwright/folding/fold_rules.h"
#include "penwright/syntax/highlight_theme.h"
#include "penwright/syntax/syntax_highlighter.h"
#include "penwright/view_line_layout.h"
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

  FoldModel folds(controller);
  ViewLineLayout layout(20);
  layout.reset(controller.lineCount());
  layout.setHiddenSource(&folds);
  folds.foldAt(0);  // asks once: asking again would restart the 300 ms wait
  const auto settle = Clock::now();
  while (folds.lastFoldVersion() != controller.version() && since(settle) < 10e6)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (!folds.foldAt(0)) std::printf("no native folds within 10 s\n");
  const double toggle = best(5, [&] {
    folds.toggle(0);
    layout.totalHeight();  // the layout takes the hidden lines and rebuilds its tree
    folds.toggle(0);
    layout.totalHeight();
  });

  std::printf("folding a %d-line block (%lld lines)\n", kBlock,
              static_cast<long long>(lines.size()));
  report("native pass over the document", native, floor);
  report("fold and unfold, with the layout", toggle, floor);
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
  QCoreApplication app(argc, argv);
  async::QtScheduler scheduler;
  InstalledService<async::WorkerPool> pool;
  await(tw::quor::QuorLib::init());
  foldFigures();
  syntaxFigures();
}
