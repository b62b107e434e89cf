// The jump to the end of a 10 MB profile of 200,000 rules, in the editor already showing it,
// against the same jump in a stock Qt Quick TextEdit already holding the same text: each time
// from setting the view's position to the painted frame, in a window of the same size with the
// software renderer. Alternating rounds; prints the medians, the floor and the ratio. Then the
// editor opened on the same text and closed ten times: resident memory after each close beside
// the level before the first open, with what the allocator still counts as in use and the ropes
// still alive. TW_BENCH_TRIM=1 also returns the allocator's free pages after each close,
// TW_BENCH_MAPS=1 prints resident memory by kind of mapping, and TW_BENCH_PART=1/2/3 stops each
// open after the document, its controller or the window, to find which step keeps memory.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <malloc.h>
#include <string>
#include <vector>

#include "penwright/code_area/code_area.h"
#include "penwright/code_area/controller_handle.h"
#include "penwright/document.h"
#include "platform/async/installed.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/quor_lib.h"

using namespace tw;

namespace {

constexpr int kWidth = 1000, kHeight = 800, kFont = 16, kRules = 200'000, kRounds = 7;

template <class T>
T await(async::Future<T> f) {
  while (!f.isReady()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return f.value();
}

// A profile's shape: a few settings, a proxies list, then every rule one level in under
// "rules:", so a line at the end sits in a block that opened 200,000 lines above.
QString profile() {
  std::string text = "mixed-port: 7890\nmode: rule\nproxies:\n";
  for (int i = 0; i < 50; ++i)
    text += "  - {name: node" + std::to_string(i) +
            ", type: ss, server: 10.0.0.1, port: 443, cipher: aes-128-gcm, password: x}\n";
  text += "rules:\n";
  for (int i = 0; i < kRules; ++i)
    text += "  - DOMAIN-SUFFIX,host" + std::to_string(i) + ".rules.example.org,Proxy\n";
  text += "  - MATCH,DIRECT\n";
  return QString::fromStdString(text);
}

void frame(QQuickWindow& window) {
  QCoreApplication::processEvents();
  window.update();
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window, &request);
}

long residentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  return -1;
}

// One open of the editor as a page makes it: the document, its controller, the text area
// painted at the end; then all of it goes.
// TW_BENCH_PART stops after the document (1), its controller (2) or the window (3).
void openAndClose(const QString& text) {
  const int part = std::getenv("TW_BENCH_PART") ? std::atoi(std::getenv("TW_BENCH_PART")) : 0;
  auto doc = await(penwright::PenwrightDocument::fromText(text));
  if (part == 1) {
    doc->dispose();
    return;
  }
  auto handle = std::make_unique<penwright::ControllerHandle>();
  handle->controller().load(*doc);
  if (part == 2) {
    handle.reset();
    doc->dispose();
    return;
  }
  QQuickWindow window;
  window.resize(kWidth, kHeight);
  window.show();
  if (part == 3) {
    frame(window);
    handle.reset();
    doc->dispose();
    return;
  }
  auto* area = new penwright::CodeArea(window.contentItem());
  area->setSize(QSizeF(kWidth, kHeight));
  area->setFontPixelSize(kFont);
  area->setController(handle.get());
  frame(window);
  area->setContentY(area->contentHeight() - kHeight);
  frame(window);
  area->setController(nullptr);
  delete area;
  handle.reset();
  doc->dispose();
}

// Resident kB by kind of mapping (the heap, anonymous maps, stacks, files), to tell apart where
// kept memory lies.
std::map<std::string, long> residentByKind() {
  std::map<std::string, long> out;
  std::ifstream maps("/proc/self/smaps");
  std::string kind;
  for (std::string line; std::getline(maps, line);) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
        line.find('-') < 16) {
      std::istringstream fields(line);
      std::string range, perms, offset, dev, inode, name;
      fields >> range >> perms >> offset >> dev >> inode >> name;
      kind = name.empty() ? "[anon " + perms + "]" : name[0] == '/' ? "files" : name;
    } else if (line.rfind("Rss:", 0) == 0) {
      out[kind] += std::stol(line.substr(4));
    }
  }
  return out;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

constexpr char kStock[] =
    "import QtQuick\n"
    "Flickable {\n"
    "  width: 1000; height: 800; clip: true\n"
    "  contentWidth: edit.contentWidth; contentHeight: edit.contentHeight\n"
    "  property alias text: edit.text\n"
    "  TextEdit { id: edit; font.family: 'JetBrainsMono'; font.pixelSize: 16 }\n"
    "}\n";

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("QT_QUICK_BACKEND")) setenv("QT_QUICK_BACKEND", "software", 1);
  setenv("QSG_RENDER_LOOP", "basic", 1);
  QGuiApplication app(argc, argv);
  async::QtScheduler scheduler;
  InstalledService<async::WorkerPool> pool;
  await(tw::quor::QuorLib::init());
  const QString text = profile();

  // Ours: the editor's text area over the document, shown at its top.
  QQuickWindow oursWindow;
  oursWindow.resize(kWidth, kHeight);
  oursWindow.show();
  auto doc = await(penwright::PenwrightDocument::fromText(text));
  auto handle = std::make_unique<penwright::ControllerHandle>();
  handle->controller().load(*doc);
  auto* area = new penwright::CodeArea(oursWindow.contentItem());
  area->setSize(QSizeF(kWidth, kHeight));
  area->setFontFamily(QStringLiteral("JetBrainsMono"));
  area->setFontPixelSize(kFont);
  area->setController(handle.get());
  for (int i = 0; i < 5; ++i) frame(oursWindow);

  // The floor: a stock TextEdit in a Flickable, loaded with the same text and shown at its top.
  QQmlEngine engine;
  QQuickWindow stockWindow;
  stockWindow.resize(kWidth, kHeight);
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
  for (int i = 0; i < 5; ++i) frame(stockWindow);

  std::vector<double> ours, floor;
  for (int r = 0; r < kRounds; ++r) {
    area->setContentY(0);
    frame(oursWindow);
    QElapsedTimer t;
    t.start();
    area->setContentY(area->contentHeight() - kHeight);
    frame(oursWindow);
    ours.push_back(t.nsecsElapsed() / 1e6);

    stock->setProperty("contentY", 0);
    frame(stockWindow);
    t.restart();
    stock->setProperty("contentY", stock->property("contentHeight").toDouble() - kHeight);
    frame(stockWindow);
    floor.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("jump to the end of a %.1f MB profile, %d rules under one key, %dx%d px\n",
              text.toUtf8().size() / 1e6, kRules, kWidth, kHeight);
  std::printf(
      "  editor (last line %d shown)  median %8.2f ms | floor (stock TextEdit, same jump) "
      "%8.2f ms | ratio %.2f (target <= 1.30)\n",
      area->firstPaintedLine() + area->paintedLineCount(), median(ours), median(floor),
      median(ours) / median(floor));
  area->setController(nullptr);
  delete area;
  handle.reset();
  doc->dispose();
  delete stock;

  const auto settle = [] {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  };
  settle();
  if (std::getenv("TW_BENCH_MAPS"))
    for (const auto& [kind, kb] : residentByKind())
      std::printf("  before: %s %ld kB\n", kind.c_str(), kb);
  const long before = residentMb();
  std::printf(
      "ten opens and closes of the editor on the same text: resident memory before %ld MB,"
      " after each close:",
      before);
  const auto inUse = [] {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / (1024 * 1024));
  };
  const long heapBefore = inUse();
  long last = before, heap = heapBefore;
  std::vector<long> trimmed;
  for (int i = 0; i < 10; ++i) {
    openAndClose(text);
    settle();
    last = residentMb();
    heap = inUse();
    std::printf(" %ld", last);
    if (std::getenv("TW_BENCH_TRIM")) {
      malloc_trim(0);
      trimmed.push_back(residentMb());
    }
  }
  for (long t : trimmed) std::printf(" [trimmed %ld]", t);
  if (std::getenv("TW_BENCH_MAPS")) {
    for (const auto& [kind, kb] : residentByKind()) std::printf("\n  %s %ld kB", kind.c_str(), kb);
  }
  std::printf(" MB | kept after ten: %+ld MB (allocated and not freed: %+ld MB; ropes alive %d)\n",
              last - before, heap - heapBefore, penwright::Rope::liveCount());
  return 0;
}
