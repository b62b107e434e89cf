// A key stroke inside a line of a 10 MB, 250,000-line YAML profile, from the key event to the
// repainted window, in the editor showing line 125,000; beside it the floor: a bare item in a
// window of the same size that lays out and repaints that same line for each stroke. Each
// stroke of ours also counts the calls that reached the native library (the rope and every
// other export): typing inside a line is served by the line buffer, so the figure should be 0.
// Alternating rounds of strokes; prints medians, the floor and the ratio.

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QQuickItem>
#include <QSGImageNode>
#include <QTextLayout>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "bench/support/editor_bench.h"
#include "bench/support/editor_profile.h"

using namespace tw;
using bench::frame;

namespace {

constexpr int kLines = 250'000, kLine = 125'000;
constexpr int kRounds = 9, kStrokes = 40;
const bench::EditorLook kLook{1000, 800, 16, QStringLiteral("JetBrainsMono")};

// The editor tests' profile: about 40 bytes a line, nested, some text outside ASCII.
QString yaml() { return QString::fromStdString(tw::bench::editorProfile(kLines)); }

// Every call into the library passes one of its two dispatch exports: a shim counts them.
std::atomic<long> nativeCalls{0};
decltype(tw::quor::LibraryEntryPoints::dispatchSync) realSync = nullptr;
decltype(tw::quor::LibraryEntryPoints::dispatchAsync) realAsync = nullptr;

template <class... A>
auto countedSync(A... a) {
  ++nativeCalls;
  return realSync(a...);
}
template <class... A>
auto countedAsync(A... a) {
  ++nativeCalls;
  return realAsync(a...);
}

template <class R, class... A>
void installShim(R (*&slot)(A...), R (*&real)(A...), R (*shim)(A...)) {
  real = slot;
  slot = shim;
}

void countNativeCalls() {
  auto& entry = const_cast<tw::quor::LibraryEntryPoints&>(
      tw::quor::QuorLib::instance().api().handler().entry());
  installShim(entry.dispatchSync, realSync, &countedSync);
  installShim(entry.dispatchAsync, realAsync, &countedAsync);
}

// The floor: one line laid out and painted into an image shown by one node, per stroke.
class BareLine : public QQuickItem {
 public:
  explicit BareLine(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }
  void type(QChar c) {
    text_.insert(column_++, c);
    QTextLayout layout(text_, font_);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e7);
    layout.endLayout();
    if (image_.size() != QSize(int(width()), int(height()))) {
      image_ = QImage(QSize(int(width()), int(height())), QImage::Format_ARGB32_Premultiplied);
      image_.fill(Qt::transparent);
    }
    QPainter p(&image_);
    const QRectF band(0, 300, width(), 20);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(band, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    layout.draw(&p, band.topLeft());
    p.end();
    update();
  }
  QString text_;
  int column_ = 10;
  QFont font_;

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
      node = window()->createImageNode();
      node->setOwnsTexture(true);
    }
    node->setTexture(window()->createTextureFromImage(image_));
    node->setRect(boundingRect());
    return node;
  }

 private:
  QImage image_;
};

}  // namespace

int main(int argc, char** argv) {
  bench::EditorBenchApp app(argc, argv);
  const QString text = yaml();

  bench::EditorInWindow editor(text, kLook);
  QQuickWindow& oursWindow = editor.window();
  auto& c = editor.controller();
  penwright::CodeArea* area = &editor.area();
  QObject::connect(area, &penwright::CodeArea::scrollRequested, area, [area](qreal x, qreal y) {
    area->setContentX(x);
    area->setContentY(y);
  });
  area->forceActiveFocus();
  // Line 125,000 ("proxy-group-125000:  # …"), the caret after its name.
  c.setSelection(penwright::TextSelection::collapsed(c.getLineStartOffset(kLine) + 11));
  const auto paintsBefore = area->paintCounts();
  for (int i = 0; i < 5; ++i) frame(oursWindow);

  QQuickWindow bareWindow;
  bareWindow.resize(kLook.width, kLook.height);
  bareWindow.show();
  auto* bare = new BareLine(bareWindow.contentItem());
  bare->setSize(QSizeF(kLook.width, kLook.height));
  bare->font_ = QFont(kLook.fontFamily);
  bare->font_.setPixelSize(kLook.fontPixelSize);
  bare->text_ = c.getLineText(kLine);
  for (int i = 0; i < 5; ++i) frame(bareWindow);

  countNativeCalls();
  std::vector<double> ours, floor;
  long callsPerRound = 0, worstCalls = 0;
  for (int r = 0; r < kRounds; ++r) {
    // Each round types into its own line near 125,000, so no line grows past the view; the
    // first stroke takes the line into the typing buffer, the rest are timed.
    const int line = kLine + 5 * r;
    c.setSelection(penwright::TextSelection::collapsed(c.getLineStartOffset(line) + 11));
    frame(oursWindow);
    QKeyEvent first(QEvent::KeyPress, Qt::Key_unknown, {}, QStringLiteral("x"));
    QCoreApplication::sendEvent(area, &first);
    frame(oursWindow);
    const long before = nativeCalls.load();
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < kStrokes; ++k) {
      QKeyEvent stroke(QEvent::KeyPress, Qt::Key_unknown, {}, QStringLiteral("y"));
      QCoreApplication::sendEvent(area, &stroke);
      frame(oursWindow);
    }
    ours.push_back(t.nsecsElapsed() / 1e6 / kStrokes);
    callsPerRound = nativeCalls.load() - before;
    worstCalls = std::max(worstCalls, callsPerRound);
    // Let the buffer go back to the rope between rounds, as a pause in typing does.
    c.flushBuffer();
    frame(oursWindow);

    t.restart();
    bare->text_ = c.getLineText(line);
    bare->column_ = 11;
    for (int k = 0; k < kStrokes; ++k) {
      bare->type(QLatin1Char('y'));
      frame(bareWindow);
    }
    floor.push_back(t.nsecsElapsed() / 1e6 / kStrokes);
  }
  const double o = bench::median(ours), f = bench::median(floor);
  std::printf("keystroke to repaint inside line %d of a %d-line, %.1f MB profile\n", kLine, kLines,
              text.toUtf8().size() / 1e6);
  std::printf("  editor: %.3f ms a stroke (median of %d rounds of %d)\n", o, kRounds, kStrokes);
  std::printf("  floor (a bare item repainting that line): %.3f ms\n", f);
  std::printf("  ratio: %.2f\n", o / f);
  std::printf("  native calls during %d strokes: %ld (worst round)\n", kStrokes, worstCalls);
  // Whole paints come from moving the caret to each round's line and from flushing.
  std::printf("  text layers painted whole: %d, line bands: %d (of %d strokes)\n",
              area->paintCounts().text - paintsBefore.text,
              area->paintCounts().textBands - paintsBefore.textBands, kRounds * (kStrokes + 1));
  return worstCalls == 0 ? 0 : 1;
}
