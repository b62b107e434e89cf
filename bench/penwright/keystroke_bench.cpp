// A key stroke inside a line of a 10 MB, 250,000-line YAML profile, from the key event to the
// repainted window, in the editor showing line 125,000; beside it the floor: a bare item in a
// window of the same size that lays out and repaints that same line for each stroke. Each
// stroke of ours also counts the calls that reached the native library (the rope and every
// other export): typing inside a line is served by the line buffer, so the figure should be 0.
// Alternating rounds of strokes; prints medians, the floor and the ratio.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTextLayout>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/editor_profile.h"
#include "penwright/code_area/code_area.h"
#include "penwright/code_area/controller_handle.h"
#include "penwright/document.h"
#include "platform/async/installed.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/quor_lib.h"

using namespace tw;

namespace {

constexpr int kWidth = 1000, kHeight = 800, kFont = 16, kLines = 250'000, kLine = 125'000;
constexpr int kRounds = 9, kStrokes = 40;

template <class T>
T await(async::Future<T> f) {
  while (!f.isReady()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return f.value();
}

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

void frame(QQuickWindow& window) {
  QCoreApplication::processEvents();
  window.update();
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window, &request);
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

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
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
  const QString text = yaml();

  QQuickWindow oursWindow;
  oursWindow.resize(kWidth, kHeight);
  oursWindow.show();
  auto doc = await(penwright::PenwrightDocument::fromText(text));
  auto handle = std::make_unique<penwright::ControllerHandle>();
  auto& c = handle->controller();
  c.load(*doc);
  auto* area = new penwright::CodeArea(oursWindow.contentItem());
  area->setSize(QSizeF(kWidth, kHeight));
  area->setFontFamily(QStringLiteral("JetBrainsMono"));
  area->setFontPixelSize(kFont);
  area->setController(handle.get());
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
  bareWindow.resize(kWidth, kHeight);
  bareWindow.show();
  auto* bare = new BareLine(bareWindow.contentItem());
  bare->setSize(QSizeF(kWidth, kHeight));
  bare->font_ = QFont(QStringLiteral("JetBrainsMono"));
  bare->font_.setPixelSize(kFont);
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
  const double o = median(ours), f = median(floor);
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
  area->setController(nullptr);
  delete area;
  handle.reset();
  doc->dispose();
  return worstCalls == 0 ? 0 : 1;
}
