// The editor on bench/rope's document (10 MB, 250,000 YAML lines) and on one of 2,500 lines:
// open to first paint against a plain file read plus the native rope open, one scroll step and
// a jump to the end against a bare item painting the same visible lines. Each figure is a ratio
// to its floor measured in the same run; the ratio at 250,000 lines over the one at 2,500 shows
// whether the cost grows with the document.

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/support/editor_profile.h"
#include "penwright/code_area/code_area.h"
#include "penwright/document.h"
#include "platform/async/installed.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/quor_lib.h"

using namespace tw;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1000, kHeight = 800, kFont = 16;

double since(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

template <class T>
T await(async::Future<T> f) {
  while (!f.isReady()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return f.value();
}

std::string document(std::size_t lines) { return tw::bench::editorProfile(lines); }

QFont font() {
  QFont f(QStringLiteral("JetBrainsMono"));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(kFont);
  return f;
}

// The floor: what any item must do to show these lines, one layout each, nothing cached.
void barePaint(const penwright::Rope& rope, int firstLine, QImage& image) {
  const double lineHeight = kFont * 1.2;
  QPainter p(&image);
  p.fillRect(image.rect(), Qt::white);
  const int count = static_cast<int>(kHeight / lineHeight) + 1;
  const int last = std::min(firstLine + count, rope.lineCount());
  for (int line = firstLine; line < last; ++line) {
    QTextLayout layout(rope.getLineText(line), font());
    layout.beginLayout();
    QTextLine row = layout.createLine();
    row.setLineWidth(1e7);
    layout.endLayout();
    layout.draw(&p, QPointF(40, (line - firstLine) * lineHeight));
  }
}

struct Figures {
  double open, openFloor, step, stepFloor, jump, jumpFloor;
};

Figures measure(const std::string& path, int reps) {
  Figures f{};
  QImage bare(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (int r = 0; r < reps; ++r) {
    auto start = Clock::now();
    {
      std::ifstream in(path, std::ios::binary);
      std::stringstream read;
      read << in.rdbuf();
      auto rope = await(penwright::Rope::openFile(QString::fromStdString(path)));
      rope->dispose();
    }
    f.openFloor += since(start);

    start = Clock::now();
    auto doc = await(penwright::PenwrightDocument::openFile(QString::fromStdString(path)));
    auto handle = std::make_unique<penwright::ControllerHandle>();
    handle->controller().load(*doc);
    penwright::CodeArea area;
    area.setSize(QSizeF(kWidth, kHeight));
    area.setFontFamily(QStringLiteral("JetBrainsMono"));
    area.setFontPixelSize(kFont);
    area.setController(handle.get());
    area.renderFrame();
    f.open += since(start);

    // One scroll step of three lines, twenty times, against the bare item's same lines.
    const double lineHeight = kFont * 1.2;
    start = Clock::now();
    for (int i = 1; i <= 20; ++i) {
      area.setContentY(i * 3 * lineHeight);
      area.renderFrame();
    }
    f.step += since(start) / 20;
    start = Clock::now();
    for (int i = 1; i <= 20; ++i) barePaint(*doc->rope, i * 3, bare);
    f.stepFloor += since(start) / 20;

    start = Clock::now();
    area.setContentY(area.contentHeight() - kHeight);
    area.renderFrame();
    f.jump += since(start);
    start = Clock::now();
    barePaint(*doc->rope, area.firstPaintedLine(), bare);
    f.jumpFloor += since(start);

    area.setController(nullptr);
    handle.reset();
    doc->dispose();
  }
  for (double* v : {&f.open, &f.openFloor, &f.step, &f.stepFloor, &f.jump, &f.jumpFloor})
    *v /= reps;
  return f;
}

void report(const char* name, const Figures& f) {
  std::printf("%s\n", name);
  std::printf("  open to first paint  %10.0f us  floor %10.0f us  ratio %.2f\n", f.open,
              f.openFloor, f.open / f.openFloor);
  std::printf("  scroll step          %10.0f us  floor %10.0f us  ratio %.2f\n", f.step,
              f.stepFloor, f.step / f.stepFloor);
  std::printf("  jump to the end      %10.0f us  floor %10.0f us  ratio %.2f\n", f.jump,
              f.jumpFloor, f.jump / f.jumpFloor);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  async::QtScheduler scheduler;
  InstalledService<async::WorkerPool> pool;
  await(tw::quor::QuorLib::init());

  const std::string dir = QDir::tempPath().toStdString();
  const std::string big = dir + "/tw_penwright_bench_250000.yaml";
  const std::string small = dir + "/tw_penwright_bench_2500.yaml";
  std::ofstream(big, std::ios::binary) << document(250000);
  std::ofstream(small, std::ios::binary) << document(2500);

  const Figures large = measure(big, 3);
  const Figures little = measure(small, 3);
  std::printf("document: 250000 lines (%.1f MB) and 2500 lines, %dx%d px, %d px text\n",
              document(250000).size() / 1e6, kWidth, kHeight, kFont);
  report("250,000 lines", large);
  report("2,500 lines", little);
  std::printf("growth (ratio at 250,000 / ratio at 2,500; 1.2 at most means flat)\n");
  std::printf("  scroll step %.2f  jump to the end %.2f\n",
              (large.step / large.stepFloor) / (little.step / little.stepFloor),
              (large.jump / large.jumpFloor) / (little.jump / little.jumpFloor));
  std::remove(big.c_str());
  std::remove(small.c_str());
}
